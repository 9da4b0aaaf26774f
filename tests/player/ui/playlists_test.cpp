// Playlist import and export through the main window, with real files.
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include "platform/http/qtstreamnamelookup.h"
#include "player/catalogue/stationediting.h"
#include "tests/support/loopbackstreams.h"

#include <QProgressDialog>

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

using namespace uitest;

namespace {
// The file is closed and its bytes flushed when the local QFile goes out of scope, so a caller can
// open the returned path at once. A file that cannot be opened ends the whole test program through
// qFatal, because a plain helper has no test result to fail.
QString writefile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

// A modal message box runs its own event loop, so a call that shows one does not return until the
// box is closed. The timer keeps ticking inside that loop, notes the text and accepts the box,
// which lets the action go on. Boxes shown one after another are gathered in order. Only boxes
// open while the action runs are seen, since the timer dies with this function; other kinds of
// modal dialog are left alone.
QStringList messagesof(const std::function<void()>& action)
{
    QStringList texts;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->accept();
        }
    });
    watcher.start(10);
    action();
    return texts;
}

// The window's parts with the real stream-name lookup.
PlayerParts namingParts(int timeLimitMs = QtStreamNameLookup::defaultTimeLimitMs)
{
    PlayerParts parts = quietparts();
    // Only the name lookup differs from the quiet parts. The limit is in milliseconds and a test
    // can stretch it so that it cannot run out during its waits.
    parts.streamNames = std::make_unique<QtStreamNameLookup>(timeLimitMs);
    return parts;
}

// Gives name and address pairs in table order, so comparing two results also compares the order.
// Station numbers start at 1, hence the loop up to and including count().
std::vector<std::pair<std::string, std::string>> stationsof(const PlayerWindow& form)
{
    std::vector<std::pair<std::string, std::string>> stations;
    for (int i = 1; i <= form.stationTable().count(); ++i)
        stations.emplace_back(form.stationTable().station(i).name.text(),
                              form.stationTable().station(i).streamUrl.text());
    return stations;
}
}

// Qt Test runs each private slot as a test, except init, which it calls before every test function
// and every data row, and the slot ending in _data, which supplies rows to the test of the same
// name.
class TestPlaylists : public QObject {
    Q_OBJECT
private slots:
    // Tests that need several fresh starts also call this by hand, always before they build the
    // next window, so that the window begins without the stations of the last one.
    void init()
    {
        clearstate();
        // The catalogue goes to the private data folder, never next to the test program.
        QDir().mkpath(datafolder());
    }

