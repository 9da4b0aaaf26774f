// The main window's creation and destruction steps, in their order.
#include "player/ui/mainform.h"

#include "player/shell/coupling.h"
#include "player/shell/layout.h"
#include "player/ui/delaytimer.h"
#include "player/ui/listdelegate.h"
#include "player/ui/volumecontrol.h"
#include "player/ui/messagebox.h"
#include "platform/qt/programbackground.h"
#include "platform/qt/systemroutines.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

void TForm1::FormCreate()
{
    if (prefersSegoeUi())
        useSegoeUi(*this);
    // Restoring the recorder with the player, and the wake-up by a second copy (main connects it to
    // bringtofront), need no handler in front of the window's own.

    // The catalogue update's download buffer is the update's own (createcore).

    Flbdelegate->setitemheight(listItemHeight);
    lb->setFont(font());
    statuslabel->setFont(font());
    paintProgramBackground(*this);
    QPalette black = Panel1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Panel1->setPalette(black);
    Panel1->setAutoFillBackground(true);

    detectRemotePlayer();

    setapplicationtitle(QStringLiteral("Tarnby's Duririva RO raz Evere"));

    bandwidthcombo->setCurrentIndex(0);
    favonlycb->setChecked(false);

    resize(width(), startHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const Point origin = centredOrigin(area.width(), area.height(), width(), height());
        placeframe({area.left() + origin.x, area.top() + origin.y});
    }

    PlayerSettings settings;
    settings.linkToRecorder = linktorecorder->isChecked();
    settings.notifyTitles = notifyTitlesItem->isChecked();
    settings.showRadio = radrb->isChecked();
    settings.favoritesOnly = favonlycb->isChecked();
    settings.bandwidth = bandwidthcombo->currentIndex();
    applysettings(m_session->readSettings(settings));

    startengines();

    statuslabel->clear();

    loadcatalogue();
    filllist();

    restorelistposition();

    Flbdelegate->sethorizontalextent(listHorizontalExtent);
    lb->doItemsLayout();
}

void TForm1::FormDestroy()
{
    if (Fdestroyed)
        return;
    Fdestroyed = true;
    qApp->removeEventFilter(this);

    closeengines();

    if (!m_session->catalogueSettled())
        savecatalogueunattended();

    m_session->writeSettings(currentsettings());

    endRecorderOnExit();
}

void TForm1::createcore()
{
    Fplaybacksettings = m_session->readPlaybackSettings();
    Fdisplays = new TWindowDisplays({this, statuslabel, sStatusBar1, Panel1, wacontrolbox, waplaybutton, wastopbutton,
                                     vol, watimelabel, titlelabel, lb},
                                    this);
    Fwatime = std::make_unique<TFormTimer>(*watime);
    m_retryTimer = std::make_unique<TQtDelayTimer>();
    m_rampTick = new QTimer(this);
    m_rampTick->setObjectName(QStringLiteral("rampTick"));
    m_rampTick->setInterval(rampTickMilliseconds);
    m_rampTimer = std::make_unique<TFormTimer>(*m_rampTick);
    m_sleepWait = std::make_unique<TQtDelayTimer>();
    // Each engine that draws video draws into its own surface, which shows until the engine
    // decides; a missing engine's surface never shows.
    EngineMaker makeEngine = [this](std::string_view engine) -> std::unique_ptr<IPlaybackEngine> {
        const auto found = m_surfaces.find(engine);
        QWidget* surface = found == m_surfaces.end() ? nullptr : found->second;
        if (surface)
            surface->show();
        std::unique_ptr<IPlaybackEngine> made =
            Fparts.engine ? Fparts.engine(engine, surface, Fplaybacksettings) : nullptr;
        if (!made && surface)
            surface->hide();
        return made;
    };
    m_session->startPlayback({*Fparts.http, *Fparts.clock, *Fdisplays, *Fdisplays, *Fdisplays, *Fdisplays, *Fdisplays,
                              *Fwatime, *m_retryTimer, *m_rampTimer, *m_sleepWait, std::move(makeEngine),
                              Fparts.enginesaftershow, [this] { filllist(); }});
    connect(m_rampTick, &QTimer::timeout, this, [this] { m_session->playback().rampTick(); });
    // Nothing draws into the surfaces before their engines are in.
    if (Fparts.enginesaftershow)
        for (const auto& [name, surface] : m_surfaces)
            surface->hide();
    IWindowCommands& window = *this;
    Fdesktopmedia = std::make_unique<TCoreDesktopMedia>(core(), Flist, window);
    core().addListener(*Fdesktopmedia);
    listenToNowPlaying();
    m_volumeControl = std::make_unique<VolumeControl>(core(), *volumeslider);
    // Something to play is the engines' first use: they load at once, not waiting for the screen.
    core().onWaiting = [this] { QTimer::singleShot(0, this, [this] { loadengines(); }); };
}

