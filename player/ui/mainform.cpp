/*
 * Builds the player's main window and runs it from construction to teardown. The constructor makes
 * the session first, then the controls, menus, core and coupling. The first showEvent starts the
 * coupling, runs the command line, lays the window out and emits firstShown; restoring the
 * placement waits for the event loop. From then on buttons and menu items reach their slots
 * through connections, while keys, resizes of the client area and mouse buttons on the list and
 * the sponsor label come in through eventFilter. Positions are kept in m_layout, which a resize
 * recomputes before the controls are placed from it.
 */
#include "player/ui/mainform.h"

#include "player/playback/enginetable.h"
#include "player/app/commandrun.h"
#include "player/app/schedulekeeper.h"
#include "player/ui/delaytimer.h"
#include "player/shell/commandline.h"
#include "player/shell/coupling.h"
#include "player/ui/boundsrect.h"
#include "player/ui/firstexposure.h"
#include "player/ui/formcouplingwindow.h"
#include "player/ui/findstationsform.h"
#include "player/ui/elidedlabel.h"
#include "player/ui/listdelegate.h"
#include "player/ui/volumecontrol.h"
#include "platform/qt/systemroutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

namespace {
// Room for the stream title in the status bar; a longer one is cut there and whole in its tool tip.
constexpr int titlelabelwidth = 320;
// The steps for when the window is on the screen run by then even if it is never exposed.
constexpr int latestonscreenms = 1000;

// Hands the widget back with its own type, so that a control can be made, named and stored in one
// expression.
template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

void place(QWidget* widget, const Bounds& bounds)
{
    widget->setGeometry(boundsrect(bounds));
}

QAction* additem(QMenu* menu, const char* name, const char* text, const QKeySequence& shortcut = {})
{
    // The text is read as UTF-8 because several items end in an ellipsis character, whose three
    // bytes Latin-1 would show as three separate characters.
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QMenu* addsubmenu(QMenu* menu, const char* name, const char* text)
{
    // Read as Latin-1, unlike the texts of additem, so a submenu's text has to stay plain ASCII to
    // come out the same.
    QMenu* submenu = menu->addMenu(QString::fromLatin1(text));
    submenu->setObjectName(QString::fromLatin1(name));
    // The submenu and its entry in the parent menu carry the same object name, so a lookup by name
    // has to tell them apart by type.
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    return submenu;
}
}

namespace {
// Needs the settings, files and folders ports to be set, since it dereferences all three. It does
// not touch the shell, which the constructor takes out of the parts afterwards.
std::unique_ptr<PlayerSession> makesession(const PlayerParts& parts)
{
    PlayerPlaces places;
    places.programFolder = programFolder();
    places.portable = isRemovableDrive(places.programFolder);
    places.userDataFolder = dataHomeFolder();
    return std::make_unique<PlayerSession>(PlayerSessionPorts{*parts.settings, *parts.files, *parts.folders},
                                           std::move(places));
}

// Folds the two constructor arguments into one, so that both constructors share one body. A shell
// already in the parts is replaced.
PlayerParts withshell(PlayerParts parts, ShellParts shell)
{
    parts.shell = std::move(shell);
    return parts;
}
}

PlayerWindow::PlayerWindow(PlayerParts parts, ShellParts shell, QWidget* parent)
    : PlayerWindow(withshell(std::move(parts), std::move(shell)), parent)
{}

// m_parts is declared before m_shell, so the shell is taken from the parts already in place.
PlayerWindow::PlayerWindow(PlayerParts parts, QWidget* parent)
    : QMainWindow(parent), m_parts(std::move(parts)), m_session(makesession(m_parts)), m_table(m_session->stations()),
      m_list(m_session->list()), m_shell(std::move(m_parts.shell))
{
    setObjectName(QStringLiteral("playerWindow"));
    setWindowTitle(QStringLiteral("Tarnby's Duririva RO raz Evere Player"));
    createControls();
    createMenus();
    createStationMenu();
    createCore();
    // Has to be done before the window is shown: showEvent and layOutForSize both call coupling().
    createCoupling();
    m_onScreen = new FirstExposure(
        *this, [this] { windowOnScreen(); }, latestonscreenms);
    // showEvent emits firstShown once, at the end of its first run, so the wait for the exposure
    // begins after the command line and the layout are done.
    connect(this, &PlayerWindow::firstShown, m_onScreen, &FirstExposure::shown);
    // The window sees every key before its controls.
    qApp->installEventFilter(this);
    setUpWindow();
}

// Takes the window apart while the core still exists. The listeners are removed from it before
// they are deleted, as it would otherwise go on reporting to objects that are gone. The coupling
// and playback are ended here in the body, not left to the members' own destruction.
PlayerWindow::~PlayerWindow()
{
    // The desktop no longer reaches a player that is going.
    m_desktopService.reset();
    if (m_desktopMedia)
        core().removeListener(*m_desktopMedia);
    m_desktopMedia.reset();
    if (m_logoFollower)
        core().removeListener(*m_logoFollower);
    m_volumeControl.reset();
    shutDown();
    // The session's coupling with its command runs goes first, then playback, whose engines draw
    // into the video panel until they are gone; both refer to the window's parts.
    m_session->endCoupling();
    // The base class deletes the child widgets after this body, and the surfaces the engines draw
    // into are among them.
    m_session->endPlayback();
}

// Makes the controls in the client area and places them for the first time. Their Qt parents own
// them, so the members are plain pointers that are not deleted here or in the destructor.
void PlayerWindow::createControls()
{
    m_client = named(new QWidget(this), "client");
    setCentralWidget(m_client);
    // The resizes of the client area, not those of the window, are what eventFilter answers with a
    // new layout.
    m_client->installEventFilter(this);

    // The controls were sized for an 8-point font.
    QFont formfont = font();
    formfont.setPointSize(8);
    setFont(formfont);
    // Measured after setFont, because the layout is worked out from the line height of the font
    // now in use.
    m_layout = designedLayout(fontMetrics().height());
    // The window manager's frame is not ours: the window's outer size is its size with the menu.
    resize(smallestOuterWidth, designedClientHeight);
    setMinimumSize(smallestOuterWidth, smallestOuterHeight);

    m_kindBox = named(new QGroupBox(m_client), "kindBox");
    m_radioChoice = named(new QRadioButton(QStringLiteral("Radio"), m_kindBox), "radioChoice");
    place(m_radioChoice, radioButtonBounds);
    // setChecked does not emit clicked, so choosing the kind in code does not run
    // stationKindClick.
    m_radioChoice->setChecked(true);
    m_tvChoice = named(new QRadioButton(QStringLiteral("TV"), m_kindBox), "tvChoice");
    place(m_tvChoice, tvButtonBounds);
    connect(m_radioChoice, &QRadioButton::clicked, this, &PlayerWindow::stationKindClick);
    connect(m_tvChoice, &QRadioButton::clicked, this, &PlayerWindow::stationKindClick);

    m_statusLabel = named(new ElidedLabel(m_client), "statusLabel");

    m_stationList = named(new QListWidget(m_client), "stationList");
    m_stationList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_stationList->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Qt may then take the size of one row for all of them, which fits a delegate that gives every
    // row the same height.
    m_stationList->setUniformItemSizes(true);
    m_stationList->setSortingEnabled(false);  // the rows come in list order from the station list
    m_listDelegate = new ListItemDelegate(m_stationList);
    m_stationList->setItemDelegate(m_listDelegate);
    // A list's mouse events go to its viewport and not to the list itself, so the viewport is what
    // eventFilter compares with.
    m_stationList->viewport()->installEventFilter(this);
    connect(m_stationList, &QListWidget::itemDoubleClicked, this, &PlayerWindow::stationListDoubleClick);
    createFindOffer();

    m_bandwidthCombo = named(new QComboBox(m_client), "bandwidthCombo");
    m_bandwidthCombo->addItems(
        {QStringLiteral("All bandwidth"), QStringLiteral("Broadband"), QStringLiteral("Dial-up modem")});
    // activated is sent when the user picks an entry, also the current one, and not when the index
    // is set in code.
    connect(m_bandwidthCombo, &QComboBox::activated, this, &PlayerWindow::bandwidthChange);

    m_favoritesOnly = named(new QCheckBox(QStringLiteral("Favorites only"), m_client), "favoritesOnly");
    connect(m_favoritesOnly, &QCheckBox::clicked, this, &PlayerWindow::favoritesOnlyClick);

    m_addButton = named(new QPushButton(QStringLiteral("&New"), m_client), "addButton");
    connect(m_addButton, &QPushButton::clicked, this, &PlayerWindow::addClick);
    m_editButton = named(new QPushButton(QStringLiteral("&Edit"), m_client), "editButton");
    connect(m_editButton, &QPushButton::clicked, this, &PlayerWindow::editClick);
    m_deleteButton = named(new QPushButton(QStringLiteral("&Delete"), m_client), "deleteButton");
    connect(m_deleteButton, &QPushButton::clicked, this, &PlayerWindow::deleteClick);
    m_playButton = named(new QPushButton(QStringLiteral("&Play"), m_client), "playButton");
    m_playButton->setToolTip(QStringLiteral("Play selected station"));
    connect(m_playButton, &QPushButton::clicked, this, &PlayerWindow::playClick);
    for (QPushButton* button : {m_addButton, m_editButton, m_deleteButton, m_playButton})
        button->setAutoDefault(false);
    createPlaybackControls();

    m_remoteBox = named(new QGroupBox(QStringLiteral("Music player control"), m_client), "remotePlayerBox");
    createRemotePlayerControls();
    // Siblings stack in the order they are made, so this panel would cover the remote player's box
    // were that not raised further down.
    m_videoPanel = named(new QFrame(m_client), "videoPanel");
    m_videoPanel->setFrameShape(QFrame::NoFrame);
    // Each engine that draws video draws into a surface of its own that fills the panel.
    auto* surfaces = new QGridLayout(m_videoPanel);
    surfaces->setContentsMargins(0, 0, 0, 0);
    createIdlePanel();
    // The idle panel and the engines' surfaces share one grid cell. Each can fill the whole panel,
    // and what is seen depends on which of them are hidden.
    surfaces->addWidget(m_idlePanel, 0, 0);
    for (const EngineRow& engine : engineTable()) {
        // An engine without video gets no entry in m_surfaces, so a lookup there has to allow for
        // a missing one.
        if (!engine.capabilities.drawsVideo)
            continue;
        const std::string name(engine.name);
        // An engine named "abc" would get a surface with the object name "abcsurface", while the
        // map is keyed by the bare "abc". The joined string is a temporary that lasts until named
        // has copied it.
        QWidget* surface = named(new QWidget(m_videoPanel), (name + "surface").c_str());
        surfaces->addWidget(surface, 0, 0);
        m_surfaces.emplace(name, surface);
    }
    // The box sits inside the panel's area and shows in front of it.
    m_remoteBox->raise();

    m_addLabel = named(new QLabel(QStringLiteral("Brought to you by \"Glasswipe Vault\""), m_client), "addLabel");
    m_addLabel->setAlignment(Qt::AlignCenter);
    QFont linkfont(QStringLiteral("Times New Roman"));
    linkfont.setPixelSize(10);
    m_addLabel->setFont(linkfont);
    m_addLabel->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; eventFilter takes the release of the left button over it as
    // the click.
    m_addLabel->installEventFilter(this);

    m_statusBar = named(new QStatusBar(this), "statusBar");
    m_statusBar->setFixedHeight(m_layout.statusBarHeight);
    setStatusBar(m_statusBar);
    // A field of its own, so the download progress in the bar never hides the title.
    m_titleLabel = named(new QLabel(m_statusBar), "titleLabel");
    // With the default format Qt may take a title holding tags for rich text; as plain text it
    // shows its characters as they are.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_titleLabel->setMaximumWidth(titlelabelwidth);
    m_statusBar->addPermanentWidget(m_titleLabel);

    // The kind box is placed here once and is not part of placeLayout, so a resize leaves it where
    // it is.
    place(m_kindBox, m_layout.kindBox);
    placeLayout();
    m_statusLabel->move(m_layout.statusLine.left, m_layout.statusLine.top);
    // The status line starts without a width; layOutForSize gives it what is left of the client
    // area.
    m_statusLabel->resize(0, m_layout.statusLine.height);
}

// Fills the menu bar. Several items share their slot with a button, such as Add, Edit, Delete and
// Play, so a change to one of these slots shows in both places.
void PlayerWindow::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("mainMenu"));

    QMenu* file = named(bar->addMenu(QStringLiteral("&File")), "fileMenu");
    connect(additem(file, "open", "&Open"), &QAction::triggered, this, &PlayerWindow::openClick);
    file->addSeparator();
    connect(additem(file, "importItem", "&Import Playlist\u2026"), &QAction::triggered, this,
            &PlayerWindow::importClick);
    connect(additem(file, "exportItem", "&Export List\u2026"), &QAction::triggered, this,
            [this] { exportClick(false); });
    connect(additem(file, "exportStationItem", "Export &Station\u2026"), &QAction::triggered, this,
            [this] { exportClick(true); });
    connect(additem(file, "exportStationsItem", "Export &All Stations\u2026"), &QAction::triggered, this,
            &PlayerWindow::exportAllStationsClick);
    file->addSeparator();
    connect(additem(file, "quitItem", "&Quit"), &QAction::triggered, this, &PlayerWindow::quitClick);

    QMenu* edit = named(bar->addMenu(QStringLiteral("Edi&t")), "editMenu");
    m_undoAction = additem(edit, "undoItem", "&Undo", QKeySequence(QKeySequence::Undo));
    connect(m_undoAction, &QAction::triggered, this, &PlayerWindow::undoLastChange);
    showUndoAction();
    edit->addSeparator();
    connect(additem(edit, "mixerItem", "Recording Mixer", QKeySequence(Qt::CTRL | Qt::Key_R)), &QAction::triggered,
            this, &PlayerWindow::mixerClick);
    connect(additem(edit, "playbackMixerItem", "Playback Mixer", QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &PlayerWindow::playbackMixerClick);
    edit->addSeparator();
    connect(additem(edit, "addItem", "&Add", QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this,
            &PlayerWindow::addClick);
    connect(additem(edit, "editStationItem", "&Edit", QKeySequence(Qt::CTRL | Qt::Key_E)), &QAction::triggered, this,
            &PlayerWindow::editClick);
    // Has no shortcut of its own: the Delete key is handled in handleKey, and there for the
    // station list alone.
    connect(additem(edit, "deleteItem", "&Delete"), &QAction::triggered, this, &PlayerWindow::deleteClick);
    edit->addSeparator();
    connect(additem(edit, "playStationItem", "&Play", QKeySequence(Qt::CTRL | Qt::Key_Y)), &QAction::triggered, this,
            &PlayerWindow::playClick);
    // Ctrl+S comes through this shortcut; Alt+S also stops, but through handleKey.
    connect(additem(edit, "stop", "&Stop", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            &PlayerWindow::stopClick);

    QMenu* config = named(bar->addMenu(QStringLiteral("&Config")), "configMenu");
    m_linkToRecorder = additem(config, "linkToRecorder", "Link to recorder application");
    m_linkToRecorder->setCheckable(true);
    // setChecked does not emit triggered, so setting the tick in code never runs
    // toggleRecorderLink.
    m_linkToRecorder->setChecked(true);
    connect(m_linkToRecorder, &QAction::triggered, this, &PlayerWindow::toggleRecorderLink);
    createTitleNoticeItem(*config);

    m_stationsMenu = named(bar->addMenu(QStringLiteral("Stations")), "stationsMenu");
    connect(m_stationsMenu, &QMenu::aboutToShow, this, &PlayerWindow::stationsMenuOpens);
    QMenu* radio = addsubmenu(m_stationsMenu, "radioMenu", "Radio");
    // The four genre and country submenus are made empty here and kept in members, so that they
    // can be filled later.
    m_radioByGenre = addsubmenu(radio, "radioByGenre", "By genre");
    m_radioByCountry = addsubmenu(radio, "radioByCountry", "By country");
    QMenu* tv = addsubmenu(m_stationsMenu, "tvMenu", "TV");
    m_tvByGenre = addsubmenu(tv, "tvByGenre", "By genre");
    m_tvByCountry = addsubmenu(tv, "tvByCountry", "By country");
    m_stationsMenu->addSeparator();
    connect(additem(m_stationsMenu, "findStationsItem", "Find Stations\u2026"), &QAction::triggered, this,
            &PlayerWindow::findStationsClick);
    connect(additem(m_stationsMenu, "updateStationsItem", "Update Stations"), &QAction::triggered, this,
            &PlayerWindow::updateStationsClick);
    connect(additem(m_stationsMenu, "schedule", "Schedule\u2026"), &QAction::triggered, this,
            &PlayerWindow::openSchedules);

    createPlaybackMenu(named(bar->addMenu(QStringLiteral("&Playback")), "playback"));

    QMenu* help = named(bar->addMenu(QStringLiteral("&Help")), "helpMenu");
    connect(additem(help, "helpItem", "&Help"), &QAction::triggered, this, &PlayerWindow::helpClick);
    connect(additem(help, "faqItem", "FAQ"), &QAction::triggered, this, &PlayerWindow::faqClick);
    help->addSeparator();
    connect(additem(help, "aboutItem", "&About"), &QAction::triggered, this, &PlayerWindow::aboutClick);
}

// Makes the menu for a station of the list. Play and Edit use the same slots as the buttons and
// the Edit menu, so they act on the station in the same way from all three places.
void PlayerWindow::createStationMenu()
{
    m_stationMenu = named(new QMenu(this), "stationMenu");
    m_playItem = additem(m_stationMenu, "playItem", "Play");
    connect(m_playItem, &QAction::triggered, this, &PlayerWindow::playClick);
    m_playFirstEntryItem = additem(m_stationMenu, "playFirstEntryItem", "Play in the built-in player");
    connect(m_playFirstEntryItem, &QAction::triggered, this, &PlayerWindow::playFirstEntryClick);
    m_stationMenu->addSeparator();
    m_editItem = additem(m_stationMenu, "editItem", "Edit");
    connect(m_editItem, &QAction::triggered, this, &PlayerWindow::editClick);
    m_stationMenu->addSeparator();
    m_favoriteItem = additem(m_stationMenu, "favoriteItem", "Favorite");
    m_favoriteItem->setCheckable(true);
    // A checkable action flips its own tick before it reports the click.
    connect(m_favoriteItem, &QAction::triggered, this, &PlayerWindow::favoriteClick);
    m_stationMenu->addSeparator();
    m_websiteItem = additem(m_stationMenu, "websiteItem", "Go to website");
    connect(m_websiteItem, &QAction::triggered, this, &PlayerWindow::websiteClick);
}

// Moves the controls to where m_layout has them and works out no positions itself, so m_layout has
// to be up to date before the call. The status line is left out, as its width does not come from
// the layout.
void PlayerWindow::placeLayout()
{
    place(m_stationList, m_layout.stationList);
    place(m_bandwidthCombo, m_layout.bandwidthBox);
    place(m_favoritesOnly, m_layout.favoritesOnlyBox);
    place(m_addButton, m_layout.addButton);
    place(m_editButton, m_layout.editButton);
    place(m_deleteButton, m_layout.deleteButton);
    place(m_playButton, m_layout.playButton);
    placePlaybackControls();
    place(m_remoteBox, m_layout.remotePlayerBox);
    place(m_videoPanel, m_layout.videoPanel);
    place(m_addLabel, m_layout.sponsorLabel);
    updateFindOffer();
}

// Lays the window out for its present size: first the label's real height goes into m_layout, then
// resizeLayout works out the rest, then the controls are placed. The status line gets the width
// right of its left edge: with a client 400 wide and a left of 120 that is 280, and 0 when the
// client is narrower than the left edge.
void PlayerWindow::layOutForSize()
{
    m_layout.statusLine.height = m_statusLabel->height();
    // The client area ends where the status bar begins, so the bar's height is added to it: 300
    // and 20 give a height of 320. The last argument is the width of the window, not of the
    // client.
    resizeLayout(m_layout, m_client->width(), m_client->height() + m_statusBar->height(), width());
    placeLayout();
    // The status line may run to the window's edge; it grows with its text, not with the layout.
    m_statusLabel->resize(std::max(0, m_client->width() - m_layout.statusLine.left), m_statusLabel->height());
    // Comes last, so that the recorder window is docked to the layout just made.
    coupling().dockRecorderWindow();
}

void PlayerWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event again whenever a hidden window is shown, and the steps below belong to
    // the first one alone.
    if (m_firstShown)
        return;
    // Set before the steps, so that another show event arriving during them does not start them a
    // second time.
    m_firstShown = true;
    std::vector<std::string> arguments;
    // Entry 0 is skipped, as by convention it names the program. With nothing after it arguments
    // stays empty and runCommandLine returns at once.
    for (qsizetype i = 1; i < m_commandLine.size(); ++i)
        arguments.push_back(m_commandLine[i].toStdString());
    // Read here just for the record mode, which the coupling's startup and runCommandLine both
    // need; the arguments themselves are passed on unread.
    const bool recordingRun = readPlayerCommandLine(arguments).recordMode;
    coupling().startup(m_shell.search, recordingRun);
    runCommandLine(arguments, recordingRun);
    layOutForSize();
    emit firstShown();
    // Once the window manager has framed the window: its place, then what the load found.
    QTimer::singleShot(0, this, [this] {
        // The timer has the window as its context, so the call is dropped if the window is gone by
        // then.
        restorePlacement();
        catalogueNotices();
    });
}

// Installed on the application as well, this sees the events of all its objects, so each case
// checks the receiver before it acts. It returns true, which stops the event, for a consumed key
// and for the left click on the sponsor label; everything else goes on to its receiver.
bool PlayerWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys for other windows, such as dialogs, pass untouched. Receivers that are not widgets
        // give a null pointer here and pass as well.
        if (widget && widget->window() == this)
            return handleKey(static_cast<QKeyEvent&>(*event), watched);
        break;
    }
    case QEvent::Resize:
        if (watched == m_client)
            layOutForSize();
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_stationList->viewport()) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            // Left presses are the list's own business, for selection and double clicks. The
            // middle button counts here just as the right one does.
            if (mouse.button() != Qt::LeftButton)
                listMouseDown(mouse.position().toPoint());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_addLabel && static_cast<QMouseEvent&>(*event).button() == Qt::LeftButton) {
            addLabelClick();
            return true;
        }
        if (watched == m_stationList->viewport()) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            // The release hands on a position on the screen, where the press hands on one within
            // the viewport.
            if (mouse.button() != Qt::LeftButton)
                listMouseUp(mouse.globalPosition().toPoint());
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// True when the key is consumed. A key passed on may come by again on its way to the parents;
// what is done for a passed key is harmless to repeat.
bool PlayerWindow::handleKey(QKeyEvent& key, const QObject* receiver)
{
    // Tested before the receiver is looked at, so Alt+S works whichever control has the focus,
    // also with further modifiers held down.
    if (key.key() == Qt::Key_S && key.modifiers().testFlag(Qt::AltModifier)) {
        stopClick();
        return true;
    }
    // On the station list, Enter plays the selected station as a double click does, and Delete
    // deletes it as the Delete button does.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // The keypad's Enter carries the keypad modifier, which is masked out above so that it counts
    // as plain. On other controls Enter and Delete keep their usual meaning.
    if (receiver == m_stationList && plain) {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: stationListDoubleClick(); return true;
        case Qt::Key_Delete: deleteClick(); return true;
        default: break;
        }
    }
    // Asked after the list's own keys, so Enter and Delete on the station list do not get this
    // far.
    if (playbackKey(key, receiver))
        return true;
    // Escape cancels the download but is not consumed, so the control with the focus still
    // receives it.
    if (key.key() == Qt::Key_Escape)
        core().cancelDownload();  // also empties the status bar
    return false;
}

