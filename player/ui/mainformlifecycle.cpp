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

void PlayerWindow::setUpWindow()
{
    useSegoeUi(*this);
    // Restoring the recorder with the player, and the wake-up by a second copy (main connects it to
    // bringtofront), need no handler in front of the window's own.

    // The catalogue update's download buffer is the update's own (createCore).

    m_listDelegate->setitemheight(listItemHeight);
    m_stationList->setFont(font());
    m_statusLabel->setFont(font());
    paintProgramBackground(*this);
    QPalette black = m_videoPanel->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_videoPanel->setPalette(black);
    m_videoPanel->setAutoFillBackground(true);

    detectRemotePlayer();

    setapplicationtitle(QStringLiteral("Tarnby's Duririva RO raz Evere"));

    m_bandwidthCombo->setCurrentIndex(0);
    m_favoritesOnly->setChecked(false);

    resize(width(), startHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const Point origin = centredOrigin(area.width(), area.height(), width(), height());
        placeFrame({area.left() + origin.x, area.top() + origin.y});
    }

    PlayerSettings settings;
    settings.linkToRecorder = m_linkToRecorder->isChecked();
    settings.notifyTitles = m_notifyTitlesItem->isChecked();
    settings.showRadio = m_radioChoice->isChecked();
    settings.favoritesOnly = m_favoritesOnly->isChecked();
    settings.bandwidth = m_bandwidthCombo->currentIndex();
    applySettings(m_session->readSettings(settings));

    startEngines();

    m_statusLabel->clear();

    loadCatalogue();
    fillList();

    restoreListPosition();

    m_listDelegate->sethorizontalextent(listHorizontalExtent);
    m_stationList->doItemsLayout();
}

void PlayerWindow::shutDown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    qApp->removeEventFilter(this);

    closeEngines();

    if (!m_session->catalogueSettled())
        saveCatalogueUnattended();

    m_session->writeSettings(currentSettings());

    endRecorderOnExit();
}

void PlayerWindow::createCore()
{
    m_playbackSettings = m_session->readPlaybackSettings();
    m_displays =
        new WindowDisplays({this, m_statusLabel, m_statusBar, m_videoPanel, m_remoteBox, m_remotePlayButton,
                            m_remoteStopButton, m_remoteVolume, m_remoteTimeLabel, m_titleLabel, m_stationList},
                           this);
    m_remoteTimer = std::make_unique<WindowTimer>(*m_remoteTimeTick);
    m_retryTimer = std::make_unique<QtDelayTimer>();
    m_rampTick = new QTimer(this);
    m_rampTick->setObjectName(QStringLiteral("rampTick"));
    m_rampTick->setInterval(rampTickMilliseconds);
    m_rampTimer = std::make_unique<WindowTimer>(*m_rampTick);
    m_sleepWait = std::make_unique<QtDelayTimer>();
    // Each engine that draws video draws into its own surface, which shows until the engine
    // decides; a missing engine's surface never shows.
    EngineMaker makeEngine = [this](std::string_view engine) -> std::unique_ptr<IPlaybackEngine> {
        const auto found = m_surfaces.find(engine);
        QWidget* surface = found == m_surfaces.end() ? nullptr : found->second;
        if (surface)
            surface->show();
        std::unique_ptr<IPlaybackEngine> made =
            m_parts.engine ? m_parts.engine(engine, surface, m_playbackSettings) : nullptr;
        if (!made && surface)
            surface->hide();
        return made;
    };
    m_session->startPlayback({*m_parts.http, *m_parts.clock, *m_displays, *m_displays, *m_displays, *m_displays,
                              *m_displays, *m_remoteTimer, *m_retryTimer, *m_rampTimer, *m_sleepWait,
                              std::move(makeEngine), m_parts.enginesaftershow, [this] { fillList(); }});
    connect(m_rampTick, &QTimer::timeout, this, [this] { m_session->playback().rampTick(); });
    // Nothing draws into the surfaces before their engines are in.
    if (m_parts.enginesaftershow)
        for (const auto& [name, surface] : m_surfaces)
            surface->hide();
    IWindowCommands& window = *this;
    m_desktopMedia = std::make_unique<TCoreDesktopMedia>(core(), m_list, window);
    core().addListener(*m_desktopMedia);
    listenToNowPlaying();
    m_volumeControl = std::make_unique<VolumeControl>(core(), *m_volumeSlider);
    // Something to play is the engines' first use: they load at once, not waiting for the screen.
    core().onWaiting = [this] { QTimer::singleShot(0, this, [this] { loadEngines(); }); };
}

