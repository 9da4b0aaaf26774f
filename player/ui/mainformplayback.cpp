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
constexpr int watimeinterval = 1000;

// A caption shown as it is: an ampersand in a station's name is no shortcut mark.
QString menucaption(const std::string& text)
{
    return QString::fromStdString(text).replace(u'&', QStringLiteral("&&"));
}
}

void TForm1::createwinampcontrols()
{
    waplaybutton = new QPushButton(QStringLiteral("&Play"), wacontrolbox);
    waplaybutton->setObjectName(QStringLiteral("waplaybutton"));
    waplaybutton->setGeometry(boundsrect(remotePlayButtonBounds));
    connect(waplaybutton, &QPushButton::clicked, this, &TForm1::waplaybuttonClick);

    wastopbutton = new QPushButton(QStringLiteral("Stop"), wacontrolbox);
    wastopbutton->setObjectName(QStringLiteral("wastopbutton"));
    wastopbutton->setGeometry(boundsrect(remoteStopButtonBounds));
    connect(wastopbutton, &QPushButton::clicked, this, &TForm1::wastopbuttonClick);
    for (QPushButton* button : {waplaybutton, wastopbutton})
        button->setAutoDefault(false);

    vol = new QSlider(Qt::Horizontal, wacontrolbox);
    vol->setObjectName(QStringLiteral("vol"));
    vol->setGeometry(boundsrect(volumeSliderBounds));
    vol->setRange(0, 255);
    vol->setValue(255);
    vol->setTickPosition(QSlider::NoTicks);
    vol->setToolTip(QStringLiteral("Music player volume"));
    connect(vol, &QSlider::valueChanged, this, &TForm1::volChange);

    vollabel = new QLabel(QStringLiteral("Vol"), wacontrolbox);
    vollabel->setObjectName(QStringLiteral("Label1"));
    vollabel->move(volumeLabelLeft, volumeLabelTop);
    vollabel->adjustSize();

    watimelabel = new ElidedLabel(wacontrolbox);
    watimelabel->setObjectName(QStringLiteral("watimelabel"));
    watimelabel->setGeometry(boundsrect(remoteTimeLabelBounds));
    QFont small = watimelabel->font();
    small.setPixelSize(9);
    watimelabel->setFont(small);

    watime = new QTimer(this);
    watime->setObjectName(QStringLiteral("watime"));
    watime->setInterval(watimeinterval);
    connect(watime, &QTimer::timeout, this, &TForm1::watimeTimer);
}

void TForm1::createplaybackcontrols()
{
    stopbutton = new QPushButton(QStringLiteral("S&top"), Fclient);
    stopbutton->setObjectName(QStringLiteral("stopbutton"));
    stopbutton->setToolTip(QStringLiteral("Stop playing"));
    stopbutton->setAutoDefault(false);
    connect(stopbutton, &QPushButton::clicked, this, &TForm1::stopClick);
    volumeslider = new QSlider(Qt::Horizontal, Fclient);
    volumeslider->setObjectName(QStringLiteral("volumeslider"));
    volumeslider->setAccessibleName(QStringLiteral("Volume"));
    volumeslider->setRange(0, 100);
    volumeslider->setValue(100);
}

// Stop right of Play in the buttons' row; the volume under the video panel, clear of the buttons
// and the link below it.
void TForm1::placeplaybackcontrols()
{
    const Bounds& play = Flayout.playButton;
    stopbutton->setGeometry(boundsrect({play.right() + 7, play.top, 50, play.height}));
    volumeslider->setGeometry(boundsrect({Flayout.videoPanel.left + 50, Flayout.videoPanel.bottom() + 4, 150, 16}));
}

bool TForm1::playbackkey(const QKeyEvent& key, const QObject* receiver)
{
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!plain || !m_volumeControl)
        return false;
    switch (key.key()) {
    case Qt::Key_Space:
        // On the list and the window itself only: a button or a text field keeps its Space.
        if (receiver != lb && receiver != this)
            return false;
        if (core().nowPlaying().phase == PlaybackPhase::stopped)
            playbuttonClick();
        else
            stopClick();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: m_volumeControl->stepUp(); return true;
    case Qt::Key_Minus: m_volumeControl->stepDown(); return true;
    default: return false;
    }
}

void TForm1::playbuttonClick()
{
    const int row = selectedrow();
    if (row >= 0)
        core().playStation(getindex(row));
}

void TForm1::stopClick()
{
    core().stopPlayback();
}

void TForm1::playFirstEntryClick()
{
    const int row = selectedrow();
    if (row >= 0)
        core().playFirstPlaylistEntry(getindex(row));
}

bool TForm1::playtypedaddress(const std::string& text)
{
    core().stopPlayback();
    const std::string address = trimmed(text);
    if (address.empty())
        return false;
    core().playAddress(address);
    return true;
}

void TForm1::onstationmenuclick(int index)
{
    core().playStation(index);
}

void TForm1::Stations1Click()
{
    removestationmenus();
    createstationsmenu();
}

void TForm1::removestationmenus()
{
    for (QMenu* submenu : {Bygenre1, Bycountry1, Bygenre2, Bycountry2}) {
        // The group menus are children of the submenu; clearing alone would keep them.
        for (QAction* action : submenu->actions())
            delete action->menu();
        submenu->clear();
    }
}

void TForm1::createstationsmenu()
{
    const StationMenus menus = ::createStationMenus(Ftable);
    const std::pair<QMenu*, const StationMenuItem*> fills[] = {{Bygenre1, &menus.radioByGenre},
                                                               {Bygenre2, &menus.tvByGenre},
                                                               {Bycountry1, &menus.radioByCountry},
                                                               {Bycountry2, &menus.tvByCountry}};
    // Groups become menus of their own (a genre, or the letters of a long one), to any depth.
    const auto fill = [this](const auto& self, QMenu* menu, const StationMenuItem& model) -> void {
        for (const StationMenuItem& entry : model.items) {
            if (!entry.playsStation) {
                self(self, menu->addMenu(menucaption(entry.caption)), entry);
                continue;
            }
            QAction* item = menu->addAction(menucaption(entry.caption));
            item->setData(entry.tag);
            const int index = entry.tag;
            connect(item, &QAction::triggered, this, [this, index] { onstationmenuclick(index); });
        }
    };
    for (const auto& [submenu, model] : fills)
        fill(fill, submenu, *model);
}

void TForm1::UpdateStations1Click()
{
    m_session->playback().update().update(updateurl(Fplaybacksettings.updateServer));
}

void TForm1::waplaybuttonClick()
{
    core().remotePlayClick();
}

void TForm1::wastopbuttonClick()
{
    core().remoteStopClick();
}

void TForm1::volChange()
{
    // Moved by program during the start-up, before the core exists, the slider means nothing yet.
    if (m_session->playing())
        core().remoteVolumeMoved(vol->value());
}

void TForm1::watimeTimer()
{
    core().remoteTimeTick();
}
