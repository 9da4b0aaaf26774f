// The player's smaller commands and the recorder coupling's wiring in the main window.
#include "fakeparts.h"
#include "uitestsupport.h"

#include "player/shell/coupling.h"
#include "player/ui/aboutform.h"
#include "player/ui/mainform.h"
#include "player/ui/openform.h"
#include "tests/support/fakeprogramlauncher.h"
#include "tests/support/fakerecorderchannel.h"
#include "platform/qt/namefolding.h"
#include "tests/support/fakewindowlink.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

using namespace uitest;

namespace {

// The desktop as the window sees it: every address it opens, every dialog it runs (answered by
// the test), every program it starts.
struct TDesktop {
    // The window owns the fakes; these pointers look into the parts last made by shell(). They are
    // null before the first call and must not be used once that window is gone.
    TFakeWindowLink* link = nullptr;
    TFakeProgramLauncher* launcher = nullptr;
    FakeRecorderChannel* channel = nullptr;
    std::vector<QUrl> opened;
    // A dialog that no test answers is rejected at once, so nothing waits for a user.
    std::function<int(QDialog&)> answer = [](QDialog&) { return int(QDialog::Rejected); };
    std::vector<QString> dialogs;
    bool withmixer = true;
    std::string recorder;  // the recorder on disk, or empty

