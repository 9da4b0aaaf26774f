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
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

QMenu* addsubmenu(QMenu* menu, const char* name, const char* text)
{
    QMenu* submenu = menu->addMenu(QString::fromLatin1(text));
    submenu->setObjectName(QString::fromLatin1(name));
    submenu->menuAction()->setObjectName(QString::fromLatin1(name));
    return submenu;
}
}

namespace {
std::unique_ptr<PlayerSession> makesession(const TPlayerParts& parts)
{
    PlayerPlaces places;
    places.programFolder = programFolder();
    places.portable = isRemovableDrive(places.programFolder);
    places.userDataFolder = dataHomeFolder();
    return std::make_unique<PlayerSession>(PlayerSessionPorts{*parts.settings, *parts.files, *parts.folders},
                                           std::move(places));
}

TPlayerParts withshell(TPlayerParts parts, TShellParts shell)
{
    parts.shell = std::move(shell);
    return parts;
}
}

TForm1::TForm1(TPlayerParts parts, TShellParts shell, QWidget* parent)
    : TForm1(withshell(std::move(parts), std::move(shell)), parent)
{}

// Fparts is declared before Fshell, so the shell is taken from the parts already in place.
TForm1::TForm1(TPlayerParts parts, QWidget* parent)
    : QMainWindow(parent), Fparts(std::move(parts)), m_session(makesession(Fparts)), Ftable(m_session->stations()),
      Flist(m_session->list()), Fshell(std::move(Fparts.shell))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarnby's Duririva RO raz Evere Player"));
    createcontrols();
    createmenus();
    createpopupmenu();
    createcore();
    createcoupling();
    Fonscreen = new TFirstExposure(
        *this, [this] { windowonscreen(); }, latestonscreenms);
    connect(this, &TForm1::firstshown, Fonscreen, &TFirstExposure::shown);
    // The window sees every key before its controls.
    qApp->installEventFilter(this);
    FormCreate();
}

TForm1::~TForm1()
{
    // The desktop no longer reaches a player that is going.
    Fdesktopservice.reset();
    if (Fdesktopmedia)
        core().removeListener(*Fdesktopmedia);
    Fdesktopmedia.reset();
    if (m_logoFollower)
        core().removeListener(*m_logoFollower);
    m_volumeControl.reset();
    FormDestroy();
    // The session's coupling with its command runs goes first, then playback, whose engines draw
    // into the video panel until they are gone; both refer to the window's parts.
    m_session->endCoupling();
    m_session->endPlayback();
}

