// Playlist import and export through the main window, with real files.
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include <QListWidget>
#include <QMessageBox>

using namespace uitest;

namespace {
QString writefile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(bytes);
    return path;
}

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

std::vector<std::pair<std::string, std::string>> stationsof(const TForm1& form)
{
    std::vector<std::pair<std::string, std::string>> stations;
    for (int i = 1; i <= form.stationtable().count(); ++i)
        stations.emplace_back(form.stationtable().station(i).name.text(),
                              form.stationtable().station(i).streamUrl.text());
    return stations;
}
}

class TestPlaylists : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        clearstate();
        // The catalogue goes to the private data folder, never next to the test program.
        QDir().mkpath(datafolder());
    }

    void importsTheFormsFoundInTheWild()
    {
        QTemporaryDir dir;
        struct Case {
            const char* file;
            QByteArray bytes;
            std::vector<std::pair<std::string, std::string>> stations;
            const char* message;  // part of the message shown, "" for none
        };
        const Case cases[] = {
            {"bom-crlf.pls",
             "\xEF\xBB\xBF[PLAYLIST]\r\nnumberofentries=5\r\nfile1 = http://a.test/1\r\ntitle1= One\r\n",
             {{"One", "http://a.test/1"}},
             ""},
            {"plain.m3u",
             "http://radio.test:8000/live\nmms://b.test/2\n",
             {{"radio.test", "http://radio.test:8000/live"}, {"b.test", "mms://b.test/2"}},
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
             {{"r.test", "rtsp://r.test/s"}},
             "2 entries were left out"},
            {"live.m3u8", "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-STREAM-INF:BANDWIDTH=1\nlow.m3u8\n", {}, ""},
            {"junk.pls", QByteArray("\x00\x01\x02garbage\xFF", 11), {}, "not a playlist"},
            {"huge.m3u", QByteArray(1024 * 1024 + 1, 'a'), {}, "larger than 1 MiB"},
        };
        for (const Case& c : cases) {
            init();
            TForm1 form(quietparts());
            const QString path = writefile(dir, c.file, c.bytes);
            const QStringList messages = messagesof([&] { form.importplaylist(path); });
            auto expected = c.stations;
            if (QString(c.file) == "live.m3u8")
                expected = {{path.toStdString(), path.toStdString()}};  // the playlist itself is the station
            const auto got = stationsof(form);
            QVERIFY2(got == expected,
                     qPrintable(QString("%1: %2 stations, first %3")
                                    .arg(c.file)
                                    .arg(got.size())
                                    .arg(got.empty() ? QString() : QString::fromStdString(got[0].first))));
            if (*c.message)
                QVERIFY2(messages.size() == 1 && messages[0].contains(c.message), c.file);
            else
                QVERIFY2(messages.isEmpty(), c.file);
        }
    }

    void exportThenImportGivesTheSameStations()
    {
        QTemporaryDir dir;
        seedcatalogue({{"Jazz, One", "", false, false, "", "http://a.test/1"},
                       {"Caf\xC3\xA9", "", false, false, "", "https://a.test/2?x=1&y=2"},
                       {"TV One", "", true, false, "", "mms://a.test/tv"}});
        std::vector<std::pair<std::string, std::string>> shown;
        {
            TForm1 form(quietparts());
            // The list shows the radio stations.
            QCOMPARE(control<QListWidget>(form, "lb")->count(), 2);
            for (const char* name : {"list.pls", "list.m3u"})
                QVERIFY(form.exportplaylist(dir.filePath(name), false));
            QVERIFY(form.exportplaylist(dir.filePath("one.pls"), true));
            for (int i = 1; i <= 2; ++i)
                shown.emplace_back(form.stationtable().station(i).name.text(),
                                   form.stationtable().station(i).streamUrl.text());
            std::ranges::sort(shown);
        }
        QFile pls(dir.filePath("list.pls"));
        QVERIFY(pls.open(QIODevice::ReadOnly));
        const QByteArray text = pls.readAll();
        QVERIFY(text.startsWith("[playlist]\n"));
        QVERIFY(text.contains("NumberOfEntries=2\n") && text.contains("Version=2\n") && text.contains("Length1=-1\n"));
        QVERIFY(text.contains("Caf\xC3\xA9"));  // UTF-8

        for (const char* name : {"list.pls", "list.m3u"}) {
            init();
            TForm1 form(quietparts());
            QVERIFY(messagesof([&] { form.importplaylist(dir.filePath(name)); }).isEmpty());
            auto imported = stationsof(form);
            std::ranges::sort(imported);
            QCOMPARE(imported, shown);
        }
        init();
        TForm1 form(quietparts());
        messagesof([&] { form.importplaylist(dir.filePath("one.pls")); });
        QCOMPARE(form.stationtable().count(), 1);
    }

    void exportFailureIsAMessageAndLeavesNothing()
    {
        seedcatalogue({{"Alpha"}});
        TForm1 form(quietparts());
        bool written = true;
        const QStringList messages =
            messagesof([&] { written = form.exportplaylist("/nonexistent-folder/list.pls", false); });
        QVERIFY(!written);
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].startsWith("The playlist could not be written"));
    }
};

TARN_UI_TEST_MAIN(TestPlaylists)
#include "playlists_test.moc"