    // Each fake's address is kept before its ownership moves into the parts. The lambdas keep a
    // pointer to this desktop, so it must outlive the window: the tests declare it ahead of the
    // form, which is then destroyed first. A second call makes new fakes and turns the pointers to
    // them, while an earlier window goes on with its own.
    ShellParts shell()
    {
        ShellParts made;
        auto fakelink = std::make_unique<TFakeWindowLink>();
        link = fakelink.get();
        made.link = std::move(fakelink);
        auto fakelauncher = std::make_unique<TFakeProgramLauncher>();
        launcher = fakelauncher.get();
        made.launcher = std::move(fakelauncher);
        auto fakechannel = std::make_unique<FakeRecorderChannel>();
        channel = fakechannel.get();
        made.recorderChannel = std::move(fakechannel);
        made.nameFolding = foldNameForMatching;
        // Nothing counts as runnable and only one folder is named, so a recorder is found when the
        // test sets its path to /nowhere/zededirarerovidor, and none is found while that is empty.
        made.search = {"/nowhere/", "", "", [this](const std::string& path) { return path == recorder; },
                       [](const std::string&) { return false; }};
        made.openurl = [this](const QUrl& address) { opened.push_back(address); };
        made.execdialog = [this](QDialog& dialog) {
            dialogs.push_back(dialog.windowTitle());
            return answer(dialog);
        };
        // An empty string means the program is not installed. The flag is read at each call, so a
        // test can take the mixer away while the window is open.
        made.findprogram = [this](const std::string& name) {
            return withmixer && name == "pavucontrol" ? std::string("/usr/bin/pavucontrol") : std::string();
        };
        made.startupTimer = makeStartupTimer;
        return made;
    }
};

// Looked up below the menu bar rather than in the whole form, so an action found here belongs to
// the menus. The form must have a menu bar.
QAction* action(const QWidget& form, const char* name)
{
    return control<QAction>(*form.findChild<QMenuBar*>(), name);
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
private slots:
    void init() { clearstate(); }

    void openDialogControls()
    {
        // The fake chooser gives a file only when it is asked with the expected title and filter,
        // so the address compared after the browse click checks both.
        OpenAddressDialog dialog(nullptr, QStringLiteral("http://last/"),
                                 [](QWidget&, const QString& title, const QString& filter) {
                                     return title == QLatin1String("Select file to play") &&
                                             filter == QLatin1String("All files (*)")
                                         ? QStringLiteral("/home/me/song.mp3")
                                         : QString();
                                 });
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Open"));
        QCOMPARE(dialog.size(), QSize(448, 137));
        QCOMPARE(dialog.promptLabel->text(),
                 QStringLiteral("Enter the address of a movie or audio file (on the Internet or on"));
        QCOMPARE(dialog.promptEndLabel->text(), QStringLiteral("your computer):"));
        QCOMPARE(dialog.addressEdit->geometry(), QRect(32, 48, 361, 21));
        QCOMPARE(dialog.addressEdit->text(), QStringLiteral("http://last/"));
        QCOMPARE(dialog.browseButton->geometry(), QRect(400, 48, 25, 25));
        QCOMPARE(dialog.browseButton->toolTip(), QStringLiteral("Browse for file"));
        QCOMPARE(dialog.okButton->text(), QStringLiteral("&Ok"));
        QVERIFY(dialog.okButton->isDefault());
        QCOMPARE(dialog.cancelButton->text(), QStringLiteral("&Cancel"));
        QTest::mouseClick(dialog.browseButton, Qt::LeftButton);
        QCOMPARE(dialog.addressEdit->text(), QStringLiteral("/home/me/song.mp3"));

        // A cancelled file dialog leaves the address.
        OpenAddressDialog cancelled(nullptr, QStringLiteral("keep"),
                                    [](QWidget&, const QString&, const QString&) { return QString(); });
        cancelled.browseClick();
        QCOMPARE(cancelled.addressEdit->text(), QStringLiteral("keep"));
    }

    void openPlaysTheTrimmedAddressAndOffersItAgain()
    {
        TFakeParts engines;
        TDesktop desktop;
        PlayerWindow form(engines.parts(), desktop.shell());
        QStringList offered;
        QPoint place;
        // This runs in place of the dialog's own loop, and place and text are read here, while the
        // dialog is sure to exist. The cast holds because Open is the one command this test
        // triggers.
        desktop.answer = [&](QDialog& dialog) {
            auto& open = static_cast<OpenAddressDialog&>(dialog);
            offered << open.addressEdit->text();
            place = open.pos();
            // Blanks in front and a tab behind: the log and the next offer must both have the
            // address without them.
            open.addressEdit->setText(QStringLiteral("  http://example.com/live.mp3\t"));
            return int(QDialog::Accepted);
        };
        action(form, "open")->trigger();
        QCOMPARE(place, form.pos() + QPoint(70, 70));
        QVERIFY(std::count(engines.log.begin(), engines.log.end(), "mpv.play http://example.com/live.mp3") == 1);

        // Cancel leaves playback alone; a blank address stops and keeps the last one.
        desktop.answer = [&](QDialog& dialog) {
            offered << static_cast<OpenAddressDialog&>(dialog).addressEdit->text();
            return int(QDialog::Rejected);
        };
        // Marks where the log stood after the first play; entries past this index belong to the
        // commands that follow.
        const auto before = engines.log.size();
        action(form, "open")->trigger();
        QCOMPARE(engines.log.size(), before);
        desktop.answer = [&](QDialog& dialog) {
            auto& open = static_cast<OpenAddressDialog&>(dialog);
            offered << open.addressEdit->text();
            open.addressEdit->setText(QStringLiteral("   "));
            return int(QDialog::Accepted);
        };
        action(form, "open")->trigger();
        action(form, "open")->trigger();
        // The first offer is empty and the second is the address just played. The third shows that
        // Cancel kept it, and the fourth that the accepted blank did not replace it, which is why
        // Open is triggered twice with the blank answer.
        QCOMPARE(offered,
                 (QStringList{QString(), QStringLiteral("http://example.com/live.mp3"),
                              QStringLiteral("http://example.com/live.mp3"),
                              QStringLiteral("http://example.com/live.mp3")}));
        QVERIFY(std::none_of(engines.log.begin() + static_cast<std::ptrdiff_t>(before), engines.log.end(),
                             [](const std::string& entry) { return entry.rfind("mpv.play", 0) == 0; }));
    }

    void aboutBox()
    {
        TDesktop desktop;
        PlayerWindow form(quietparts(), desktop.shell());
        form.move(100, 80);
        QString path;
        QString version;
        bool readonly = false;
        QPoint place;
        desktop.answer = [&](QDialog& dialog) {
            auto& about = static_cast<PlayerAboutDialog&>(dialog);
            path = about.dataFileEdit->text();
            version = about.versionLabel->text();
            readonly = about.dataFileEdit->isReadOnly();
            place = about.pos();
            return int(QDialog::Accepted);
        };
        action(form, "aboutItem")->trigger();
        QCOMPARE(desktop.dialogs, std::vector<QString>{QStringLiteral("About this program")});
        QCOMPARE(path.toStdString(), form.cataloguePath());
        QCOMPARE(version, QStringLiteral("2.14"));
        QVERIFY(readonly);
        const QRect frame = form.frameGeometry();
        // The place is the centre of the frame for a box of 268 by 276, moved 30 right and down. A
        // frame at 100 that is 640 wide gives 100 + (640 - 268) / 2 + 30 = 316, where centring
        // alone would give 286.
        QCOMPARE(place.x(), frame.left() + (frame.width() - 268) / 2 + 30);
        QCOMPARE(place.y(), frame.top() + (frame.height() - 276) / 2 + 30);
    }

    void aboutBoxControls()
    {
        std::vector<QUrl> opened;
        PlayerAboutDialog about(nullptr, [&](const QUrl& address) { opened.push_back(address); });
        QCOMPARE(about.programNameLabel->text(), QStringLiteral("Tarnby's Duririva RO raz Evere"));
        QCOMPARE(about.purchaseButton->text(), QStringLiteral("Please look at \"GLASSWIPE VAULT\""));
        QCOMPARE(about.purchaseButton->toolTip(), QStringLiteral("Click here to have a look at this software"));
        QCOMPARE(about.okButton->toolTip(), QStringLiteral("Close this dialog"));
        QCOMPARE(about.palette().color(QPalette::Window), QColor(192, 220, 192));

        // The arrows move the caret to either end of a long path.
        about.dataFileEdit->setText(QString(300, QLatin1Char('x')) + QStringLiteral("/stations.dat"));
        QTest::mouseClick(about.pathEndButton, Qt::LeftButton);
        // 300 letters and the 13 characters of /stations.dat put the end of the text at 313.
        QCOMPARE(about.dataFileEdit->cursorPosition(), 313);
        QTest::mouseClick(about.pathStartButton, Qt::LeftButton);
        QCOMPARE(about.dataFileEdit->cursorPosition(), 0);

        // The software page, nothing for the home page, a mail with its subject, the other product.
        about.show();
        QTest::mouseClick(about.softwarePageLink, Qt::LeftButton);
        QTest::mouseClick(about.homePageLink, Qt::LeftButton);
        QTest::mouseClick(about.emailLink, Qt::LeftButton);
        QTest::mouseClick(about.purchaseButton, Qt::LeftButton);
        // Four clicks leave three addresses, so the mail is already at index 1 and the product
        // page at 2.
        QCOMPARE(opened.size(), 3u);
        QCOMPARE(opened[0].scheme(), QStringLiteral("https"));
        QCOMPARE(opened[1].scheme(), QStringLiteral("mailto"));
        QCOMPARE(QUrlQuery(opened[1]).queryItemValue(QStringLiteral("subject")),
                 QStringLiteral("Tarnby's TV and Radio Player"));
        QVERIFY(opened[2].path().contains(QStringLiteral("glasswipe")));
    }

    void helpFaqAdvertAndMixers()
    {
        TDesktop desktop;
        PlayerWindow form(quietparts(), desktop.shell());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        action(form, "helpItem")->trigger();
        action(form, "faqItem")->trigger();
        QTest::mouseClick(control<QLabel>(form, "addLabel"), Qt::LeftButton);
        QCOMPARE(desktop.opened.size(), 3u);
        QVERIFY(desktop.opened[0].isLocalFile());
        QVERIFY(desktop.opened[0].toLocalFile().endsWith(QStringLiteral("/tarntvradio_help.html")));
        QVERIFY(desktop.opened[1].path().contains(QStringLiteral("faq")));
        QVERIFY(desktop.opened[2].path().contains(QStringLiteral("glasswipe")));

        action(form, "mixerItem")->trigger();
        action(form, "playbackMixerItem")->trigger();
        QCOMPARE(desktop.launcher->starts.size(), 2u);
        QCOMPARE(desktop.launcher->starts[0].program, std::string("/usr/bin/pavucontrol"));
        // Both items look for the same mixer program and are told apart by the tab they ask for.
        QCOMPARE(desktop.launcher->starts[0].arguments, std::vector<std::string>{"--tab=4"});
        QCOMPARE(desktop.launcher->starts[1].arguments, std::vector<std::string>{"--tab=3"});
        // The lookup is made anew for the command: with the mixer gone the count stays at 2 and
        // nothing is started.
        desktop.withmixer = false;
        action(form, "mixerItem")->trigger();
        QCOMPARE(desktop.launcher->starts.size(), 2u);
    }

    void commandLineStationAndRecorderAtFirstShowing()
    {
        seedcatalogue({{"Radio One"}, {"Tele Uno", "", true}});
        TDesktop desktop;
        desktop.recorder = "/nowhere/zededirarerovidor";
        TFakeParts engines;
        PlayerWindow form(engines.parts(), desktop.shell());
        // The name comes as two words in other letter case and has to be put together to match
        // Tele Uno; the first entry is the program itself.
        form.setCommandLine({QStringLiteral("tarntvradio"), QStringLiteral("tele"), QStringLiteral("UNO")});
        // The recorder's window is opened by hand on the fake link. That has to wait until the
        // form is built, because shell() is what sets link, and to come before show(), so the
        // first layout finds something to dock.
        const WindowId recorder = desktop.link->open(recorderTitle);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(desktop.launcher->starts.size(), 1u);
        QVERIFY(desktop.launcher->starts[0].arguments.empty());
        // The station plays though the Radio view hides it; the view stays as the user left it.
        QVERIFY(control<QRadioButton>(form, "radioChoice")->isChecked());
        // The row text goes on after the name, so only its first 9 characters, the length of Radio
        // One, are compared.
        QCOMPARE(control<QListWidget>(form, "stationList")->currentItem()->text().left(9), QStringLiteral("Radio One"));
        QVERIFY(std::count(engines.log.begin(), engines.log.end(), "mpv.play http://example.com/stream") == 1);
        // Docked at the end of the first layout, and again by the dock tick once the frame is known.
        QTRY_COMPARE(desktop.link->windows[recorder].left, form.frameGeometry().right() + 1 - 460);
        // QRect::right() and bottom() name the last column and row inside the frame, so 1 is added
        // to get just outside. A frame at 100, 100 of 700 by 400 has right() 799 and bottom() 499:
        // the recorder goes to left 799 + 1 - 460 = 340 and top 500.
        QTRY_COMPARE(desktop.link->windows[recorder].top, form.frameGeometry().bottom() + 1);
        // Moving the player carries the recorder along.
        form.move(form.pos() + QPoint(15, 25));
        // QTRY_COMPARE works out both sides again at each try, so the frame may still be moving
        // when it starts.
        QTRY_COMPARE(desktop.link->windows[recorder].left, form.frameGeometry().right() + 1 - 460);
        QTRY_COMPARE(desktop.link->windows[recorder].top, form.frameGeometry().bottom() + 1);
    }

    void wakeUpCommandLineStartsSilentAndRisesEachSecond()
    {
        seedcatalogue({{"Radio One"}, {"Tele Uno", "", true}});
        TDesktop desktop;
        TFakeParts engines;
        PlayerWindow form(engines.parts(), desktop.shell());
        form.setCommandLine({QStringLiteral("tarntvradio"), QStringLiteral("WAKE"), QStringLiteral("radio one")});
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(std::count(engines.log.begin(), engines.log.end(), "mpv.play http://example.com/stream") == 1);
        // Playback has begun but the volume is still 0; the rise is left to the timer below.
        QCOMPARE(engines.mpv->vol, 0);
        auto* tick = form.findChild<QTimer*>(QStringLiteral("rampTick"));
        // findChild gives null when there is no such timer, so the pointer is tested before it is
        // used.
        QVERIFY(tick && tick->isActive());
        // The period is read, 1000 ms for a step a second, instead of waiting for the volume to
        // climb.
        QCOMPARE(tick->interval(), 1000);
        // A sleep timer chosen meanwhile and turned off leaves the rise alone.
        action(form, "stopAfter0")->trigger();
        QVERIFY(tick->isActive());
    }

    void linkItemMinimiseRestoreAndEnd()
    {
        TDesktop desktop;
        desktop.recorder = "/nowhere/zededirarerovidor";
        auto form = std::make_unique<PlayerWindow>(quietparts(), desktop.shell());
        const WindowId recorder = desktop.link->open(recorderTitle);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QAction* link = action(*form, "linkToRecorder");
        QVERIFY(link->isChecked());

        form->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(desktop.link->windows[recorder].minimised);
        form->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(!desktop.link->windows[recorder].minimised);

        // The item flips the mark once and tells what follows.
        QString said;
        // Arranged before trigger(), which does not come back until the box is accepted.
        whenmodal<QMessageBox>([&](QMessageBox* box) {
            said = box->text();
            box->accept();
        });
        link->trigger();
        QCOMPARE(said, QString::fromLatin1(unlinkedMessage));
        QVERIFY(!link->isChecked());
        // The shut-down asks the recorder the linked player started to end (the link is the
        // window's, so it runs first).
        form->shutDown();
        // This has to be asked now: the next shell() turns channel to the second window's fake.
        // Unlinked, the first window sent no request.
        QCOMPARE(desktop.channel->endRequests, 0);
        clearstate();  // the unchecked link was saved
        // From a cleared state the link starts checked, as it did for the first window, so this
        // one is linked without touching the item.
        PlayerWindow linked(quietparts(), desktop.shell());
        linked.show();
        QVERIFY(QTest::qWaitForWindowExposed(&linked));
        linked.shutDown();
        QCOMPARE(desktop.channel->endRequests, 1);
    }
};

TARN_UI_TEST_MAIN(TestDialogs)
#include "dialogs_test.moc"