void PlayerWindow::bringtofront()
{
    // Raising a minimised window does not bring it back to the screen, so it is restored first.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void PlayerWindow::quitClick()
{
    close();
}

// One CouplingWindow serves as three of the session's ports, so it has to live until endCoupling
// has run, which the destructor does in its body. The link, the launcher and the recorder channel
// are dereferenced and must be set in the shell.
void PlayerWindow::createCoupling()
{
    m_couplingWindow = std::make_unique<CouplingWindow>(*this, m_shell.notify);
    m_session->startCoupling({*m_couplingWindow, *m_couplingWindow, *m_couplingWindow, *m_shell.link, *m_shell.launcher,
                              *m_shell.recorderChannel, m_shell.nameFolding, m_shell.startupTimer});
}

void PlayerWindow::runCommandLine(const std::vector<std::string>& arguments, bool recordingRun)
{
    // A start without arguments has no command to run, so neither of the functions below is ever
    // called and the window stays open.
    if (arguments.empty())
        return;
    // A scheduled recording is what this run of the player is for: it ends when the recording is
    // over, or at once with the reason when the recording cannot be made.
    m_session->commandRun().start(
        arguments,
        [this, recordingRun](const HandOverAnswer& answer) {
            // In a recording run an answer other than done closes the player with that outcome.
            // After done it stays open until the second function is called. In other runs the
            // answer is ignored.
            if (recordingRun && answer.outcome != RunOutcome::done)
                endUnattended(answer.outcome);
        },
        [this] { endUnattended(RunOutcome::done); });
}

void PlayerWindow::runHandedCommandLine(const std::vector<std::string>& arguments,
                                        std::function<void(const HandOverAnswer&)> answer)
{
    // The user's own player stays when a handed-over recording is over.
    m_session->commandRun().start(arguments, std::move(answer));
}

void PlayerWindow::endUnattended(RunOutcome outcome)
{
    // Stored before the close is asked for, so that the code is there when the window goes.
    m_exitCode = exitCodeOf(outcome);
    sessionEnding();
    // After the step that decided it: the window may still be in its first showing.
    QTimer::singleShot(0, this, [this] { close(); });
}

// With the link ticked, a click makes Qt untick the item, the first line ticks it again, and the
// coupling starts from the mark as it was before the click. Without that step the two flips would
// cancel each other out. setChecked does not emit triggered, so this does not call itself.
void PlayerWindow::toggleRecorderLink()
{
    // The checkable item has flipped its own mark already; the coupling flips it itself.
    m_linkToRecorder->setChecked(!m_linkToRecorder->isChecked());
    coupling().toggleRecorderLink();
}

void PlayerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Change events also come while there is no coupling: setting the font or the title in the
    // constructor causes some before createCoupling has run.
    if (!m_session->coupled())
        return;
    // The event is sent when the window loses activation as well as when it gains it;
    // isActiveWindow picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        coupling().activated();
    } else if (event->type() == QEvent::WindowStateChange) {
        // Other state changes come as the same event, so old and new state are compared. From
        // normal to maximised both are false and nothing is reported; from minimised to maximised
        // counts as restored.
        const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
        const bool is = isMinimized();
        if (is && !was)
            coupling().minimising();
        else if (was && !is)
            coupling().restored();
    }
}
