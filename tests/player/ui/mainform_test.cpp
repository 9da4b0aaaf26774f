// The main window: controls, menus, layout, list and filters, keys, settings.
#include "player/ui/mainform.h"
#include "fakeparts.h"
#include "uitestsupport.h"

#include "player/shell/layout.h"
#include "player/ui/messagebox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <memory>

using namespace uitest;

namespace {
// Drives the real main window over fake players and checks it through the object names of its
// controls, its station table and the settings it stores. A test seeds the catalogue and settings
// first, because the window reads them while it is constructed, and the window writes them back
// when it is shut down or destroyed. Tests that need real geometry, focus, mouse or icons show the
// window and wait until it is exposed. The QTRY checks keep asking for a while, since moves,
// resizes and menus may take effect only after events have run.
QStringList rowtexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

// Position and size go over unchanged. QRect counts its last pixel as part of itself, so bottom()
// is top + height - 1; the layout checks add 1 for that reason.
QRect bounds(const Bounds& b)
{
    return {b.left, b.top, b.width, b.height};
}

// Counts the key presses that reach a control.
class TKeyCounter : public QObject {
public:
    // Counts presses only, so a key click adds 1 and not 2.
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Modifier keys arrive as presses of their own.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Alt && key != Qt::Key_Shift && key != Qt::Key_Control)
                ++presses;
        }
        // Returning false lets the event go on to the control, which still acts on the keys
        // counted here.
        return false;
    }
};

// A menu's entries as "text|shortcut", separators as "-".
QStringList entries(const QMenu& menu)
{
    // An entry without a shortcut ends in a bare "|", and a sub-menu counts as an entry under its
    // title. toString gives the portable form of a shortcut, so the expected texts do not depend
    // on the system's language.
    QStringList list;
    for (const QAction* action : menu.actions())
        list << (action->isSeparator() ? QStringLiteral("-") : action->text() + u'|' + action->shortcut().toString());
    return list;
}
}