void TForm1::createcontrols()
{
    Fclient = named(new QWidget(this), "client");
    setCentralWidget(Fclient);
    Fclient->installEventFilter(this);

    // The controls were sized for an 8-point font.
    QFont formfont = font();
    formfont.setPointSize(8);
    setFont(formfont);
    Flayout = designedLayout(fontMetrics().height());
    // The window manager's frame is not ours: the window's outer size is its size with the menu.
    resize(smallestOuterWidth, designedClientHeight);
    setMinimumSize(smallestOuterWidth, smallestOuterHeight);

    GroupBox1 = named(new QGroupBox(Fclient), "GroupBox1");
    radrb = named(new QRadioButton(QStringLiteral("Radio"), GroupBox1), "radrb");
    place(radrb, radioButtonBounds);
    radrb->setChecked(true);
    tvrb = named(new QRadioButton(QStringLiteral("TV"), GroupBox1), "tvrb");
    place(tvrb, tvButtonBounds);
    connect(radrb, &QRadioButton::clicked, this, &TForm1::tvrbClick);
    connect(tvrb, &QRadioButton::clicked, this, &TForm1::tvrbClick);

    statuslabel = named(new ElidedLabel(Fclient), "statuslabel");

    lb = named(new QListWidget(Fclient), "lb");
    lb->setSelectionMode(QAbstractItemView::SingleSelection);
    lb->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    lb->setUniformItemSizes(true);
    lb->setSortingEnabled(false);  // the rows come in list order from the station list
    Flbdelegate = new TListItemDelegate(lb);
    lb->setItemDelegate(Flbdelegate);
    lb->viewport()->installEventFilter(this);
    connect(lb, &QListWidget::itemDoubleClicked, this, &TForm1::lbDblClick);
    createfindoffer();

    bandwidthcombo = named(new QComboBox(Fclient), "bandwidthcombo");
    bandwidthcombo->addItems(
        {QStringLiteral("All bandwidth"), QStringLiteral("Broadband"), QStringLiteral("Dial-up modem")});
    connect(bandwidthcombo, &QComboBox::activated, this, &TForm1::bandwidthcomboChange);

    favonlycb = named(new QCheckBox(QStringLiteral("Favorites only"), Fclient), "favonlycb");
    connect(favonlycb, &QCheckBox::clicked, this, &TForm1::favonlycbClick);

    addbutton = named(new QPushButton(QStringLiteral("&New"), Fclient), "addbutton");
    connect(addbutton, &QPushButton::clicked, this, &TForm1::addbuttonClick);
    editbutton = named(new QPushButton(QStringLiteral("&Edit"), Fclient), "editbutton");
    connect(editbutton, &QPushButton::clicked, this, &TForm1::editbuttonClick);
    deletebutton = named(new QPushButton(QStringLiteral("&Delete"), Fclient), "deletebutton");
    connect(deletebutton, &QPushButton::clicked, this, &TForm1::deletebuttonClick);
    playbutton = named(new QPushButton(QStringLiteral("&Play"), Fclient), "playbutton");
    playbutton->setToolTip(QStringLiteral("Play selected station"));
    connect(playbutton, &QPushButton::clicked, this, &TForm1::playbuttonClick);
    for (QPushButton* button : {addbutton, editbutton, deletebutton, playbutton})
        button->setAutoDefault(false);
    createplaybackcontrols();

    wacontrolbox = named(new QGroupBox(QStringLiteral("Music player control"), Fclient), "wacontrolbox");
    createwinampcontrols();
    Panel1 = named(new QFrame(Fclient), "Panel1");
    Panel1->setFrameShape(QFrame::NoFrame);
    // Each engine that draws video draws into a surface of its own that fills the panel.
    auto* surfaces = new QGridLayout(Panel1);
    surfaces->setContentsMargins(0, 0, 0, 0);
    createIdlePanel();
    surfaces->addWidget(m_idlePanel, 0, 0);
    for (const EngineRow& engine : engineTable()) {
        if (!engine.capabilities.drawsVideo)
            continue;
        const std::string name(engine.name);
        QWidget* surface = named(new QWidget(Panel1), (name + "surface").c_str());
        surfaces->addWidget(surface, 0, 0);
        m_surfaces.emplace(name, surface);
    }
    // The box sits inside the panel's area and shows in front of it.
    wacontrolbox->raise();

    addlabel = named(new QLabel(QStringLiteral("Brought to you by \"Glasswipe Vault\""), Fclient), "addlabel");
    addlabel->setAlignment(Qt::AlignCenter);
    QFont linkfont(QStringLiteral("Times New Roman"));
    linkfont.setPixelSize(10);
    addlabel->setFont(linkfont);
    addlabel->setCursor(Qt::PointingHandCursor);
    addlabel->installEventFilter(this);

    sStatusBar1 = named(new QStatusBar(this), "sStatusBar1");
    sStatusBar1->setFixedHeight(Flayout.statusBarHeight);
    setStatusBar(sStatusBar1);
    // A field of its own, so the download progress in the bar never hides the title.
    titlelabel = named(new QLabel(sStatusBar1), "titlelabel");
    titlelabel->setTextFormat(Qt::PlainText);
    titlelabel->setMaximumWidth(titlelabelwidth);
    sStatusBar1->addPermanentWidget(titlelabel);

    place(GroupBox1, Flayout.kindBox);
    placelayout();
    statuslabel->move(Flayout.statusLine.left, Flayout.statusLine.top);
    statuslabel->resize(0, Flayout.statusLine.height);
}