void PlayerWindow::quitprogram()
{
    close();
}

void PlayerWindow::windowOnScreen()
{
    setButtonIcons();
    // The desktop learns of the player once its window is there (and never holds up the first
    // paint).
    if (m_parts.desktopservice && !m_desktopService)
        m_desktopService = m_parts.desktopservice(*m_desktopMedia);
    if (m_parts.enginesaftershow)
        loadEngines();
}

// The icons come from the desktop's icon theme, whose first look-up is slow: the buttons get them
// once the window is on the screen, drawn at once since the engines' loading follows.
void PlayerWindow::setButtonIcons()
{
    const std::pair<QPushButton*, QStyle::StandardPixmap> icons[] = {{m_playButton, QStyle::SP_MediaPlay},
                                                                     {m_remotePlayButton, QStyle::SP_MediaPlay},
                                                                     {m_remoteStopButton, QStyle::SP_MediaStop}};
    for (const auto& [button, icon] : icons) {
        button->setIcon(style()->standardIcon(icon));
        button->repaint();
    }
}

void PlayerWindow::detectRemotePlayer()
{
    core().detectRemotePlayer();
    availableEngines = core().availableEngines();
}

void PlayerWindow::startEngines()
{
    // Engines still to come are started when they are in.
    if (!core().enginesReady())
        return;
    core().startEngines(silencedNotices);
    availableEngines = core().availableEngines();
}

void PlayerWindow::loadEngines()
{
    if (m_destroyed || !m_session->playback().loadEngines())
        return;
    detectRemotePlayer();
    startEngines();
    core().playWaiting();
    emit enginesLoaded();
}

void PlayerWindow::closeEngines()
{
    // The engines are stopped first: a download still running must not play into them afterwards.
    m_session->shutdownPlayback();
}

void PlayerWindow::endRecorderOnExit()
{
    coupling().endRecorderOnExit();
}

void PlayerWindow::applySettings(const PlayerSettings& settings)
{
    silencedNotices = settings.silencedNotices;
    m_linkToRecorder->setChecked(settings.linkToRecorder);
    m_notifyTitlesItem->setChecked(settings.notifyTitles);
    if (m_titleNotice)
        m_titleNotice->setEnabled(settings.notifyTitles);
    (settings.showRadio ? m_radioChoice : m_tvChoice)->setChecked(true);
    m_favoritesOnly->setChecked(settings.favoritesOnly);
    m_bandwidthCombo->setCurrentIndex(settings.bandwidth);
    m_saveFolder = settings.saveFolder;
    m_listIndex = settings.selectedRow;
    m_listTopIndex = settings.topRow;
    if (settings.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // Each stored value takes effect at once, in the order read. Left and Top are the frame's,
    // as they were saved.
    if (settings.left)
        placeFrame({*settings.left, m_wantedFrame.y()});
    if (settings.top)
        placeFrame({m_wantedFrame.x(), *settings.top});
    if (settings.width)
        resize(*settings.width, height());
    if (settings.height)
        resize(width(), *settings.height);
}

PlayerSettings PlayerWindow::currentSettings() const
{
    PlayerSettings settings;
    settings.silencedNotices = silencedNotices;
    settings.linkToRecorder = m_linkToRecorder->isChecked();
    settings.notifyTitles = m_notifyTitlesItem->isChecked();
    settings.showRadio = m_radioChoice->isChecked();
    settings.favoritesOnly = m_favoritesOnly->isChecked();
    settings.bandwidth = m_bandwidthCombo->currentIndex();
    settings.saveFolder = m_saveFolder;
    settings.selectedRow = selectedRow();
    settings.topRow = topRow();
    settings.maximized = isMaximized();
    if (!settings.maximized) {
        settings.left = x();
        settings.top = y();
        settings.width = width();
        settings.height = height();
    }
    return settings;
}

void PlayerWindow::restoreListPosition()
{
    const int rows = m_stationList->count();
    if (rows == 0)
        return;
    selectRow(0);
    if (m_listIndex != -1 && m_listIndex < rows)
        selectRow(m_listIndex);
    if (m_listTopIndex != -1 && m_listTopIndex <= rows)
        setTopRow(m_listTopIndex);
}

int PlayerWindow::topRow() const
{
    // The list scrolls by whole rows, so the scroll position is the first visible row.
    return m_stationList->verticalScrollBar()->value();
}

void PlayerWindow::setTopRow(int row)
{
    m_stationList->doItemsLayout();
    m_stationList->verticalScrollBar()->setValue(row);
}