class TestMainForm : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test and each data row, so what one window saved at its end
    // does not become the start of the next.
    void init() { clearstate(); }

    void controlsAndTexts()
    {
        PlayerWindow form(quietparts());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tarnby's Duririva RO raz Evere Player"));
        QCOMPARE(applicationtitle(), QStringLiteral("Tarnby's Duririva RO raz Evere"));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(192, 220, 192));
        QCOMPARE(form.minimumSize(), QSize(686, 420));

        // With no settings stored, the window starts on radio, with all bandwidths and without the
        // favorites filter.
        QVERIFY(control<QRadioButton>(form, "radioChoice")->isChecked());
        QCOMPARE(control<QRadioButton>(form, "radioChoice")->text(), QStringLiteral("Radio"));
        QCOMPARE(control<QRadioButton>(form, "tvChoice")->text(), QStringLiteral("TV"));
        QCOMPARE(control<QRadioButton>(form, "radioChoice")->parentWidget()->objectName(), QStringLiteral("kindBox"));
        QCOMPARE(control<QLabel>(form, "statusLabel")->text(), QString());
        QCOMPARE(control<QComboBox>(form, "bandwidthCombo")->currentText(), QStringLiteral("All bandwidth"));
        const auto* combo = control<QComboBox>(form, "bandwidthCombo");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->itemText(1), QStringLiteral("Broadband"));
        QCOMPARE(combo->itemText(2), QStringLiteral("Dial-up modem"));
        QCOMPARE(control<QCheckBox>(form, "favoritesOnly")->text(), QStringLiteral("Favorites only"));
        QVERIFY(!control<QCheckBox>(form, "favoritesOnly")->isChecked());
        QCOMPARE(control<QPushButton>(form, "addButton")->text(), QStringLiteral("&New"));
        QCOMPARE(control<QPushButton>(form, "editButton")->text(), QStringLiteral("&Edit"));
        QCOMPARE(control<QPushButton>(form, "deleteButton")->text(), QStringLiteral("&Delete"));
        QCOMPARE(control<QPushButton>(form, "playButton")->text(), QStringLiteral("&Play"));
        QCOMPARE(control<QPushButton>(form, "playButton")->toolTip(), QStringLiteral("Play selected station"));
        // The icon comes once the window is on the screen.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!control<QPushButton>(form, "playButton")->icon().isNull());
        QCOMPARE(control<QGroupBox>(form, "remotePlayerBox")->title(), QStringLiteral("Music player control"));
        QCOMPARE(control<QFrame>(form, "videoPanel")->palette().color(QPalette::Window), QColor(Qt::black));
        const auto* link = control<QLabel>(form, "addLabel");
        QCOMPARE(link->text(), QStringLiteral("Brought to you by \"Glasswipe Vault\""));
        QCOMPARE(link->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(link->font().pixelSize(), 10);
        QCOMPARE(control<QStatusBar>(form, "statusBar")->height(), 19);
        QCOMPARE(form.statusBar()->objectName(), QStringLiteral("statusBar"));
    }

    // With no saved placement the window is 510 high and centred on the whole screen, not on the
    // area that panels leave free. On a screen 800 high that starts at 0, its top is at (800 -
    // 510) / 2 = 145.
    void startsCentredAndTall()
    {
        PlayerWindow form(quietparts());
        QCOMPARE(form.height(), 510);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form.pos(),
                 QPoint(screen.left() + (screen.width() - form.width()) / 2,
                        screen.top() + (screen.height() - 510) / 2));
    }

    // The texts, their order and the shortcuts are compared as whole lists, so an added, moved or
    // renamed entry has to be changed here too.
    void mainMenu()
    {
        PlayerWindow form(quietparts());
        QStringList titles;
        for (const QAction* action : form.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, (QStringList{"&File", "Edi&t", "&Config", "Stations", "&Playback", "&Help"}));

        QCOMPARE(entries(*control<QMenu>(form, "fileMenu")),
                 (QStringList{"&Open|", "-", "&Import Playlist…|", "&Export List…|", "Export &Station…|",
                              "Export &All Stations…|", "-", "&Quit|"}));
        QCOMPARE(entries(*control<QMenu>(form, "editMenu")),
                 (QStringList{"&Undo|Ctrl+Z", "-", "Recording Mixer|Ctrl+R", "Playback Mixer|Ctrl+P", "-",
                              "&Add|Ctrl+A", "&Edit|Ctrl+E", "&Delete|", "-", "&Play|Ctrl+Y", "&Stop|Ctrl+S"}));
        QCOMPARE(entries(*control<QMenu>(form, "configMenu")),
                 (QStringList{"Link to recorder application|", "Notify of New Titles|"}));
        // The two options start out differently: the link is on and the notices are off until a
        // setting says otherwise.
        const auto* link = control<QAction>(form, "linkToRecorder");
        QVERIFY(link->isCheckable());
        QVERIFY(link->isChecked());
        const auto* notify = control<QAction>(form, "notifyTitlesItem");
        QVERIFY(notify->isCheckable());
        QVERIFY(!notify->isChecked());
        QCOMPARE(entries(*control<QMenu>(form, "stationsMenu")),
                 (QStringList{"Radio|", "TV|", "-", "Find Stations…|", "Update Stations|", "Schedule…|"}));
        QCOMPARE(entries(*control<QMenu>(form, "playback")), (QStringList{"Stop &after|"}));
        QCOMPARE(entries(*control<QMenu>(form, "stopAfter")),
                 (QStringList{"Off|", "15 minutes|", "30 minutes|", "60 minutes|", "90 minutes|"}));
        for (const char* name : {"radioMenu", "tvMenu"})
            QCOMPARE(entries(*control<QMenu>(form, name)), (QStringList{"By genre|", "By country|"}));
        for (const char* name : {"radioByGenre", "radioByCountry", "tvByGenre", "tvByCountry"})
            QVERIFY(form.findChild<QMenu*>(QString::fromLatin1(name)));
        QCOMPARE(entries(*control<QMenu>(form, "helpMenu")), (QStringList{"&Help|", "FAQ|", "-", "&About|"}));
        // Other tests and the window's users of findChild rely on these object names; QVERIFY2
        // prints the one that is not found.
        for (const char* name : {"open",
                                 "quitItem",
                                 "mixerItem",
                                 "playbackMixerItem",
                                 "addItem",
                                 "editStationItem",
                                 "deleteItem",
                                 "playStationItem",
                                 "stop",
                                 "updateStationsItem",
                                 "helpItem",
                                 "faqItem",
                                 "aboutItem",
                                 "importItem",
                                 "exportItem",
                                 "exportStationItem",
                                 "findStationsItem",
                                 "schedule",
                                 "exportStationsItem",
                                 "stopAfter0",
                                 "stopAfter15",
                                 "stopAfter30",
                                 "stopAfter60",
                                 "stopAfter90"})
            QVERIFY2(form.findChild<QAction*>(QString::fromLatin1(name)), name);

        QCOMPARE(entries(*control<QMenu>(form, "stationMenu")),
                 (QStringList{"Play|", "Play in the built-in player|", "-", "Edit|", "-", "Favorite|", "-",
                              "Go to website|"}));
        for (const char* name : {"playItem", "playFirstEntryItem", "editItem", "favoriteItem", "websiteItem"})
            QVERIFY2(form.findChild<QAction*>(QString::fromLatin1(name)), name);
    }

    // The first row is the window's minimum size; the second is meant to be wider and taller than
    // many test screens.
    void layoutAfterResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("smallest") << QSize(686, 420);
        QTest::newRow("wide") << QSize(1400, 900);
    }

    void layoutAfterResize()
    {
        QFETCH(QSize, size);
        PlayerWindow form(quietparts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The window is kept on its screen, so the wide case is as wide as the screen allows.
        const QRect area = form.screen()->availableGeometry();
        // Starting from the corner gives the window the whole area to grow in. Further to the
        // right it would be cut at the screen's edge and never reach the size asked for.
        form.move(area.topLeft());
        // The title bar and borders count against the screen too, so they are taken off first.
        // With 1280 x 800 available and a frame that adds 0 x 30, the wide case becomes 1280 x
        // 770.
        size = size.boundedTo(area.size() - (form.frameGeometry().size() - form.size()));
        form.resize(size);
        QTRY_COMPARE(form.size(), size);
        QTRY_COMPARE(form.centralWidget()->width(), size.width());

        const QWidget* client = form.centralWidget();
        // The layout arithmetic works on the height including the status bar, while the central
        // widget ends above it, so the two are added.
        const int clientheight = client->height() + form.statusBar()->height();
        QCOMPARE(client->mapTo(&form, QPoint(0, client->height())).y() + 19, size.height());

        // The same arithmetic is run apart from the window, starting from the designed positions,
        // and each control must stand where it says. The status label's height is read from the
        // window because it is an input to the layout.
        MainLayout expected = designedLayout(control<QLabel>(form, "statusLabel")->height());
        resizeLayout(expected, size.width(), clientheight, size.width());
        QCOMPARE(control<QListWidget>(form, "stationList")->geometry(), bounds(expected.stationList));
        QCOMPARE(control<QComboBox>(form, "bandwidthCombo")->geometry(), bounds(expected.bandwidthBox));
        QCOMPARE(control<QCheckBox>(form, "favoritesOnly")->geometry(), bounds(expected.favoritesOnlyBox));
        QCOMPARE(control<QPushButton>(form, "addButton")->geometry(), bounds(expected.addButton));
        QCOMPARE(control<QPushButton>(form, "editButton")->geometry(), bounds(expected.editButton));
        QCOMPARE(control<QPushButton>(form, "deleteButton")->geometry(), bounds(expected.deleteButton));
        QCOMPARE(control<QPushButton>(form, "playButton")->geometry(), bounds(expected.playButton));
        QCOMPARE(control<QGroupBox>(form, "remotePlayerBox")->geometry(), bounds(expected.remotePlayerBox));
        QCOMPARE(control<QLabel>(form, "addLabel")->geometry(), bounds(expected.sponsorLabel));
        QCOMPARE(control<QFrame>(form, "videoPanel")->geometry(), bounds(expected.videoPanel));
        QCOMPARE(control<QGroupBox>(form, "kindBox")->geometry(), QRect(14, 7, 149, 33));
        QCOMPARE(control<QLabel>(form, "statusLabel")->pos(), QPoint(250, 7));

        // The figures themselves, independent of the arithmetic above.
        const auto* list = control<QListWidget>(form, "stationList");
        QCOMPARE(list->geometry().topLeft(), QPoint(13, 46));
        // The list gives up 33 + 19 + 70 = 122 pixels of the height: a client height of 400 leaves
        // it 278.
        QCOMPARE(list->height(), clientheight - 33 - 19 - 70);
        const auto* add = control<QPushButton>(form, "addButton");
        QCOMPARE(control<QComboBox>(form, "bandwidthCombo")->y(), list->geometry().bottom() + 1 + 4);
        QCOMPARE(add->y(), control<QComboBox>(form, "bandwidthCombo")->geometry().bottom() + 1 + 5);
        QVERIFY(add->geometry().bottom() < client->height());
        // The middle of the space to the right of x = 231. At a width of 686 that is 231 + 455 / 2
        // = 458, with whole-number division, so the 267 wide box starts at 458 - 133 = 325 and the
        // 246 wide label at 458 - 123 = 335.
        const int middle = 231 + (size.width() - 231) / 2;
        QCOMPARE(control<QGroupBox>(form, "remotePlayerBox")->x(), middle - 267 / 2);
        QCOMPARE(control<QGroupBox>(form, "remotePlayerBox")->y(), 46);
        QCOMPARE(control<QLabel>(form, "addLabel")->x(), middle - 246 / 2);
        // The panel takes all but 280 pixels of the width, so 406 of 686.
        QCOMPARE(control<QFrame>(form, "videoPanel")->width(), size.width() - 250 - 30);
        QCOMPARE(control<QFrame>(form, "videoPanel")->height(), list->height() + 30);
    }

    void filtersRebuildTheList()
    {
        // Name, bandwidth, TV, favorite. The names are out of order and differ in case so that the
        // sorting shows.
        seedcatalogue({{"beta", "56k", false, true},
                       {"Alpha", "128k"},
                       {"Vision", "", true},
                       {"Gamma", "57 kbps"},
                       {"Tele", "", true, true}});
        PlayerWindow form(quietparts());
        auto* list = control<QListWidget>(form, "stationList");
        // Rows are sorted without regard to case, or "beta" would come last. A row is the name,
        // two spaces, the bandwidth in brackets if there is one, and " *" for a favorite.
        QCOMPARE(rowtexts(*list), (QStringList{"Alpha  (128k)", "beta  (56k) *", "Gamma  (57 kbps)"}));
        // Each row carries its station's place in the catalogue, counted from 1. Alpha was added
        // second, so row 0 holds 2; beta was added first, so row 1 holds 1.
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 2);
        QCOMPARE(form.stationIndex(1), 1);
        QCOMPARE(list->currentRow(), 0);

        control<QRadioButton>(form, "tvChoice")->click();
        QCOMPARE(rowtexts(*list), (QStringList{"Tele   *", "Vision  "}));

        // The filters work together: this one narrows the TV list, and it stays on when the kind
        // is changed back to radio.
        control<QCheckBox>(form, "favoritesOnly")->click();
        QCOMPARE(rowtexts(*list), (QStringList{"Tele   *"}));

        control<QRadioButton>(form, "radioChoice")->click();
        QCOMPARE(rowtexts(*list), (QStringList{"beta  (56k) *"}));

        control<QCheckBox>(form, "favoritesOnly")->click();
        auto* combo = control<QComboBox>(form, "bandwidthCombo");
        combo->setCurrentIndex(1);
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so the test emits it to have the list refilled.
        emit combo->activated(1);
        // Broadband keeps 128k and hides 56k; the dial-up choice below does the reverse.
        QCOMPARE(rowtexts(*list), (QStringList{"Alpha  (128k)", "Gamma  (57 kbps)"}));
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        // "57 kbps" is no whole number once B and K are gone, so no choice hides it.
        QCOMPARE(rowtexts(*list), (QStringList{"beta  (56k) *", "Gamma  (57 kbps)"}));
    }

    void emptyListHasNoSelection()
    {
        // The catalogue has a station, but it is a TV one and the window starts on radio, so it is
        // the filter that empties the list.
        seedcatalogue({{"Vision", "", true}});
        PlayerWindow form(quietparts());
        auto* list = control<QListWidget>(form, "stationList");
        QCOMPARE(list->count(), 0);
        QVERIFY(list->selectedItems().isEmpty());
    }

    void favouriteToggleAndContextMenu()
    {
        // Beta's website is two spaces, which has to count as no website.
        seedcatalogue({{"Alpha", "128k", false, false, "http://alpha.example"}, {"Beta", "", false, true, "  "}});
        PlayerWindow form(quietparts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = control<QListWidget>(form, "stationList");
        auto* favourite = control<QAction>(form, "favoriteItem");
        auto* website = control<QAction>(form, "websiteItem");

        // A right click selects the row under the pointer and opens the menu for it.
        const QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, second);
        // The row changes on the press already, so the menu is prepared for the station under the
        // pointer and not for the one selected before.
        QCOMPARE(list->currentRow(), 1);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, second);
        auto* popup = control<QMenu>(form, "stationMenu");
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(favourite->isChecked());
        QVERIFY(!website->isVisible());
        // Neither station has a playlist address, so the entry for the built-in player is hidden.
        QVERIFY(!control<QAction>(form, "playFirstEntryItem")->isVisible());
        popup->close();

        // Right-clicking empty space keeps the selection.
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, QPoint(5, list->viewport()->height() - 3));
        QCOMPARE(list->currentRow(), 1);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, QPoint(5, list->viewport()->height() - 3));
        QTRY_VERIFY(popup->isVisible());
        popup->close();

        list->setCurrentRow(0);
        // Sets the check mark and the visible entries for the current row without opening the
        // menu. It has to be called again after each change of row.
        form.prepareStationMenu();
        QVERIFY(!favourite->isChecked());
        QVERIFY(website->isVisible());
        favourite->trigger();
        // The row is rewritten in place: it gains the star and keeps its catalogue number.
        QCOMPARE(list->item(0)->text(), QStringLiteral("Alpha  (128k) *"));
        QCOMPARE(list->item(0)->data(Qt::UserRole).toInt(), 1);
        QVERIFY(form.stationTable().station(1).isFavorite());

        // With "Favorites only", a station that loses its mark stays until the next refill.
        control<QCheckBox>(form, "favoritesOnly")->click();
        // Both stations are favorites by now, so switching the filter on hides neither.
        QCOMPARE(list->count(), 2);
        list->setCurrentRow(1);
        form.prepareStationMenu();
        favourite->trigger();
        QCOMPARE(list->count(), 2);
        // Only the star goes. The two spaces stay, since they belong to every row, with or without
        // a bandwidth.
        QCOMPARE(list->item(1)->text(), QStringLiteral("Beta  "));
        QVERIFY(!form.stationTable().station(2).isFavorite());
    }

    void playlistItemNeedsTwoEnginesAndAPlaylist()
    {
        // The odd capitals show that the ending is recognised whatever its case.
        seedcatalogue({{"Alpha", "", false, false, "", "http://x.example/list.Pls"}});
        seedsettings({{"NoMPMsg", "1"}, {"NoRAMsg", "1"}});
        TFakeParts fakes;
        fakes.withmpv = false;
        fakes.withgstreamer = false;
        PlayerWindow form(fakes.parts());
        auto* item = control<QAction>(form, "playFirstEntryItem");
        form.prepareStationMenu();
        QVERIFY(!item->isVisible());
        // The set is changed by hand, and the menu looks at it afresh on each call. The steps run
        // through no engine, mpv alone, both, and mpris alone; only both together show the entry.
        form.availableEngines.insert("mpv");
        form.prepareStationMenu();
        QVERIFY(!item->isVisible());
        form.availableEngines.insert("mpris");
        form.prepareStationMenu();
        QVERIFY(item->isVisible());
        form.availableEngines.erase("mpv");
        form.prepareStationMenu();
        QVERIFY(!item->isVisible());
    }

    void enterPlaysAndDeleteDeletesOnTheList()
    {
        seedcatalogue({{"Alpha", "", false, false, "", "http://a.example/live"},
                       {"Beta", "", false, false, "", "http://b.example/live"},
                       {"Gamma"}});
        // Locals are destroyed in reverse order, so the window is gone before the fakes it plays
        // through.
        TFakeParts fakes;
        PlayerWindow form(fakes.parts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = control<QListWidget>(form, "stationList");
        list->setFocus();
        list->setCurrentRow(1);
        // Return is the main key and Enter the one on the number pad; Qt reports them as different
        // keys.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // Emptied for each key, so the count of 1 belongs to this press alone. A count of 2
            // would mean that both the list and the window had acted on it.
            fakes.log.clear();
            QTest::keyClick(list, key);
            QVERIFY(std::count(fakes.log.begin(), fakes.log.end(), "mpv.play http://b.example/live") == 1);
        }
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(form.stationTable().count(), 2);
        // Beta was row 1. Gamma moves up into its place and becomes the current row, so a second
        // press would delete Gamma.
        QCOMPARE(rowtexts(*list), (QStringList{"Alpha  ", "Gamma  "}));
        QCOMPARE(list->currentRow(), 1);  // as the Delete button leaves it
        // With a modifier the keys are the list's own.
        QTest::keyClick(list, Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(form.stationTable().count(), 2);
    }

    void theWindowStaysOnItsScreen()
    {
        PlayerWindow form(quietparts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect area = form.screen()->availableGeometry();
        // frameGeometry includes the title bar, which is the part that must not end up above the
        // screen.
        form.move(area.left() + 10, area.top() - 40);
        QTRY_COMPARE(form.frameGeometry().top(), area.top());
        // The window is at least 686 wide, so with 100 pixels left it would stick out; it is moved
        // back until its right edge meets the area's.
        form.move(area.right() - 100, area.top() + 10);
        QTRY_COMPARE(form.frameGeometry().right(), area.right());
        // A position that fits is left exactly as asked.
        form.move(area.topLeft() + QPoint(20, 20));
        QTRY_COMPARE(form.frameGeometry().topLeft(), area.topLeft() + QPoint(20, 20));
        // A window that is too wide is cut at the right edge and not moved left. On an area 1280
        // wide it keeps its left edge at 20 and its frame ends up 1260 wide.
        form.resize(area.width() + 200, form.height());
        QTRY_COMPARE(form.frameGeometry().right(), area.right());
        QCOMPARE(form.frameGeometry().left(), area.left() + 20);
    }

    void keysSeenByTheWindowFirst()
    {
        seedcatalogue({{"Alpha"}, {"Beta"}});
        PlayerWindow form(quietparts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = control<QListWidget>(form, "stationList");
        list->setFocus();
        TKeyCounter counter;
        // The counter sits on the list itself, so a press that the window takes for itself first
        // is not counted.
        list->installEventFilter(&counter);

        QTest::keyClick(list, Qt::Key_S, Qt::AltModifier);
        // Zero means that the window kept Alt+S and the list never saw it, with or without Shift.
        QCOMPARE(counter.presses, 0);
        QTest::keyClick(list, Qt::Key_S, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(counter.presses, 0);

        form.statusBar()->showMessage(QStringLiteral("downloading"));
        QTest::keyClick(list, Qt::Key_Escape);
        QCOMPARE(form.statusBar()->currentMessage(), QString());
        // Escape clears the message and still goes on to the list, unlike Alt+S.
        QCOMPARE(counter.presses, 1);

        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(counter.presses, 2);
        QCOMPARE(list->currentRow(), 1);
    }

    void settingsAppliedAtStart()
    {
        // Forty rows do not fit into a window 480 high, so there is something to scroll. Numbers
        // from 100 to 139 all have three digits, which keeps the sorted order the same as the
        // numeric one.
        StationTable table;
        for (int i = 0; i < 40; ++i)
            table.append(makestation({"Station " + std::to_string(100 + i)}));
        seedcatalogue(table);
        seedsettings({{"ShowRadio", "1"},
                      {"FavoritesOnly", "0"},
                      {"Bandwidth", "2"},
                      {"LBIndex", "7"},
                      {"LBTopIndex", "5"},
                      {"LinkToRecorder", "0"},
                      {"NotifyTitles", "1"},
                      {"Left", "20"},
                      {"Top", "30"},
                      {"Width", "700"},
                      {"Height", "480"}});
        PlayerWindow form(quietparts());
        QCOMPARE(control<QComboBox>(form, "bandwidthCombo")->currentIndex(), 2);
        QVERIFY(!control<QAction>(form, "linkToRecorder")->isChecked());
        QVERIFY(control<QAction>(form, "notifyTitlesItem")->isChecked());
        // The placement is in force before the window is shown, so it does not appear somewhere
        // else first.
        QCOMPARE(form.pos(), QPoint(20, 30));
        QCOMPARE(form.size(), QSize(700, 480));
        auto* list = control<QListWidget>(form, "stationList");
        QCOMPARE(list->currentRow(), 7);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The bar counts rows, so 5 means that row 5 is at the top. It is read after the showing,
        // when the list has its real height and so its scroll range.
        QCOMPARE(list->verticalScrollBar()->value(), 5);
    }

    void savedRowEqualToTheRowCountIsIgnored()
    {
        seedcatalogue({{"Alpha"}, {"Beta"}, {"Gamma"}});
        // Three stations make rows 0 to 2, so a saved 3 is one past the end. A ShowRadio that is
        // not "1" selects TV, and no station here is one.
        seedsettings({{"LBIndex", "3"}, {"LBTopIndex", "3"}, {"ShowRadio", "x"}});
        {
            PlayerWindow form(quietparts());
            QVERIFY(control<QRadioButton>(form, "tvChoice")->isChecked());
            QCOMPARE(control<QListWidget>(form, "stationList")->count(), 0);
        }
        // Stored again because the window above wrote its own settings when its block ended.
        seedsettings({{"LBIndex", "3"}, {"LBTopIndex", "3"}, {"ShowRadio", "1"}});
        PlayerWindow form(quietparts());
        // A saved row out of range falls back to the first row, not to no row at all.
        QCOMPARE(control<QListWidget>(form, "stationList")->currentRow(), 0);
    }

    void maximizedIgnoresThePlacement()
    {
        seedsettings({{"Maximized", "1"}, {"Left", "20"}, {"Top", "30"}});
        PlayerWindow form(quietparts());
        // The state is set by the constructor already; the window is not shown here.
        QVERIFY(form.windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(form.pos() != QPoint(20, 30));
    }

    void shutDownWritesSettingsAndCatalogue()
    {
        seedcatalogue({{"Alpha"}, {"Beta", "", true}, {"Gamma"}});
        {
            PlayerWindow form(quietparts());
            form.resize(800, 600);
            form.move(11, 12);
            control<QRadioButton>(form, "tvChoice")->click();
            // Each click refills the list, so the row is chosen after the last one; chosen
            // earlier, it would be lost.
            control<QRadioButton>(form, "radioChoice")->click();
            control<QListWidget>(form, "stationList")->setCurrentRow(1);
            control<QCheckBox>(form, "favoritesOnly")->setChecked(false);
            control<QAction>(form, "linkToRecorder")->setChecked(false);
            control<QAction>(form, "notifyTitlesItem")->setChecked(true);
            // The seeded file is taken away, so the one found after the block must have been
            // written while the window was closing.
            QFile::remove(cataloguefile());
        }
        QVERIFY(QFile::exists(cataloguefile()));
        // LBIndex is the row in the list, not the place in the catalogue: with radio shown the
        // rows are Alpha and Gamma, so Gamma is stored as 1 although it is station 3. Switches are
        // stored as "0" or "1".
        const std::map<std::string, std::string> expected{
            {"Maximized", "0"},  {"Left", "11"},     {"Top", "12"},           {"Width", "800"},
            {"Height", "600"},   {"NoRAMsg", "0"},   {"NoMPMsg", "0"},        {"FavoritesOnly", "0"},
            {"Bandwidth", "0"},  {"ShowRadio", "1"}, {"LinkToRecorder", "0"}, {"LBIndex", "1"},
            {"LBTopIndex", "0"}, {"SaveDir", ""},    {"NotifyTitles", "1"}};
        for (const auto& [name, value] : expected)
            QCOMPARE(storedsetting(name).value_or("missing"), value);
    }

    void shutDownRunsOnce()
    {
        seedcatalogue({{"Alpha"}});
        auto form = std::make_unique<PlayerWindow>(quietparts());
        form->shutDown();
        // Removed after the explicit shutdown, so a second one from the destructor would show by
        // bringing the file back.
        QVERIFY(QFile::remove(cataloguefile()));
        form.reset();
        QVERIFY(!QFile::exists(cataloguefile()));
    }

    void wakeUpRestoresAMinimizedWindow()
    {
        PlayerWindow form(quietparts());
        form.showMinimized();
        QTRY_VERIFY(form.isMinimized());
        // This must undo the minimizing as well as raise the window, or a window called up from
        // the task bar state would stay hidden.
        form.bringtofront();
        QTRY_VERIFY(!form.isMinimized());
        QVERIFY(form.isVisible());
    }

    void quitClosesTheWindow()
    {
        PlayerWindow form(quietparts());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The entry is triggered as a user would do it, and the window has to close without a
        // question being asked first.
        control<QAction>(form, "quitItem")->trigger();
        QTRY_VERIFY(!form.isVisible());
    }
};

TARN_UI_TEST_MAIN(TestMainForm)
#include "mainform_test.moc"