void TForm1::createmenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* file = named(bar->addMenu(QStringLiteral("&File")), "File1");
    connect(additem(file, "open", "&Open"), &QAction::triggered, this, &TForm1::openClick);
    file->addSeparator();
    connect(additem(file, "Import1", "&Import Playlist\u2026"), &QAction::triggered, this, &TForm1::Import1Click);
    connect(additem(file, "Export1", "&Export List\u2026"), &QAction::triggered, this, [this] { Export1Click(false); });
    connect(additem(file, "ExportStation1", "Export &Station\u2026"), &QAction::triggered, this,
            [this] { Export1Click(true); });
    connect(additem(file, "ExportStations1", "Export &All Stations\u2026"), &QAction::triggered, this,
            &TForm1::exportAllStationsClick);
    file->addSeparator();
    connect(additem(file, "quitt", "&Quit"), &QAction::triggered, this, &TForm1::quittClick);

    QMenu* edit = named(bar->addMenu(QStringLiteral("Edi&t")), "Edit1");
    m_undoAction = additem(edit, "Undo1", "&Undo", QKeySequence(QKeySequence::Undo));
    connect(m_undoAction, &QAction::triggered, this, &TForm1::undoLastChange);
    showUndoAction();
    edit->addSeparator();
    connect(additem(edit, "Mixer1", "Recording Mixer", QKeySequence(Qt::CTRL | Qt::Key_R)), &QAction::triggered, this,
            &TForm1::Mixer1Click);
    connect(additem(edit, "PlaybackMixer1", "Playback Mixer", QKeySequence(Qt::CTRL | Qt::Key_P)), &QAction::triggered,
            this, &TForm1::PlaybackMixer1Click);
    edit->addSeparator();
    connect(additem(edit, "Add1", "&Add", QKeySequence(Qt::CTRL | Qt::Key_A)), &QAction::triggered, this,
            &TForm1::addbuttonClick);
    connect(additem(edit, "Edit3", "&Edit", QKeySequence(Qt::CTRL | Qt::Key_E)), &QAction::triggered, this,
            &TForm1::editbuttonClick);
    connect(additem(edit, "Delete1", "&Delete"), &QAction::triggered, this, &TForm1::deletebuttonClick);
    edit->addSeparator();
    connect(additem(edit, "Play1", "&Play", QKeySequence(Qt::CTRL | Qt::Key_Y)), &QAction::triggered, this,
            &TForm1::playbuttonClick);
    connect(additem(edit, "stop", "&Stop", QKeySequence(Qt::CTRL | Qt::Key_S)), &QAction::triggered, this,
            &TForm1::stopClick);

    QMenu* config = named(bar->addMenu(QStringLiteral("&Config")), "Config1");
    linktorecorder = additem(config, "linktorecorder", "Link to recorder application");
    linktorecorder->setCheckable(true);
    linktorecorder->setChecked(true);
    connect(linktorecorder, &QAction::triggered, this, &TForm1::toggleRecorderLink);
    createTitleNoticeItem(*config);

    Stations1 = named(bar->addMenu(QStringLiteral("Stations")), "Stations1");
    connect(Stations1, &QMenu::aboutToShow, this, &TForm1::Stations1Click);
    QMenu* radio = addsubmenu(Stations1, "Radio1", "Radio");
    Bygenre1 = addsubmenu(radio, "Bygenre1", "By genre");
    Bycountry1 = addsubmenu(radio, "Bycountry1", "By country");
    QMenu* tv = addsubmenu(Stations1, "TV1", "TV");
    Bygenre2 = addsubmenu(tv, "Bygenre2", "By genre");
    Bycountry2 = addsubmenu(tv, "Bycountry2", "By country");
    Stations1->addSeparator();
    connect(additem(Stations1, "FindStations1", "Find Stations\u2026"), &QAction::triggered, this,
            &TForm1::FindStations1Click);
    connect(additem(Stations1, "UpdateStations1", "Update Stations"), &QAction::triggered, this,
            &TForm1::UpdateStations1Click);
    connect(additem(Stations1, "schedule", "Schedule\u2026"), &QAction::triggered, this, &TForm1::openSchedules);

    createPlaybackMenu(named(bar->addMenu(QStringLiteral("&Playback")), "playback"));

    QMenu* help = named(bar->addMenu(QStringLiteral("&Help")), "Help2");
    connect(additem(help, "Help1", "&Help"), &QAction::triggered, this, &TForm1::Help1Click);
    connect(additem(help, "FAQ1", "FAQ"), &QAction::triggered, this, &TForm1::FAQ1Click);
    help->addSeparator();
    connect(additem(help, "About1", "&About"), &QAction::triggered, this, &TForm1::About1Click);
}

void TForm1::createpopupmenu()
{
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    Play2 = additem(PopupMenu1, "Play2", "Play");
    connect(Play2, &QAction::triggered, this, &TForm1::playbuttonClick);
    playFirstEntryItem = additem(PopupMenu1, "playFirstEntryItem", "Play in the built-in player");
    connect(playFirstEntryItem, &QAction::triggered, this, &TForm1::playFirstEntryClick);
    PopupMenu1->addSeparator();
    Edit2 = additem(PopupMenu1, "Edit2", "Edit");
    connect(Edit2, &QAction::triggered, this, &TForm1::editbuttonClick);
    PopupMenu1->addSeparator();
    Favorite1 = additem(PopupMenu1, "Favorite1", "Favorite");
    Favorite1->setCheckable(true);
    // A checkable action flips its own tick before it reports the click.
    connect(Favorite1, &QAction::triggered, this, &TForm1::Favorite1Click);
    PopupMenu1->addSeparator();
    website1 = additem(PopupMenu1, "website1", "Go to website");
    connect(website1, &QAction::triggered, this, &TForm1::website1Click);
}

void TForm1::placelayout()
{
    place(lb, Flayout.stationList);
    place(bandwidthcombo, Flayout.bandwidthBox);
    place(favonlycb, Flayout.favoritesOnlyBox);
    place(addbutton, Flayout.addButton);
    place(editbutton, Flayout.editButton);
    place(deletebutton, Flayout.deleteButton);
    place(playbutton, Flayout.playButton);
    placeplaybackcontrols();
    place(wacontrolbox, Flayout.remotePlayerBox);
    place(Panel1, Flayout.videoPanel);
    place(addlabel, Flayout.sponsorLabel);
    updatefindoffer();
}