void TForm1::quitprogram()
{
    close();
}

void TForm1::windowonscreen()
{
    setbuttonicons();
    // The desktop learns of the player once its window is there (and never holds up the first
    // paint).
    if (Fparts.desktopservice && !Fdesktopservice)
        Fdesktopservice = Fparts.desktopservice(*Fdesktopmedia);
    if (Fparts.enginesaftershow)
        loadengines();
}

// The icons come from the desktop's icon theme, whose first look-up is slow: the buttons get them
// once the window is on the screen, drawn at once since the engines' loading follows.
void TForm1::setbuttonicons()
{
    const std::pair<QPushButton*, QStyle::StandardPixmap> icons[] = {{playbutton, QStyle::SP_MediaPlay},
                                                                     {waplaybutton, QStyle::SP_MediaPlay},
                                                                     {wastopbutton, QStyle::SP_MediaStop}};
    for (const auto& [button, icon] : icons) {
        button->setIcon(style()->standardIcon(icon));
        button->repaint();
    }
}

void TForm1::detectRemotePlayer()
{
    core().detectRemotePlayer();
    availableEngines = core().availableEngines();
}

void TForm1::startengines()
{
    // Engines still to come are started when they are in.
    if (!core().enginesReady())
        return;
    core().startEngines(silencedNotices);
    availableEngines = core().availableEngines();
}

void TForm1::loadengines()
{
    if (Fdestroyed || !m_session->playback().loadEngines())
        return;
    detectRemotePlayer();
    startengines();
    core().playWaiting();
    emit enginesloaded();
}

void TForm1::closeengines()
{
    // The engines are stopped first: a download still running must not play into them afterwards.
    m_session->shutdownPlayback();
}

void TForm1::endRecorderOnExit()
{
    coupling().endRecorderOnExit();
}

void TForm1::applysettings(const PlayerSettings& settings)
{
    silencedNotices = settings.silencedNotices;
    linktorecorder->setChecked(settings.linkToRecorder);
    notifyTitlesItem->setChecked(settings.notifyTitles);
    if (m_titleNotice)
        m_titleNotice->setEnabled(settings.notifyTitles);
    (settings.showRadio ? radrb : tvrb)->setChecked(true);
    favonlycb->setChecked(settings.favoritesOnly);
    bandwidthcombo->setCurrentIndex(settings.bandwidth);
    Fsavedir = settings.saveFolder;
    Flbindex = settings.selectedRow;
    Flbtopindex = settings.topRow;
    if (settings.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Each stored value takes effect at once, in the order read. Left and Top are the frame's,
    // as they were saved.
    if (settings.left)
        placeframe({*settings.left, Fwantedframe.y()});
    if (settings.top)
        placeframe({Fwantedframe.x(), *settings.top});
    if (settings.width)
        resize(*settings.width, height());
    if (settings.height)
        resize(width(), *settings.height);
}

PlayerSettings TForm1::currentsettings() const
{
    PlayerSettings settings;
    settings.silencedNotices = silencedNotices;
    settings.linkToRecorder = linktorecorder->isChecked();
    settings.notifyTitles = notifyTitlesItem->isChecked();
    settings.showRadio = radrb->isChecked();
    settings.favoritesOnly = favonlycb->isChecked();
    settings.bandwidth = bandwidthcombo->currentIndex();
    settings.saveFolder = Fsavedir;
    settings.selectedRow = selectedrow();
    settings.topRow = toprow();
    settings.maximized = isMaximized();
    if (!settings.maximized) {
        settings.left = x();
        settings.top = y();
        settings.width = width();
        settings.height = height();
    }
    return settings;
}

void TForm1::restorelistposition()
{
    const int rows = lb->count();
    if (rows == 0)
        return;
    selectrow(0);
    if (Flbindex != -1 && Flbindex < rows)
        selectrow(Flbindex);
    if (Flbtopindex != -1 && Flbtopindex <= rows)
        settoprow(Flbtopindex);
}

int TForm1::toprow() const
{
    // The list scrolls by whole rows, so the scroll position is the first visible row.
    return lb->verticalScrollBar()->value();
}

void TForm1::settoprow(int row)
{
    lb->doItemsLayout();
    lb->verticalScrollBar()->setValue(row);
}
