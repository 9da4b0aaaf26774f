// Playback's commands, the station menus, the catalogue update and the "Music player control" box.
#include "player/ui/mainform.h"

#include "common/text.h"
#include "player/catalogue/stationmenus.h"
#include "player/shell/layout.h"
#include "player/ui/boundsrect.h"
#include "player/ui/elidedlabel.h"
#include "player/ui/volumecontrol.h"

#include <QAction>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QTimer>

namespace {
// Passes playback commands from buttons, keys and menus to the core, and builds the menus of
// stations by genre and country. The list's play commands turn the selected row into a station
// index and do nothing without a selection; the station menus carry the index in their items.
// Those menus are thrown away and rebuilt from the table whenever stationsMenuOpens() runs, so
// they need not follow changes to the stations. The remote box has buttons, a volume and a
// one-second tick of its own, apart from the player's Stop button and slider.
constexpr int watimeinterval = 1000;

// A caption shown as it is: an ampersand in a station's name is no shortcut mark.
QString menucaption(const std::string& text)
{
    // "R&B" becomes "R&&B", which Qt shows as "R&B"; a single ampersand would vanish and make B
    // the shortcut.
    return QString::fromStdString(text).replace(u'&', QStringLiteral("&&"));
}
}

void PlayerWindow::createRemotePlayerControls()
{
    m_remotePlayButton = new QPushButton(QStringLiteral("&Play"), m_remoteBox);
    m_remotePlayButton->setObjectName(QStringLiteral("remotePlayButton"));
    m_remotePlayButton->setGeometry(boundsrect(remotePlayButtonBounds));
    connect(m_remotePlayButton, &QPushButton::clicked, this, &PlayerWindow::remotePlayClick);

    m_remoteStopButton = new QPushButton(QStringLiteral("Stop"), m_remoteBox);
    m_remoteStopButton->setObjectName(QStringLiteral("remoteStopButton"));
    m_remoteStopButton->setGeometry(boundsrect(remoteStopButtonBounds));
    connect(m_remoteStopButton, &QPushButton::clicked, this, &PlayerWindow::remoteStopClick);
    for (QPushButton* button : {m_remotePlayButton, m_remoteStopButton})
        button->setAutoDefault(false);

    m_remoteVolume = new QSlider(Qt::Horizontal, m_remoteBox);
    m_remoteVolume->setObjectName(QStringLiteral("remoteVolume"));
    m_remoteVolume->setGeometry(boundsrect(volumeSliderBounds));
    m_remoteVolume->setRange(0, 255);
    // Set before the signal is connected below, so the starting value does not call
    // remoteVolumeChange().
    m_remoteVolume->setValue(255);
    m_remoteVolume->setTickPosition(QSlider::NoTicks);
    m_remoteVolume->setToolTip(QStringLiteral("Music player volume"));
    connect(m_remoteVolume, &QSlider::valueChanged, this, &PlayerWindow::remoteVolumeChange);

    m_remoteVolumeLabel = new QLabel(QStringLiteral("Vol"), m_remoteBox);
    m_remoteVolumeLabel->setObjectName(QStringLiteral("remoteVolumeLabel"));
    m_remoteVolumeLabel->move(volumeLabelLeft, volumeLabelTop);
    m_remoteVolumeLabel->adjustSize();

    m_remoteTimeLabel = new ElidedLabel(m_remoteBox);
    m_remoteTimeLabel->setObjectName(QStringLiteral("remoteTimeLabel"));
    m_remoteTimeLabel->setGeometry(boundsrect(remoteTimeLabelBounds));
    QFont small = m_remoteTimeLabel->font();
    small.setPixelSize(9);
    m_remoteTimeLabel->setFont(small);

    // Only set up here: showRemoteTime() is not called until the timer is started.
    m_remoteTimeTick = new QTimer(this);
    m_remoteTimeTick->setObjectName(QStringLiteral("remoteTimeTick"));
    m_remoteTimeTick->setInterval(watimeinterval);
    connect(m_remoteTimeTick, &QTimer::timeout, this, &PlayerWindow::showRemoteTime);
}

void PlayerWindow::createPlaybackControls()
{
    m_stopButton = new QPushButton(QStringLiteral("S&top"), m_client);
    m_stopButton->setObjectName(QStringLiteral("stopButton"));
    m_stopButton->setToolTip(QStringLiteral("Stop playing"));
    m_stopButton->setAutoDefault(false);
    connect(m_stopButton, &QPushButton::clicked, this, &PlayerWindow::stopClick);
    m_volumeSlider = new QSlider(Qt::Horizontal, m_client);
    m_volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    m_volumeSlider->setAccessibleName(QStringLiteral("Volume"));
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setValue(100);
}

// Stop right of Play in the buttons' row; the volume under the video panel, clear of the buttons
// and the link below it.
void PlayerWindow::placePlaybackControls()
{
    const Bounds& play = m_layout.playButton;
    // Top and height come from Play, so the two buttons stay in line when the layout changes.
    m_stopButton->setGeometry(boundsrect({play.right() + 7, play.top, 50, play.height}));
    m_volumeSlider->setGeometry(boundsrect({m_layout.videoPanel.left + 50, m_layout.videoPanel.bottom() + 4, 150, 16}));
}