void TForm1::FormResize()
{
    Flayout.statusLine.height = statuslabel->height();
    resizeLayout(Flayout, Fclient->width(), Fclient->height() + sStatusBar1->height(), width());
    placelayout();
    // The status line may run to the window's edge; it grows with its text, not with the layout.
    statuslabel->resize(std::max(0, Fclient->width() - Flayout.statusLine.left), statuslabel->height());
    coupling().dockRecorderWindow();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (Ffirstshown)
        return;
    Ffirstshown = true;
    std::vector<std::string> arguments;
    for (qsizetype i = 1; i < Fcommandline.size(); ++i)
        arguments.push_back(Fcommandline[i].toStdString());
    const bool recordingRun = readPlayerCommandLine(arguments).recordMode;
    coupling().startup(Fshell.search, recordingRun);
    runcommandline(arguments, recordingRun);
    FormResize();
    emit firstshown();
    // Once the window manager has framed the window: its place, then what the load found.
    QTimer::singleShot(0, this, [this] {
        restoreplacement();
        cataloguenotices();
    });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            return handlekey(static_cast<QKeyEvent&>(*event), watched);
        break;
    }
    case QEvent::Resize:
        if (watched == Fclient)
            FormResize();
        break;
    case QEvent::MouseButtonPress:
        if (watched == lb->viewport()) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            if (mouse.button() != Qt::LeftButton)
                lbMouseDown(mouse.position().toPoint());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == addlabel && static_cast<QMouseEvent&>(*event).button() == Qt::LeftButton) {
            addlabelClick();
            return true;
        }
        if (watched == lb->viewport()) {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            if (mouse.button() != Qt::LeftButton)
                lbMouseUp(mouse.globalPosition().toPoint());
        }
        break;
    default: break;
    }
    return QMainWindow::eventFilter(watched, event);
}

// True when the key is consumed. A key passed on may come by again on its way to the parents;
// what is done for a passed key is harmless to repeat.
bool TForm1::handlekey(QKeyEvent& key, const QObject* receiver)
{
    if (key.key() == Qt::Key_S && key.modifiers().testFlag(Qt::AltModifier)) {
        stopClick();
        return true;
    }
    // On the station list, Enter plays the selected station as a double click does, and Delete
    // deletes it as the Delete button does.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (receiver == lb && plain) {
        switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: lbDblClick(); return true;
        case Qt::Key_Delete: deletebuttonClick(); return true;
        default: break;
        }
    }
    if (playbackkey(key, receiver))
        return true;
    if (key.key() == Qt::Key_Escape)
        core().cancelDownload();  // also empties the status bar
    return false;
}

void TForm1::bringtofront()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TForm1::quittClick()
{
    close();
}

void TForm1::createcoupling()
{
    Fcouplingwindow = std::make_unique<TFormCouplingWindow>(*this, Fshell.notify);
    m_session->startCoupling({*Fcouplingwindow, *Fcouplingwindow, *Fcouplingwindow, *Fshell.link, *Fshell.launcher,
                              *Fshell.recorderChannel, Fshell.nameFolding, Fshell.startupTimer});
}

void TForm1::runcommandline(const std::vector<std::string>& arguments, bool recordingRun)
{
    if (arguments.empty())
        return;
    // A scheduled recording is what this run of the player is for: it ends when the recording is
    // over, or at once with the reason when the recording cannot be made.
    m_session->commandRun().start(
        arguments,
        [this, recordingRun](const HandOverAnswer& answer) {
            if (recordingRun && answer.outcome != RunOutcome::done)
                endunattended(answer.outcome);
        },
        [this] { endunattended(RunOutcome::done); });
}

void TForm1::runhandedcommandline(const std::vector<std::string>& arguments,
                                  std::function<void(const HandOverAnswer&)> answer)
{
    // The user's own player stays when a handed-over recording is over.
    m_session->commandRun().start(arguments, std::move(answer));
}

void TForm1::endunattended(RunOutcome outcome)
{
    m_exitcode = exitCodeOf(outcome);
    sessionending();
    // After the step that decided it: the window may still be in its first showing.
    QTimer::singleShot(0, this, [this] { close(); });
}

void TForm1::toggleRecorderLink()
{
    // The checkable item has flipped its own mark already; the coupling flips it itself.
    linktorecorder->setChecked(!linktorecorder->isChecked());
    coupling().toggleRecorderLink();
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (!m_session->coupled())
        return;
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        coupling().activated();
    } else if (event->type() == QEvent::WindowStateChange) {
        const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState().testFlag(Qt::WindowMinimized);
        const bool is = isMinimized();
        if (is && !was)
            coupling().minimising();
        else if (was && !is)
            coupling().restored();
    }
}
