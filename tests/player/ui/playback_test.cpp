// The main window's playback wiring with fake engines: commands, status line, notices, the
// "Music player control" box, the station menus, and the downloads against a loopback HTTP server.
#include "player/ui/dlmsg.h"
#include "player/ui/windowdisplays.h"
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include "common/text.h"
#include "player/catalogue/cataloguefile.h"
#include "player/catalogue/stationids.h"
#include "player/catalogue/stationtexts.h"
#include "tests/platform/http/loopbackserver.h"
#include "tests/support/fakehttprequests.h"

#include <QAction>
#include <QImage>
#include <QFileInfo>
#include <QDir>
#include <QBuffer>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

using namespace uitest;

namespace {
// Ten times the tick period, so a loaded machine does not fail a wait. The QTRY macros return as
// soon as their condition holds, so a passing run does not spend this time.
constexpr int ticktimeout = 10000;  // the time display ticks once a second

// Reads the label inside the window, not the QStatusBar at its foot. Playback states appear here,
// while download progress goes to form.statusBar(); tests that follow a download check both.
QString statusline(const PlayerWindow& form)
{
    return control<QLabel>(form, "statusLabel")->text();
}

// Looks for one whole entry anywhere in the log, so it proves neither order nor count. Tests that
// care about those compare the log itself or the result of entriesof.
bool logged(const TLog& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

// The entries of the log that begin with the prefix, in order.
TLog entriesof(const TLog& log, const std::string& prefix)
{
    TLog found;
    std::copy_if(log.begin(), log.end(), std::back_inserter(found),
                 [&prefix](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    return found;
}

// Answers every "Component required" notice that comes up while it lives.
class TNoticeAnswerer {
public:
    // What one notice showed, copied while it was still open, because the dialog is gone by the
    // time a test looks.
    struct TSeen {
        QString text;
        bool link = false;
    };
    // Polls every 10 ms for a notice. The window opens its notices modally from its constructor,
    // which does not return until each is answered, so an answerer has to exist before the
    // PlayerWindow is created. check is the state given to the "don't show again" box; withok
    // picks the OK button or the close box as the way out.
    TNoticeAnswerer(bool check, bool withok)
    {
        QObject::connect(&Ftimer, &QTimer::timeout, [this, check, withok] {
            auto* notice = qobject_cast<ComponentNoticeDialog*>(QApplication::activeModalWidget());
            if (!notice)
                return;
            // Recorded before the dialog is answered. isHidden tells whether the link itself was
            // hidden, whatever the state of its parents.
            seen.push_back({control<QLabel>(*notice, "messageLabel")->text(),
                            !control<QLabel>(*notice, "downloadLink")->isHidden()});
            // Set on both ways out, so a test can tick the box and still leave by the close box.
            control<QCheckBox>(*notice, "noMoreBox")->setChecked(check);
            if (withok)
                control<QPushButton>(*notice, "okButton")->click();
            else
                notice->close();
        });
        Ftimer.start(10);
    }
    std::vector<TSeen> seen;

private:
    // Declared after seen and so destroyed before it: the callback, which writes to seen through
    // this, can no longer fire once the list goes away.
    QTimer Ftimer;
};

// A control of the notice keeps the form's place and font when its text fits there; with a wider
// system font it grows around the same centre inside the dialog, and takes a smaller font only
// once it is as wide as the dialog allows, so its whole text shows.
void checkplace(const QWidget& control, const QRect& form, int pixelsize)
{
    // Only x and width may give way to a wider font; the row a control stands in is fixed.
    QCOMPARE(control.y(), form.y());
    QCOMPARE(control.height(), form.height());
    // The size hint is the room the whole text needs, so this is the check that nothing is cut
    // off.
    QVERIFY(control.sizeHint().width() <= control.width());
    if (control.width() == form.width())
        QCOMPARE(control.x(), form.x());
    QVERIFY(control.width() >= form.width());
    // Growth has to keep the old centre covered. For the form rectangle (24, 32, 377, 20) that is
    // the point (212, 41).
    QVERIFY(control.geometry().contains(form.center()));
    QVERIFY(control.x() >= 0 && control.geometry().right() < control.parentWidget()->width());
    // A smaller font is accepted only at the greatest width, 16 pixels less than the parent's: 406
    // in a dialog 422 wide. A failed check in this helper returns from the helper only, so the
    // calling test is marked as failed but runs on.
    if (control.font().pixelSize() != pixelsize)
        QCOMPARE(control.width(), control.parentWidget()->width() - 16);
}

// Has to be called before the action that opens the box, since a modal box holds up the code that
// opened it. The text is appended by reference, so the list must outlive the box.
void acceptmessage(QStringList& messages)
{
    whenmodal<QMessageBox>([&messages](QMessageBox* box) {
        messages << box->text();
        box->accept();
    });
}

// Encodes the stations as the bytes of a catalogue file, which the download tests hand to the
// loopback server as the body of its answer.
std::string catalogueof(std::initializer_list<TStationSpec> specs)
{
    StationTable table;
    for (const auto& spec : specs)
        table.append(makestation(spec));
    return encodeCatalogue(table);
}

// A submenu counts as an entry through its own action, so this lists genre and country menus as
// well as stations. Texts come back raw, with an ampersand still doubled.
QStringList menutexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}
}

// Runs a real PlayerWindow on fake engines. A test seeds settings and catalogue first, because the
// window reads them while it is built, then creates TFakeParts and hands its parts to the window.
// Commands go in through the window's own controls, engine events through calls such as
// onBuffering, and the results are read from the shared call log, the status label and the
// widgets. The fakes are declared before the window so that they outlive it, and its shut-down
// calls can still be logged.
class TestPlayback : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, ahead of anything
    // the test seeds.
    void init() { clearstate(); }

    void winampControlBox()
    {
        PlayerWindow form(quietparts());
        // The icons come once the window is on the screen.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto* box = control<QGroupBox>(form, "remotePlayerBox");
        const auto* play = control<QPushButton>(*box, "remotePlayButton");
        QCOMPARE(play->text(), QStringLiteral("&Play"));
        // Waited for, as the icon may arrive after the window is exposed. Once it is there the
        // Stop icon is expected too, so that one is checked without a wait.
        QTRY_VERIFY(!play->icon().isNull());
        QCOMPARE(play->geometry(), QRect(18, 31, 54, 20));
        const auto* stop = control<QPushButton>(*box, "remoteStopButton");
        QCOMPARE(stop->text(), QStringLiteral("Stop"));
        QVERIFY(!stop->icon().isNull());
        QCOMPARE(stop->geometry(), QRect(92, 31, 50, 20));
        const auto* vol = control<QSlider>(*box, "remoteVolume");
        QCOMPARE(vol->geometry(), QRect(163, 35, 85, 14));
        QCOMPARE(vol->orientation(), Qt::Horizontal);
        QCOMPARE(vol->minimum(), 0);
        // The slider runs to 255 while the music player is told a percentage. musicPlayerBox
        // checks both directions: 95 % puts the slider at 242, and 100 on the slider sends 39 %.
        QCOMPARE(vol->maximum(), 255);
        QCOMPARE(vol->value(), 255);
        QCOMPARE(vol->tickPosition(), QSlider::NoTicks);
        QCOMPARE(vol->toolTip(), QStringLiteral("Music player volume"));
        const auto* vollabel = control<QLabel>(*box, "remoteVolumeLabel");
        QCOMPARE(vollabel->text(), QStringLiteral("Vol"));
        QCOMPARE(vollabel->pos(), QPoint(195, 22));
        const auto* time = control<QLabel>(*box, "remoteTimeLabel");
        QCOMPARE(time->geometry(), QRect(110, 9, 48, 12));
        QCOMPARE(time->font().pixelSize(), 9);
        QCOMPARE(time->text(), QString());
        const auto* timer = control<QTimer>(form, "remoteTimeTick");
        QCOMPARE(timer->interval(), 1000);
        // The tick starts only with a station that plays in the music player, so an idle window
        // does not poll it.
        QVERIFY(!timer->isActive());
        // Disabled until a station plays in the music player; hidden while it does not run.
        QVERIFY(!play->isEnabled() && !stop->isEnabled() && !vol->isEnabled());
        QVERIFY(box->isHidden());
        // With no music player running its engine is not offered, while the two embedded ones are
        // there from the start.
        QVERIFY(!form.availableEngines.contains("mpris"));
        QVERIFY(form.availableEngines.contains("mpv") && form.availableEngines.contains("gstreamer"));
    }

    void noticeDialogLayout()
    {
        // Both variants must have the same size and places: without an address the link is hidden,
        // but nothing moves up to fill its row.
        for (const bool link : {false, true}) {
            ComponentNoticeDialog notice(QStringLiteral("This program requires the built-in player (libmpv)"),
                                         link ? QStringLiteral("https://gstreamer.freedesktop.org/download/")
                                              : QString(),
                                         nullptr);
            QCOMPARE(notice.windowTitle(), QStringLiteral("Component required"));
            QCOMPARE(notice.size(), QSize(422, 225));
            QCOMPARE(notice.font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(notice.font().pixelSize(), 13);
            const auto* label1 = control<QLabel>(notice, "messageLabel");
            QCOMPARE(label1->text(), QStringLiteral("This program requires the built-in player (libmpv)"));
            // The last argument is the font size in pixels that the control has when its text fits
            // at the form's width; checkplace allows a smaller one only at the greatest width.
            checkplace(*label1, QRect(24, 32, 377, 20), 17);
            QVERIFY(label1->alignment().testFlag(Qt::AlignHCenter));
            const auto* dllabel = control<QLabel>(notice, "downloadCaption");
            QCOMPARE(dllabel->text(), QStringLiteral("for full functionality."));
            checkplace(*dllabel, QRect(24, 72, 369, 20), 17);
            const auto* urllabel = control<QLabel>(notice, "downloadLink");
            checkplace(*urllabel, QRect(64, 112, 297, 14), 13);
            // An empty address must leave no link text behind as well as hide the label.
            QCOMPARE(urllabel->text().contains(QStringLiteral("https://")), link);
            QCOMPARE(urllabel->isHidden(), !link);
            const auto* ok = control<QPushButton>(notice, "okButton");
            QCOMPARE(ok->text(), QStringLiteral("&OK"));
            QCOMPARE(ok->geometry(), QRect(176, 152, 75, 33));
            const auto* nomore = control<QCheckBox>(notice, "noMoreBox");
            QCOMPARE(nomore->text(), QStringLiteral("Don't show this message again"));
            checkplace(*nomore, QRect(104, 200, 212, 22), 13);
            QVERIFY(!nomore->isChecked());
        }
    }

    // A message longer than the dialog is wide is shown whole, in a smaller font.
    void noticeShowsALongMessageWhole()
    {
        const QString message = QStringLiteral("This program requires the GStreamer player, and a great deal more");
        ComponentNoticeDialog notice(message, QString(), nullptr);
        const auto* label1 = control<QLabel>(notice, "messageLabel");
        QVERIFY(label1->sizeHint().width() <= label1->width());
        // 17 is the size the layout test expects where the text fits, so a lower value proves that
        // the message was shrunk and did not simply happen to fit.
        QVERIFY(label1->font().pixelSize() < 17);
        QVERIFY(label1->geometry().left() >= 0 && label1->geometry().right() < notice.width());
    }

    // media and real say whether the mpv and the GStreamer engine can be created; nompmsg and
    // noramsg are the stored "don't show again" settings, "1" meaning silenced. notices lists the
    // expected texts in the order they come up.
    void noticesForMissingEngines_data()
    {
        QTest::addColumn<bool>("media");
        QTest::addColumn<bool>("real");
        QTest::addColumn<QString>("nompmsg");
        QTest::addColumn<QString>("noramsg");
        QTest::addColumn<QStringList>("notices");
        const QString mp = QStringLiteral("This program requires the built-in player (libmpv)");
        const QString ra = QStringLiteral("This program requires the GStreamer player");
        QTest::newRow("both present") << true << true << "0"
                                      << "0" << QStringList{};
        QTest::newRow("first missing") << false << true << "0"
                                       << "0" << QStringList{mp};
        QTest::newRow("second missing") << true << false << "0"
                                        << "0" << QStringList{ra};
        QTest::newRow("both missing") << false << false << "0"
                                      << "0" << QStringList{mp, ra};
        // Both engines are missing in the two silenced rows, so each also shows that silencing one
        // notice leaves the other alone.
        QTest::newRow("first silenced") << false << false << "1"
                                        << "0" << QStringList{ra};
        QTest::newRow("second silenced") << false << false << "0"
                                         << "1" << QStringList{mp};
    }

    void noticesForMissingEngines()
    {
        QFETCH(bool, media);
        QFETCH(bool, real);
        QFETCH(QString, nompmsg);
        QFETCH(QString, noramsg);
        QFETCH(QStringList, notices);
        // Seeded before the window exists, as the constructor already decides which notices to
        // show.
        seedsettings({{"NoMPMsg", nompmsg.toStdString()}, {"NoRAMsg", noramsg.toStdString()}});
        TFakeParts fakes;
        fakes.withmpv = media;
        fakes.withgstreamer = real;
        // Leaves by OK with the box unticked, so that answering does not itself silence anything.
        TNoticeAnswerer answerer(false, true);
        PlayerWindow form(fakes.parts());
        QStringList shown;
        for (const auto& seen : answerer.seen) {
            shown << seen.text;
            // Only the second engine's notice links to where its components come from.
            QCOMPARE(seen.link, seen.text.contains(QStringLiteral("GStreamer")));
        }
        // Compares order as well as content: with both engines missing, the mpv notice has to come
        // first.
        QCOMPARE(shown, notices);
        // Silencing a notice does not make its engine available: in the "first silenced" row mpv
        // is still absent from the list.
        QCOMPARE(form.availableEngines.contains("mpv"), media);
        QCOMPARE(form.availableEngines.contains("gstreamer"), real);
    }

    // The box is ticked in both rows. Only leaving by OK may store "1"; the close box has to keep
    // the setting at "0".
    void noticeSilencedOnlyWithOk_data()
    {
        QTest::addColumn<bool>("withok");
        QTest::addColumn<QString>("stored");
        QTest::newRow("OK") << true << "1";
        QTest::newRow("close box") << false << "0";
    }

    void noticeSilencedOnlyWithOk()
    {
        QFETCH(bool, withok);
        QFETCH(QString, stored);
        {
            // The inner scope destroys the window before the settings are read, so a value written
            // as late as its shut-down would be seen too.
            TFakeParts fakes;
            fakes.withmpv = false;
            TNoticeAnswerer answerer(true, withok);
            PlayerWindow form(fakes.parts());
            QCOMPARE(answerer.seen.size(), std::size_t{1});
        }
        // "missing" stands for a setting that is not stored at all, which keeps that case apart
        // from a stored "0". Both checks therefore require the setting to exist.
        QCOMPARE(QString::fromStdString(storedsetting("NoMPMsg").value_or("missing")), stored);
        // GStreamer is present here, so its notice never came up and its setting must not change
        // along with the other.
        QCOMPARE(QString::fromStdString(storedsetting("NoRAMsg").value_or("missing")), QStringLiteral("0"));
    }

    // With the Config item checked, a new title is told to the desktop only while the window is
    // minimised; the idle panel shows it either way.
    void newTitlesAreToldWhileTheWindowIsOutOfSight()
    {
        seedcatalogue({{"Alpha", "", false, false, "", "http://alpha.example/live"}});
        TFakeParts fakes;
        PlayerParts parts = fakes.parts();
        QStringList told;
        // Replaces the desktop notification before the parts are moved into the window. Summary
        // and body are joined with a bar so that one string shows which text went where.
        parts.shell.notify = [&told](const std::string& summary, const std::string& body) {
            told << QString::fromStdString(summary + " | " + body);
        };
        PlayerWindow form(std::move(parts));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        control<QListWidget>(form, "stationList")->setCurrentRow(0);
        control<QPushButton>(form, "playButton")->click();
        fakes.mpv->onBuffering(playbackRuns);
        fakes.mpv->onTitle("Before");
        // Nothing is told before the Config item has been checked: the notifications are off by
        // default.
        QVERIFY(told.isEmpty());
        control<QAction>(form, "notifyTitlesItem")->trigger();
        fakes.mpv->onTitle("Shown");
        QVERIFY(told.isEmpty());
        form.showMinimized();
        // Minimising goes through the window system and may take effect later; a title sent too
        // early would still count as seen.
        QTRY_VERIFY(form.isMinimized());
        fakes.mpv->onTitle("Hidden");
        // Only the title that came while minimised is told, with the station as summary and the
        // title as body. "Before" and "Shown" must not be caught up on.
        QCOMPARE(told, QStringList{QStringLiteral("Alpha | Hidden")});
        QCOMPARE(control<IdlePanel>(form, "idlePanel")->title(), QStringLiteral("Hidden"));
        // A second trigger unchecks the item. The window is still minimised, so the count staying
        // at 1 is due to the setting alone.
        control<QAction>(form, "notifyTitlesItem")->trigger();
        fakes.mpv->onTitle("Off again");
        QCOMPARE(told.size(), 1);
    }

    // The station that plays shows its logo, kept beside the catalogue, on the panel; another
    // station without one shows none.
    void theIdlePanelShowsTheLogoOfTheStationThatPlays()
    {
        StationTable seeded;
        seeded.append(makestation({"Alpha", "", false, false, "", "http://alpha.example/live"}));
        seeded.append(makestation({"Beta", "", false, false, "", "http://beta.example/live"}));
        // Stations are counted from 1 in the table but from 0 in the list widget, so this is
        // Alpha, the station at row 0.
        seeded.setLogo(seeded.idOf(1), "http://logo.example/alpha.png");
        seedcatalogue(seeded);
        const std::string catalogue = cataloguefile().toStdString();
        const auto writeBeside = [](const std::string& path, const std::string& bytes) {
            QFile file(QString::fromStdString(path));
            return file.open(QIODevice::WriteOnly) &&
                file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
        };
        // The logo is not part of the catalogue file. Ids and texts are written from the same
        // table that was seeded, so the logo's station id matches when the window loads the three
        // files together.
        QVERIFY(writeBeside(stationIdsPath(catalogue), encodeStationIds(seeded)));
        QVERIFY(writeBeside(stationTextsPath(catalogue), encodeStationTexts(seeded)));
        TFakeParts fakes;
        PlayerParts parts = fakes.parts();
        auto logoHttp = std::make_unique<FakeHttpRequests>();
        // The window takes over ownership of the object below; this reference keeps it reachable
        // for the test and may be used only while the window lives.
        FakeHttpRequests& http = *logoHttp;
        parts.logoHttp = std::move(logoHttp);
        // A small picture of known size, encoded in memory, so the panel's logo can be recognised
        // by its 8 by 8 pixels.
        QImage green(8, 8, QImage::Format_RGB32);
        green.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && green.save(&buffer, "PNG"));
        http.answers["http://logo.example/alpha.png"] = {true, png.toStdString(), {}};
        {
            PlayerWindow form(std::move(parts));
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            const auto* idle = control<IdlePanel>(form, "idlePanel");
            // Checks first that the logo address was loaded from the files, so that a failure
            // further down points to the download or the panel.
            QCOMPARE(stationLogo(form.stationTable(), 1), std::string("http://logo.example/alpha.png"));
            auto* list = control<QListWidget>(form, "stationList");
            list->setCurrentRow(0);
            control<QPushButton>(form, "playButton")->click();
            // Delivers the waiting answers now, under the test's control, so no time-out is
            // needed.
            http.completeAll();
            QCOMPARE(http.sent.size(), std::size_t{1});
            QCOMPARE(http.sent.front().url, std::string("http://logo.example/alpha.png"));
            QCOMPARE(idle->logo().size(), QSize(8, 8));
            list->setCurrentRow(1);
            control<QPushButton>(form, "playButton")->click();
            http.completeAll();
            // Beta has no logo: Alpha's picture has to go, and the count of requests stays at 1
            // because there is nothing to fetch.
            QVERIFY(idle->logo().isNull());
            QCOMPARE(http.sent.size(), std::size_t{1});
        }
        // These files lie beside the catalogue and would otherwise be found by later tests. They
        // are removed after the window's scope has ended.
        QFile::remove(QString::fromStdString(stationIdsPath(catalogue)));
        QFile::remove(QString::fromStdString(stationTextsPath(catalogue)));
        QDir(QFileInfo(cataloguefile()).absoluteDir().filePath(QStringLiteral("logos"))).removeRecursively();
    }

    void playCommandsAndStatusLine()
    {
        seedcatalogue({{"Alpha", "", false, false, "", "http://alpha.example/live"},
                       {"Beta", "", false, false, "", "http://beta.example/x.rm"}});
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* panel = control<QFrame>(form, "videoPanel");
        auto* list = control<QListWidget>(form, "stationList");
        QSignalSpy lines(control<WindowDisplays>(form, "windowdisplays"), &WindowDisplays::statuslinechanged);

        list->setCurrentRow(0);
        // Hidden on purpose, so the later check proves that Play brings the video panel back.
        panel->hide();
        control<QPushButton>(form, "playButton")->click();
        // The address decides the engine: this plain stream goes to mpv, while Beta's address
        // ending in .rm goes to GStreamer further down.
        QCOMPARE(entriesof(fakes.log, "mpv.play"), TLog{"mpv.play http://alpha.example/live"});
        QCOMPARE(statusline(form), QStringLiteral("Connecting"));
        QVERIFY(!panel->isHidden());
        fakes.mpv->onBuffering(bufferingUnknown);
        QCOMPARE(statusline(form), QStringLiteral("Buffering"));
        fakes.mpv->onBuffering(playbackRuns);
        QCOMPARE(statusline(form), QStringLiteral("Playing: Alpha"));
        // The four lines are Stopped, Connecting, Buffering and Playing. The first comes from the
        // stop step that runs ahead of each new station.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0).first().toString(), QStringLiteral("Stopped"));

        // The menu item, the context menu and a double click play the selected station too.
        list->setCurrentRow(1);
        control<QAction>(form, "playStationItem")->trigger();
        QCOMPARE(fakes.gstreamer->address, std::string("http://beta.example/x.rm"));
        fakes.gstreamer->onBuffering(40);
        QCOMPARE(statusline(form), QStringLiteral("Buffering: 40%"));
        // A fill of 100 counts as playing, just like the playbackRuns value sent to mpv above.
        fakes.gstreamer->onBuffering(100);
        QCOMPARE(statusline(form), QStringLiteral("Playing: Beta"));
        list->setCurrentRow(0);
        control<QAction>(form, "playItem")->trigger();
        // Alpha was started once before by the button, so this second entry belongs to the context
        // menu; the double click below makes it three.
        QCOMPARE(entriesof(fakes.log, "mpv.play").size(), std::size_t{2});
        // An item view reports a double click only on the item its last press went to.
        const QPoint first = list->visualItemRect(list->item(0)).center();
        // A plain click first, to give the item the press that the double click depends on.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(entriesof(fakes.log, "mpv.play").size(), std::size_t{3});

        // Alt+S and Edit > Stop: the stop step, which says so.
        fakes.log.clear();
        QTest::keyClick(list, Qt::Key_S, Qt::AltModifier);
        // The whole log is compared: both engines are stopped, whichever was playing, and nothing
        // else is called.
        QCOMPARE(fakes.log, (TLog{"mpv.stop", "gstreamer.stop"}));
        QCOMPARE(statusline(form), QStringLiteral("Stopped"));
        fakes.log.clear();
        fakes.mpv->onBuffering(playbackRuns);
        control<QAction>(form, "stop")->trigger();
        QCOMPARE(fakes.log, (TLog{"mpv.stop", "gstreamer.stop"}));
        QCOMPARE(statusline(form), QStringLiteral("Stopped"));
    }

    void stationWithoutAddressIsNotPlayed()
    {
        // An address made only of spaces counts as no address.
        seedcatalogue({{"Quiet", "", false, false, "", "   "}});
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        QStringList messages;
        acceptmessage(messages);
        form.playClick();
        QCOMPARE(messages, QStringList{QStringLiteral("No stream URL to play")});
        // The prefix covers every call to mpv, so the refusal comes before the stop step and what
        // is already playing would not be interrupted.
        QVERIFY(entriesof(fakes.log, "mpv.").empty());
    }

    void typedAddress()
    {
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        // Blank input is refused with false, but unlike a station without an address it still
        // stops both engines.
        QVERIFY(!form.playTypedAddress(" \t "));
        QCOMPARE(fakes.log, (TLog{"mpv.stop", "gstreamer.stop"}));
        fakes.log.clear();
        QVERIFY(form.playTypedAddress("  http://typed.example/a.mp3 \n"));
        // The input is trimmed before use. After the stop step, GStreamer is stopped once more
        // ahead of mpv.play, which accounts for its second entry.
        QCOMPARE(fakes.log,
                 (TLog{"mpv.stop", "gstreamer.stop", "gstreamer.stop", "mpv.play http://typed.example/a.mp3"}));
        fakes.mpv->onBuffering(playbackRuns);
        QCOMPARE(statusline(form), QStringLiteral("Playing: typed.example/a.mp3"));
    }

    // Stop and the volume beside Play, with their keys: Space plays the selected station or
    // stops, + and - move the volume of what plays.
    void stopButtonVolumeSliderAndKeys()
    {
        seedcatalogue({{"Alpha", "", false, false, "", "http://alpha.example/live"},
                       {"Beta", "", false, false, "", "http://beta.example/x.rm"}});
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = control<QListWidget>(form, "stationList");
        auto* slider = control<QSlider>(form, "volumeSlider");
        auto* stop = control<QPushButton>(form, "stopButton");
        const QRect play = control<QPushButton>(form, "playButton")->geometry();
        QCOMPARE(stop->geometry().top(), play.top());
        QVERIFY(stop->geometry().left() > play.right());
        // The slider may not overlap any of its neighbours; the widget's object name is printed so
        // a failure tells which one it hit.
        for (const QWidget* other :
             {static_cast<const QWidget*>(control<QFrame>(form, "videoPanel")),
              static_cast<const QWidget*>(control<QLabel>(form, "addLabel")), static_cast<const QWidget*>(stop)})
            QVERIFY2(!slider->geometry().intersects(other->geometry()), qPrintable(other->objectName()));

        list->setCurrentRow(0);
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(entriesof(fakes.log, "mpv.play"), TLog{"mpv.play http://alpha.example/live"});
        slider->setValue(30);
        // This slider and the embedded engines use the same scale, so 30 arrives as 30, unlike the
        // music player's slider with its 255 steps.
        QCOMPARE(fakes.mpv->vol, 30);
        QTest::keyClick(list, Qt::Key_Plus);
        // Each key press moves the volume by 5: 30 to 35 with plus, then by way of 30 to 25 with
        // two minuses. The slider has to follow the keys.
        QCOMPARE(fakes.mpv->vol, 35);
        QCOMPARE(slider->value(), 35);
        QTest::keyClick(list, Qt::Key_Minus);
        QTest::keyClick(list, Qt::Key_Minus);
        QCOMPARE(fakes.mpv->vol, 25);
        // The same key that started Alpha now stops it, because something is playing.
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(statusline(form), QStringLiteral("Stopped"));

        list->setCurrentRow(1);
        control<QPushButton>(form, "playButton")->click();
        // The volume set while mpv played is handed to GStreamer when it starts, so changing
        // engine does not change the loudness.
        QCOMPARE(fakes.gstreamer->vol, 25);
        fakes.log.clear();
        stop->click();
        QCOMPARE(fakes.log, (TLog{"mpv.stop", "gstreamer.stop"}));
        QCOMPARE(statusline(form), QStringLiteral("Stopped"));
        // Stopping leaves the slider where it was.
        QCOMPARE(slider->value(), 25);
    }

    void stationMenusRebuiltAtEveryOpening()
    {
        // The last two texts of a station are its genre and its country. Vision is the only TV
        // station, and only "Hidden favourite" is marked as a favourite.
        seedcatalogue({{"Rock & Roll FM", "", false, false, "", "http://rock.example/", "Rock", "NL"},
                       {"Alpha", "", false, false, "", "http://alpha.example/", "", "NL"},
                       {"Vision", "", true, false, "", "http://vision.example/", "News", ""},
                       {"Hidden favourite", "", false, true, "", "http://fav.example/", "rock", "DE"}});
        seedsettings({{"ShowRadio", "0"}, {"FavoritesOnly", "1"}});  // the list shows only TV favourites
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* stations = control<QMenu>(form, "stationsMenu");
        auto* bygenre = control<QMenu>(form, "radioByGenre");
        // Opened twice, since a rebuild that failed to clear the old entries would show them
        // doubled only the second time.
        for (int opening = 0; opening < 2; ++opening) {
            emit stations->aboutToShow();
            // Genres are kept apart by case, and the radio station without a genre goes under
            // "Unknown", placed last. The list's filters do not apply to the menus: all three
            // radio stations are represented.
            QCOMPARE(menutexts(*bygenre), (QStringList{"rock", "Rock", "Unknown"}));
            // Counts the submenu objects as well as the entries, to show that the earlier submenus
            // do not pile up as children.
            QCOMPARE(bygenre->findChildren<QMenu*>(Qt::FindDirectChildrenOnly).size(), 3);
        }
        QCOMPARE(menutexts(*control<QMenu>(form, "radioByCountry")), (QStringList{"DE", "NL"}));
        QCOMPARE(menutexts(*control<QMenu>(form, "tvByGenre")), (QStringList{"News"}));
        QCOMPARE(menutexts(*control<QMenu>(form, "tvByCountry")), (QStringList{"Unknown"}));
        QMenu* rock = bygenre->actions().at(1)->menu();
        // A single ampersand in a menu text would be taken as a shortcut mark, so the station's
        // own one is doubled for display.
        QCOMPARE(menutexts(*rock), (QStringList{"Rock && Roll FM"}));

        // The list has no rows: the station is not played.
        QCOMPARE(control<QListWidget>(form, "stationList")->count(), 0);
        rock->actions().at(0)->trigger();
        QVERIFY(entriesof(fakes.log, "mpv.play").empty());

        // With rows in the list, a station of the other kind plays from the menu.
        control<QCheckBox>(form, "favoritesOnly")->click();
        QVERIFY(control<QListWidget>(form, "stationList")->count() > 0);
        emit stations->aboutToShow();
        // Looked up again from the top, because the menus have just been rebuilt and the earlier
        // rock pointer may no longer be valid.
        bygenre->actions().at(1)->menu()->actions().at(0)->trigger();
        QCOMPARE(entriesof(fakes.log, "mpv.play"), TLog{"mpv.play http://rock.example/"});
        QCOMPARE(QString::fromStdString(form.stationTable().station(1).name.text()), QStringLiteral("Rock & Roll FM"));
    }

    void musicPlayerBox()
    {
        seedcatalogue({{"Lounge", "", false, false, "", "http://lounge.example/list.pls", "", "", true}});
        TFakeParts fakes;
        // Puts the fake music player into its starting state before the window looks for it:
        // installed, running and at a volume of 78 %.
        fakes.setupremote = [](FakeRemotePlayer& remote) {
            remote.isInstalled = true;
            remote.isRunning = true;
            remote.vol = 78;
        };
        {
            PlayerWindow form(fakes.parts());
            auto* box = control<QGroupBox>(form, "remotePlayerBox");
            auto* vol = control<QSlider>(form, "remoteVolume");
            // Found running at start-up: raised to 95 %, 242 on the slider, the box in front.
            QVERIFY(form.availableEngines.contains("mpris"));
            QVERIFY(!box->isHidden());
            // 95 % of 255 is 242.25, shown as 242. The log below holds just one volume command, so
            // moving the slider to that value did not send another.
            QCOMPARE(vol->value(), 242);
            QCOMPARE(entriesof(fakes.log, "mpris.setvolume"), TLog{"mpris.setvolume 95"});
            QVERIFY(!fakes.mpv->isVisible());
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));

            form.playClick();
            QVERIFY(logged(fakes.log, "mpris.play http://lounge.example/list.pls"));
            QVERIFY(control<QFrame>(form, "videoPanel")->isHidden());
            // From here on the state of the music player is learned by polling. The Play button
            // stays disabled until a tick has found the player playing.
            QVERIFY(control<QTimer>(form, "remoteTimeTick")->isActive());
            QVERIFY(!control<QPushButton>(form, "remotePlayButton")->isEnabled());

            // The time display's next tick finds it playing.
            fakes.mpris->state = RemoteStatus::playing;
            // 3725.5 seconds are 1 hour, 2 minutes and 5.5 seconds; the expected 01:02:06 shows
            // that the half second is not cut off.
            fakes.mpris->positionMs = 3725500;
            QTRY_COMPARE_WITH_TIMEOUT(control<QLabel>(form, "remoteTimeLabel")->text(), QStringLiteral("01:02:06"),
                                      ticktimeout);
            QCOMPARE(statusline(form), QStringLiteral("Playing: Lounge"));
            QVERIFY(control<QPushButton>(form, "remotePlayButton")->isEnabled());
            QVERIFY(vol->isEnabled());

            fakes.log.clear();
            vol->setValue(100);
            // With the player paused, the Play button sends pause rather than starting the address
            // afresh.
            fakes.mpris->state = RemoteStatus::paused;
            control<QPushButton>(form, "remotePlayButton")->click();
            control<QPushButton>(form, "remoteStopButton")->click();
            // 100 of 255 is 39.2 %, sent as 39. The three entries follow the order of the slider
            // and the two buttons.
            QCOMPARE(fakes.log, (TLog{"mpris.setvolume 39", "mpris.pause", "mpris.stop"}));

            // A paused player is left alone by the stop step; a playing one is stopped.
            fakes.log.clear();
            form.stopClick();
            QCOMPARE(entriesof(fakes.log, "mpris."), TLog{});
            fakes.mpris->state = RemoteStatus::playing;
            form.stopClick();
            QCOMPARE(entriesof(fakes.log, "mpris."), TLog{"mpris.stop"});

            // Gone: three ticks are tolerated, the fourth gives up.
            fakes.mpris->isRunning = false;
            // Giving up after four ticks takes about four seconds; the limit allows the usual
            // slack for each of them.
            QTRY_VERIFY_WITH_TIMEOUT(!control<QTimer>(form, "remoteTimeTick")->isActive(), 4 * ticktimeout);
            QVERIFY(!control<QPushButton>(form, "remotePlayButton")->isEnabled());
            // Losing the player clears the status line; "Stopped" is kept for a stop that was
            // asked for.
            QCOMPARE(statusline(form), QString());
            // Running again, so that the shut-down has a player to close. The log is cleared to
            // leave only what the window's destructor causes.
            fakes.mpris->isRunning = true;
            fakes.log.clear();
        }
        // The shut-down: the embedded engines closed, then the music player stopped and closed.
        QCOMPARE(fakes.log, (TLog{"mpv.stop", "gstreamer.stop", "mpris.stop", "mpris.quit"}));
    }

    void updateStations()
    {
        TLoopbackServer server;
        QVERIFY(server.listening());
        // Alpha is already in the local catalogue, so the merge has to add Beta and Gamma and
        // report two added and none updated.
        const std::string publisher = catalogueof({{"Alpha"}, {"Beta"}, {"Gamma"}});
        server.routes["/sware/files/stations.dat"] = {200, "OK", {}, publisher};
        seedcatalogue({{"Alpha"}});
        // Points the update at the loopback server, so the test needs no network.
        seedsettings({{"UpdateServer", server.base()}});
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Two spies for two places: progress collects the status bar's messages, lines the texts
        // of the status label.
        QSignalSpy progress(form.statusBar(), &QStatusBar::messageChanged);
        QSignalSpy lines(control<WindowDisplays>(form, "windowdisplays"), &WindowDisplays::statuslinechanged);

        QStringList messages;
        // Set up before the trigger, so the closing message box is answered as soon as it opens.
        acceptmessage(messages);
        control<QAction>(form, "updateStationsItem")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(messages, QStringList{QStringLiteral("Added 2 stations\n\nUpdated 0 stations")},
                                  20000);
        QCOMPARE(lines.first().first().toString(), QStringLiteral("Checking for updated stations . . ."));
        QCOMPARE(statusline(form), QString());
        QCOMPARE(progress.first().first().toString(), QStringLiteral("HTTP Connected"));
        const QString received =
            QString::fromStdString(formatThousands(static_cast<std::int64_t>(publisher.size()))) + " bytes received";
        // The last message is the empty one that clears the bar, so the final byte count is the
        // one before it. It has to give the full size of the body, with its thousands separated.
        QCOMPARE(progress.at(progress.size() - 2).first().toString(), received);
        QCOMPARE(form.statusBar()->currentMessage(), QString());
        QCOMPARE(control<QListWidget>(form, "stationList")->count(), 3);
        QCOMPARE(form.stationTable().count(), 3);
        QVERIFY(server.requests.front().find("GET /sware/files/stations.dat") == 0);
    }

    void escapeCancelsADownload()
    {
        TLoopbackServer server;
        QVERIFY(server.listening());
        TLoopbackServer::TRoute slow{200, "OK", {}, catalogueof({{"Alpha"}, {"Beta"}, {"Gamma"}})};
        // The answer stalls after 1000 bytes, so the encoded catalogue has to be longer than that
        // for the download to be still under way when Escape comes.
        slow.stallafter = 1000;
        server.routes["/sware/files/stations.dat"] = slow;
        seedcatalogue({{"Alpha"}});
        seedsettings({{"UpdateServer", server.base()}});
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = control<QListWidget>(form, "stationList");

        control<QAction>(form, "updateStationsItem")->trigger();
        // Escape once the first bytes are in, while the window waits for the rest.
        QTRY_VERIFY_WITH_TIMEOUT(form.statusBar()->currentMessage().endsWith(QStringLiteral(" bytes received")), 20000);
        QCOMPARE(statusline(form), QStringLiteral("Checking for updated stations . . ."));
        QTest::keyClick(list, Qt::Key_Escape);
        // Quietly: no box, nothing merged, and the checking text ended like every other ending.
        QVERIFY(!QApplication::activeModalWidget());
        // The part already received must not reach the table: it still holds Alpha alone.
        QCOMPARE(form.stationTable().count(), 1);
        QCOMPARE(form.statusBar()->currentMessage(), QString());
        QCOMPARE(statusline(form), QString());
    }

    void escapeWhileAPlaylistDownloadsStopsQuietly()
    {
        TLoopbackServer server;
        QVERIFY(server.listening());
        // The server takes the request and holds its answer.
        TLoopbackServer::TRoute held{200, "OK", {}, "[playlist]\nFile1=http://first.example/a.mp3\n"};
        // Not a byte of the answer is sent, so the cancel falls between the request and the first
        // data.
        held.stallafter = 0;
        server.routes["/held.pls"] = held;
        seedcatalogue({{"Held", "", false, false, "", server.url("/held.pls")}});
        TFakeParts fakes;
        PlayerParts parts = fakes.parts();
        IDesktopMedia* desktop = nullptr;
        parts.desktopservice = [&desktop](IDesktopMedia& player) -> std::unique_ptr<QObject> {
            desktop = &player;
            return std::make_unique<QObject>();
        };
        PlayerWindow form(std::move(parts));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The service is created some time after the window is shown, so the pointer may still be
        // null until then.
        QTRY_VERIFY_WITH_TIMEOUT(desktop, 20000);
        auto* list = control<QListWidget>(form, "stationList");

        // Any box that shows is noted and closed.
        QStringList boxes;
        QTimer boxWatch;
        // Closes a box as well as noting it, since an unexpected modal box would otherwise block
        // the test instead of failing it.
        QObject::connect(&boxWatch, &QTimer::timeout, [&boxes] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            const auto* box = qobject_cast<QMessageBox*>(modal);
            // A message box is noted by its text, another dialog by its title, so the failure
            // message names what came up.
            boxes << (box ? box->text() : modal->windowTitle());
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        boxWatch.start(10);
        // Escape once the request is sent, while the server holds the answer.
        QTimer escape;
        // Escape is sent from a timer because the trigger below may not return until the download
        // is over.
        QObject::connect(&escape, &QTimer::timeout, [&] {
            if (form.statusBar()->currentMessage() != QStringLiteral("HTTP Connected"))
                return;
            // Stopped before the key is sent, so that events handled during the key press cannot
            // send it twice. The stopped timer also tells the test that Escape has gone out.
            escape.stop();
            QTest::keyClick(list, Qt::Key_Escape);
        });
        escape.start(10);
        control<QAction>(form, "playFirstEntryItem")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!escape.isActive(), 20000);
        // A single request shows that the cancelled download was not tried again.
        QCOMPARE(server.requests.size(), std::size_t{1});
        QTRY_COMPARE_WITH_TIMEOUT(statusline(form), QStringLiteral("Stopped"), 20000);
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QStringLiteral(" | "))));
        QCOMPARE(form.statusBar()->currentMessage(), QString());
        // The desktop has to hear of the stop as well, or its controls would go on showing a
        // station that is not playing.
        QCOMPARE(desktop->mediastate().status, TMediaStatus::stopped);
        QVERIFY(entriesof(fakes.log, "mpv.play").empty());
    }

    void playlistPlayedInTheFirstEngine()
    {
        TLoopbackServer server;
        QVERIFY(server.listening());
        server.routes["/list.pls"] = {200, "OK", {}, "[playlist]\nFile1=http://first.example/a.mp3\nTitle1=x\n"};
        seedcatalogue({{"Listed", "", false, false, "", server.url("/list.pls")}});
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        QSignalSpy lines(control<WindowDisplays>(form, "windowdisplays"), &WindowDisplays::statuslinechanged);
        control<QAction>(form, "playFirstEntryItem")->trigger();
        // mpv is given the address from the File1 entry, not that of the playlist itself.
        QTRY_COMPARE_WITH_TIMEOUT(entriesof(fakes.log, "mpv.play"), TLog{"mpv.play http://first.example/a.mp3"}, 20000);
        // The stop step, connecting, loading the playlist, then an empty line that ends the
        // loading text. The fake engine reports no buffering, so no further line follows.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0).first().toString(), QStringLiteral("Stopped"));
        QCOMPARE(lines.at(1).first().toString(), QStringLiteral("Connecting"));
        QCOMPARE(lines.at(2).first().toString(), QStringLiteral("Loading .pls file . . ."));
        QCOMPARE(lines.at(3).first().toString(), QString());
        // The second engine was never handed an address, so the playlist did not go to it first.
        QVERIFY(fakes.gstreamer->address.empty());
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code in the same translation unit.
TARN_UI_TEST_MAIN(TestPlayback)
#include "playback_test.moc"