bool PlayerWindow::playbackKey(const QKeyEvent& key, const QObject* receiver)
{
    // Keys of the number pad carry KeypadModifier, which is masked out so that their plus and
    // minus count as plain. Shift, Ctrl and Alt still make the key somebody else's. The result
    // tells the caller whether the key was used.
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || !m_volumeControl)
        return false;
    switch (key.key()) {
    case Qt::Key_Space:
        // On the list and the window itself only: a button or a text field keeps its Space.
        if (receiver != m_stationList && receiver != this)
            return false;
        // Each phase other than stopped counts as playing here, so Space then stops.
        if (core().nowPlaying().phase == PlaybackPhase::stopped)
            playClick();
        else
            stopClick();
        return true;
    // On a US keyboard plus needs Shift, which the test for a plain key turns away; the same key
    // without Shift arrives as Key_Equal and is taken for plus.
    case Qt::Key_Plus:
    case Qt::Key_Equal: m_volumeControl->stepUp(); return true;
    case Qt::Key_Minus: m_volumeControl->stepDown(); return true;
    default: return false;
    }
}

void PlayerWindow::playClick()
{
    const int row = selectedRow();
    if (row >= 0)
        core().playStation(stationIndex(row));
}

void PlayerWindow::stopClick()
{
    core().stopPlayback();
}

void PlayerWindow::playFirstEntryClick()
{
    const int row = selectedRow();
    if (row >= 0)
        core().playFirstPlaylistEntry(stationIndex(row));
}

bool PlayerWindow::playTypedAddress(const std::string& text)
{
    // Playback stops before the text is looked at: a blank address also ends what plays, and the
    // result is then false.
    core().stopPlayback();
    const std::string address = trimmed(text);
    if (address.empty())
        return false;
    core().playAddress(address);
    return true;
}

void PlayerWindow::stationMenuClick(int index)
{
    core().playStation(index);
}

void PlayerWindow::stationsMenuOpens()
{
    // Removal comes first, as createStationsMenu() only appends; without it each opening would add
    // a second set of entries.
    removeStationMenus();
    createStationsMenu();
}

void PlayerWindow::removeStationMenus()
{
    // actions() returns a copy of the list, so a deleted group menu, which takes its own action
    // with it, does not upset the loop. For a plain station item menu() is null and the delete
    // does nothing. Deeper groups go with the menu they were added to, being its children.
    for (QMenu* submenu : {m_radioByGenre, m_radioByCountry, m_tvByGenre, m_tvByCountry}) {
        // The group menus are children of the submenu; clearing alone would keep them.
        for (QAction* action : submenu->actions())
            delete action->menu();
        // What is left by now are the station items directly in the submenu.
        submenu->clear();
    }
}

void PlayerWindow::createStationsMenu()
{
    const StationMenus menus = ::createStationMenus(m_table);
    // The pointers lead into menus, which must stay alive until the filling below is done.
    const std::pair<QMenu*, const StationMenuItem*> fills[] = {{m_radioByGenre, &menus.radioByGenre},
                                                               {m_tvByGenre, &menus.tvByGenre},
                                                               {m_radioByCountry, &menus.radioByCountry},
                                                               {m_tvByCountry, &menus.tvByCountry}};
    // Groups become menus of their own (a genre, or the letters of a long one), to any depth.
    const auto fill = [this](const auto& self, QMenu* menu, const StationMenuItem& model) -> void {
        // The lambda receives itself as self, since it cannot name itself in its own body. A group
        // calls it again with the new menu and the group's entries, which keeps the model's order
        // and nesting.
        for (const StationMenuItem& entry : model.items) {
            if (!entry.playsStation) {
                self(self, menu->addMenu(menucaption(entry.caption)), entry);
                continue;
            }
            QAction* item = menu->addAction(menucaption(entry.caption));
            item->setData(entry.tag);
            // Copied out for the click handler: the entry belongs to a model that is gone when
            // this function returns, long before a click.
            const int index = entry.tag;
            connect(item, &QAction::triggered, this, [this, index] { stationMenuClick(index); });
        }
    };
    for (const auto& [submenu, model] : fills)
        fill(fill, submenu, *model);
}

void PlayerWindow::updateStationsClick()
{
    // The address is made from the settings at the click, so a server changed since the last
    // update is the one asked.
    m_session->playback().update().update(updateurl(m_playbackSettings.updateServer));
}

void PlayerWindow::remotePlayClick()
{
    core().remotePlayClick();
}

void PlayerWindow::remoteStopClick()
{
    core().remoteStopClick();
}

void PlayerWindow::remoteVolumeChange()
{
    // Moved by program during the start-up, before the core exists, the slider means nothing yet.
    if (m_session->playing())
        core().remoteVolumeMoved(m_remoteVolume->value());
}

void PlayerWindow::showRemoteTime()
{
    core().remoteTimeTick();
}