    void importsTheFormsFoundInTheWild()
    {
        QTemporaryDir dir;
        // One playlist file with the stations it must give, in order. The message is only a part
        // of the text, so the wording around it may change without touching the table.
        struct Case {
            const char* file;
            QByteArray bytes;
            std::vector<std::pair<std::string, std::string>> stations;
            const char* message;  // part of the message shown, "" for none
        };
        // The first file has a byte order mark, an upper-case section name, spaces around the
        // equals sign and a count of 5 with only one entry, and still gives that one station.
        // Without a title the name comes from the address: the path /2 yields "b.test 2", while
        // /live adds nothing to the host. In schemes.pls two of three entries are refused, hence
        // the "2". The junk bytes need their length of 11 spelled out, since they begin with a
        // zero byte that would otherwise end the string. The huge file is one byte over 1 MiB.
        const Case cases[] = {
            {"bom-crlf.pls",
             "\xEF\xBB\xBF[PLAYLIST]\r\nnumberofentries=5\r\nfile1 = http://a.test/1\r\ntitle1= One\r\n",
             {{"One", "http://a.test/1"}},
             ""},
            {"plain.m3u",
             "http://radio.test:8000/live\nmms://b.test/2\n",
             {{"radio.test", "http://radio.test:8000/live"}, {"b.test 2", "mms://b.test/2"}},
             ""},
            {"ext.m3u8",
             "#EXTM3U\n#EXTINF:-1,\xC3\x89t\xC3\xA9\nhttps://c.test/e\n",
             {{"\xC3\x89t\xC3\xA9", "https://c.test/e"}},
             ""},
            {"list.xspf",
             "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList><track><location>http://x.test/"
             "</location><title>X</title></track></trackList></playlist>",
             {{"X", "http://x.test/"}},
             ""},
            {"schemes.pls",
             "[playlist]\nFile1=file:///etc/passwd\nFile2=javascript:alert(1)\nFile3=rtsp://r.test/s\n",
             {{"r.test s", "rtsp://r.test/s"}},
             "2 entries were left out"},
            {"live.m3u8", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow.m3u8\n", {}, ""},
            {"untitled.m3u",
             "#EXTM3U\n#EXTINF:-1,Lost\nhttp://127.0.0.1:8000/jazz.mp3\n#EXTINF:-1,No Address\n",
             {{"Lost", "http://127.0.0.1:8000/jazz.mp3"}},
             "1 entry without an address was skipped"},
            {"broken.xspf",
             "<playlist version=\"1\"><trackList><track><location>http://x.test/1</location></track><track><loc",
             {{"x.test 1", "http://x.test/1"}},
             "the rest could not be"},
            {"junk.pls", QByteArray("\x00\x01\x02garbage\xFF", 11), {}, "not a playlist"},
            {"huge.m3u", QByteArray(1024 * 1024 + 1, 'a'), {}, "larger than 1 MiB"},
        };
        for (const Case& c : cases) {
            // Qt Test calls init only once for this whole function, so each case clears the state
            // itself. Otherwise stations from earlier cases would be counted too.
            init();
            PlayerWindow form(quietparts());
            const QString path = writefile(dir, c.file, c.bytes);
            const QStringList messages = messagesof([&] { form.importPlaylist(path); });
            auto expected = c.stations;
            // The expected station holds the path of the file, which lies in a temporary folder
            // and is known only now, so the table leaves its stations empty.
            if (QString(c.file) == "live.m3u8")
                expected = {{path.toStdString(), path.toStdString()}};  // the playlist itself is the station
            const auto got = stationsof(form);
            // A failed check returns from the test at once, so the text names the case; the cases
            // after it are then not run.
            QVERIFY2(got == expected,
                     qPrintable(QString("%1: %2 stations, first %3")
                                    .arg(c.file)
                                    .arg(got.size())
                                    .arg(got.empty() ? QString() : QString::fromStdString(got[0].first))));
            // An empty message in the table means that no box at all may appear. Otherwise there
            // must be exactly one, so a second, unexpected box fails the case as well.
            if (*c.message)
                QVERIFY2(messages.size() == 1 && messages[0].contains(c.message), c.file);
            else
                QVERIFY2(messages.isEmpty(), c.file);
        }
    }

    void exportThenImportGivesTheSameStations()
    {
        QTemporaryDir dir;
        // The comma in the first name matters because an M3U title itself follows a comma, and the
        // second address carries a query with an ampersand. The TV station stands last, which the
        // loop over stations 1 and 2 below relies on.
        seedcatalogue({{"Jazz, One", "", false, false, "", "http://a.test/1"},
                       {"Caf\xC3\xA9", "", false, false, "", "https://a.test/2?x=1&y=2"},
                       {"TV One", "", true, false, "", "mms://a.test/tv"}});
        // Kept outside the block, since the window that supplies the names is gone before the
        // files are read back.
        std::vector<std::pair<std::string, std::string>> shown;
        {
            PlayerWindow form(quietparts());
            // The list shows the radio stations.
            QCOMPARE(control<QListWidget>(form, "stationList")->count(), 2);
            for (const char* name : {"list.pls", "list.m3u"})
                QVERIFY(form.exportPlaylist(dir.filePath(name), false));
            // With true the export holds a single station instead of the whole list, as the import
            // at the end of the test shows.
            QVERIFY(form.exportPlaylist(dir.filePath("one.pls"), true));
            for (int i = 1; i <= 2; ++i)
                shown.emplace_back(form.stationTable().station(i).name.text(),
                                   form.stationTable().station(i).streamUrl.text());
            // Both sides are sorted, so this test asks for the same stations but not for the same
            // order.
            std::ranges::sort(shown);
        }
        // Opened without text mode, so the checks see the bytes as written, including the bare
        // line feeds. Three stations were seeded but the entry count must be 2, because the
        // playlist follows the list shown, which leaves out the TV station.
        QFile pls(dir.filePath("list.pls"));
        QVERIFY(pls.open(QIODevice::ReadOnly));
        const QByteArray text = pls.readAll();
        QVERIFY(text.startsWith("[playlist]\n"));
        QVERIFY(text.contains("NumberOfEntries=2\n") && text.contains("Version=2\n") && text.contains("Length1=-1\n"));
        QVERIFY(text.contains("Caf\xC3\xA9"));  // UTF-8

        for (const char* name : {"list.pls", "list.m3u"}) {
            // Each format is read into a cleared catalogue. With the stations of the first import
            // still there, the second would meet known names and ask about them, and the check for
            // no messages would fail.
            init();
            PlayerWindow form(quietparts());
            QVERIFY(messagesof([&] { form.importPlaylist(dir.filePath(name)); }).isEmpty());
            auto imported = stationsof(form);
            std::ranges::sort(imported);
            QCOMPARE(imported, shown);
        }
        init();
        PlayerWindow form(quietparts());
        messagesof([&] { form.importPlaylist(dir.filePath("one.pls")); });
        QCOMPARE(form.stationTable().count(), 1);
    }

    // Each row pairs the button to press with the names expected afterwards. Cancel drops the
    // entire import, so even Gamma, which is new, is not added.
    void manyKnownStationsAskOnce_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("add all") << "addAllButton" << QStringList{"Alpha", "Beta", "Alpha", "Beta", "Gamma"};
        QTest::newRow("skip them") << "skipButton" << QStringList{"Alpha", "Beta", "Gamma"};
        QTest::newRow("cancel") << "cancelButton" << QStringList{"Alpha", "Beta"};
    }

    // The catalogue holds Alpha and Beta and the file brings Alpha, beta and Gamma. Names match
    // whatever their case, so two of the three are known, and one question must cover both.
    void manyKnownStationsAskOnce()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        seedcatalogue({{"Alpha"}, {"Beta"}});
        PlayerWindow form(quietparts());
        const QString path = writefile(dir, "known.m3u",
                                       "#EXTINF:-1,Alpha\nhttp://a.test/1\n#EXTINF:-1,beta\nhttp://a.test/2\n"
                                       "#EXTINF:-1,Gamma\nhttp://a.test/3\n");
        QStringList questions;
        QTimer watcher;
        // The timer has to tell two boxes apart: the question, answered with the button of this
        // row, and any other message box, which is just accepted. When no message box is open it
        // waits for the next tick.
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            if (box->objectName() != QStringLiteral("sameNamesBox")) {
                box->accept();  // the report that follows
                return;
            }
            questions << box->text();
            control<QPushButton>(*box, qPrintable(button))->click();
        });
        watcher.start(10);
        form.importPlaylist(path);
        // Comparing the whole list proves that the question came exactly once, not once for each
        // known station.
        QCOMPARE(questions, QStringList{"2 stations are already in your list."});
        QStringList got;
        for (int i = 1; i <= form.stationTable().count(); ++i)
            got << QString::fromStdString(form.stationTable().station(i).name.text());
        // The file spells this name in lower case and the import keeps that spelling, so it is
        // evened out before the comparison with the row's names.
        for (QString& name : got)
            if (name == "beta")
                name = "Beta";
        QCOMPARE(got, names);
    }

    void exportAllStationsThenImportGivesBackEveryField()
    {
        QTemporaryDir dir;
        // The first station fills most of the extra fields, the second has the TV mark and a very
        // long home page, and the third has only an address and a title. Together they cover full,
        // partly filled and missing extension data.
        const QString backup = writefile(
            dir, "seed.xspf",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\" "
            "xmlns:tarn=\"http://www.tarnbysoftware.com/xspf/tarntvradio/1\"><trackList>"
            "<track><location>http://ru.test/rok</location><title>\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE "
            "\xD0\xA0\xD0\xBE\xD0\xBA</title><extension application=\"http://www.tarnbysoftware.com/xspf/"
            "tarntvradio/1\"><tarn:genre>Rock</tarn:genre><tarn:country>The United Kingdom Of Great Britain And "
            "Northern Ireland</tarn:country><tarn:language>Russian</tarn:language><tarn:speed>128</tarn:speed>"
            "<tarn:favourite>1</tarn:favourite><tarn:tv>0</tarn:tv><tarn:modified>45000.5</tarn:modified>"
            "</extension></track>"
            "<track><location>mms://cn.test/tv</location><title>\xE4\xB8\xAD\xE5\x9B\xBD\xE4\xB9\x8B\xE5\xA3\xB0"
            "</title><extension application=\"http://www.tarnbysoftware.com/xspf/tarntvradio/1\"><tarn:tv>1</tarn:tv>"
            "<tarn:homepage>http://cn.test/" +
                QByteArray(300, 'h') +
                "</tarn:homepage></extension></track>"
                "<track><location>http://plain.test/</location><title>Plain</title></track>"
                "</trackList></playlist>");
        // These copies outlive the first window and are what the second import is measured
        // against. The modified value is read from the station itself and kept beside the fields.
        std::vector<StationFields> before;
        std::vector<double> modified;
        {
            PlayerWindow form(quietparts());
            QVERIFY(messagesof([&] { form.importPlaylist(backup); }).isEmpty());
            QCOMPARE(form.stationTable().count(), 3);
            // Every station is written, whatever the list shows now.
            control<QRadioButton>(form, "radioChoice")->click();
            QVERIFY(form.exportAllStations(dir.filePath("all.xspf")));
            for (int i = 1; i <= 3; ++i) {
                before.push_back(fieldsOf(form.stationTable(), i));
                modified.push_back(form.stationTable().station(i).modified());
            }
            form.close();
        }
        // These checks tie the first import to the seed file. Without them a field lost on the way
        // in would be empty on both sides and still compare equal. The home page is 15 characters
        // of address start plus 300 filler letters, so 315 shows that it was not cut.
        QCOMPARE(before[0].country, std::string("The United Kingdom Of Great Britain And Northern Ireland"));
        QVERIFY(before[1].tv && before[0].favorite && before[1].homeUrl.size() == 315);
        init();
        PlayerWindow form(quietparts());
        QVERIFY(messagesof([&] { form.importPlaylist(dir.filePath("all.xspf")); }).isEmpty());
        QCOMPARE(form.stationTable().count(), 3);
        for (int i = 1; i <= 3; ++i) {
            // Fields are compared one by one so that a failure names the field. Stations count
            // from 1 and the saved vectors from 0, hence i - 1.
            const StationFields after = fieldsOf(form.stationTable(), i);
            QCOMPARE(after.name, before[i - 1].name);
            QCOMPARE(after.streamUrl, before[i - 1].streamUrl);
            QCOMPARE(after.homeUrl, before[i - 1].homeUrl);
            QCOMPARE(after.language, before[i - 1].language);
            QCOMPARE(after.country, before[i - 1].country);
            QCOMPARE(after.category, before[i - 1].category);
            QCOMPARE(after.speed, before[i - 1].speed);
            QCOMPARE(after.description, before[i - 1].description);
            QCOMPARE(after.tv, before[i - 1].tv);
            QCOMPARE(after.favorite, before[i - 1].favorite);
            // The second and third stations have no modified value in the seed, so theirs is
            // compared with what the first window held after its import.
            QCOMPARE(form.stationTable().station(i).modified(), modified[static_cast<std::size_t>(i - 1)]);
        }
        // Measured against the seed itself, because the loop would also pass if both windows had
        // the same wrong value.
        QCOMPARE(form.stationTable().station(1).modified(), 45000.5);
        form.close();
    }

    void untitledStreamsAreNamedFromWhatTheySay()
    {
        // Declared before the window, so it is destroyed after it and the server outlasts every
        // lookup the window may still have running.
        LoopbackStreams streams;
        QVERIFY(streams.listening());
        // The three answers take different ways: UTF-8 is kept as it is, the single Latin-1 byte
        // for the accented letter must become its two UTF-8 bytes, and an empty name falls back to
        // the host and path of the address.
        streams.names["/one"] = "Jazz \xD0\xA0\xD0\xBE\xD0\xBA";
        streams.names["/two"] = "Caf\xE9 del Mar";  // Latin-1
        streams.names["/three"] = "";  // names nothing
        QTemporaryDir dir;
        // The file has bare addresses without title lines, which is what makes the import ask the
        // streams.
        const QString path = writefile(dir, "untitled.m3u",
                                       QByteArray::fromStdString(streams.url("/one") + "\n" + streams.url("/two") +
                                                                 "\n" + streams.url("/three") + "\n"));
        PlayerWindow form(namingParts());
        // The import returns true before any stream has answered. No event loop runs between this
        // call and the next checks, so the table must still be empty and the status line must show
        // the asking.
        QCOMPARE(form.importPlaylist(path), true);
        QCOMPARE(form.stationTable().count(), 0);
        QCOMPARE(control<QLabel>(form, "statusLabel")->text(),
                 QString::fromUtf8("Asking the streams for their names\u2026"));
        // Waiting runs the event loop, which the lookups need to make progress. It ends as soon as
        // the condition holds; the 20 seconds are only an upper bound.
        QVERIFY(QTest::qWaitFor([&] { return form.stationTable().count() == 3; }, 20000));
        const std::vector<std::pair<std::string, std::string>> expected = {{"Jazz \xD0\xA0\xD0\xBE\xD0\xBA",
                                                                            streams.url("/one")},
                                                                           {"Caf\xC3\xA9 del Mar", streams.url("/two")},
                                                                           {"127.0.0.1 three", streams.url("/three")}};
        std::vector<std::pair<std::string, std::string>> got;
        for (int i = 1; i <= 3; ++i)
            got.emplace_back(fieldsOf(form.stationTable(), i).name, fieldsOf(form.stationTable(), i).streamUrl);
        // Nothing is sorted here: the stations must stand in the order of the file, whichever
        // stream answers first.
        QVERIFY(got == expected);
        QVERIFY(control<QLabel>(form, "statusLabel")->text() !=
                QString::fromUtf8("Asking the streams for their names\u2026"));
        // The progress dialog and the connections may go away a little after the stations appear,
        // so both are waited for and not checked at once.
        QVERIFY(QTest::qWaitFor([&] { return form.findChild<QProgressDialog*>() == nullptr; }, 20000));
        QVERIFY(QTest::qWaitFor([&] { return streams.open() == 0; }, 20000));
        form.close();
    }

    void skippingTheAskingNamesStreamsFromTheirAddresses()
    {
        LoopbackStreams streams;
        QVERIFY(streams.listening());
        QTemporaryDir dir;
        const QString path =
            writefile(dir, "silent.m3u",
                      QByteArray::fromStdString(streams.url("/hang") + "\n" + streams.url("/hang/late_show") + "\n"));
        // The streams never answer, and the limit is far beyond the test's waits.
        PlayerWindow form(namingParts(600000));
        QVERIFY(form.importPlaylist(path));
        // Both requests must have reached the server before the button is pressed, so that the
        // skip interrupts lookups that are really under way.
        QVERIFY(QTest::qWaitFor([&] { return streams.requests.size() == 2U; }, 20000));
        QCOMPARE(form.stationTable().count(), 0);
        auto* skip = form.findChild<QPushButton*>("skipnamesbutton");
        // Ends the test here if the button is not found, since the click below would use a null
        // pointer.
        QVERIFY(skip);
        skip->click();
        QVERIFY(QTest::qWaitFor([&] { return form.stationTable().count() == 2; }, 20000));
        // The fallback name is the host and the last part of the path, with underscores turned
        // into spaces: /hang/late_show gives "late show", without the "hang" before it.
        QCOMPARE(fieldsOf(form.stationTable(), 1).name, std::string("127.0.0.1 hang"));
        QCOMPARE(fieldsOf(form.stationTable(), 2).name, std::string("127.0.0.1 late show"));
        // The server never finishes these answers itself, so the count reaches zero only when the
        // window's side drops the connections.
        QVERIFY(QTest::qWaitFor([&] { return streams.open() == 0; }, 20000));
        form.close();
    }

    void exportFailureIsAMessageAndLeavesNothing()
    {
        seedcatalogue({{"Alpha"}});
        PlayerWindow form(quietparts());
        // Starts as true, so the false checked below can only come from the export.
        bool written = true;
        // The folder in this path must not exist on the test machine, as that is what makes the
        // writing fail. The box has to be accepted by the helper or the export would never return.
        const QStringList messages =
            messagesof([&] { written = form.exportPlaylist("/nonexistent-folder/list.pls", false); });
        QVERIFY(!written);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("The playlist could not be written"));
    }
};

// The class is declared with Q_OBJECT in a source file and not in a header, so the moc output is
// included after it, where the full class is known.
TARN_UI_TEST_MAIN(TestPlaylists)
#include "playlists_test.moc"
