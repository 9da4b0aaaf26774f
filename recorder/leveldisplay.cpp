#include "recorder/leveldisplay.h"

#include <QProgressBar>

#include <algorithm>
#include <cstdint>

#include "audiokit/deoscilloscopegeometry.h"

const QString leveldisplayhint =
    QStringLiteral("Volume level of the recording input\n(the device chosen with \"Input\")");

namespace {
// The slowest real source delivers in bursts two seconds apart; longer silence from the input
// means its stream or the server has gone.
constexpr qint64 stalledms = 4000;
// An input that has said nothing for this long shows no level: the bars drop to zero rather than
// hold the last peak while the source is gone.
constexpr qint64 silentms = 500;

QProgressBar* makelevelbar(QWidget* owner)
{
    auto* bar = new QProgressBar(owner);  // the display deletes it with itself
    bar->setOrientation(Qt::Vertical);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->show();
    return bar;
}
}  // namespace

LevelDisplay::LevelDisplay(QWidget* owner, std::function<int(const std::string& source)> deviceForSource)
    : TdeOscilloscope(owner), m_deviceForSource(std::move(deviceForSource))
{
    Fleftlevelbar = makelevelbar(owner);
    Frightlevelbar = makelevelbar(owner);
    Fleftlevelbar->setObjectName(QStringLiteral("leftlevelbar"));
    Frightlevelbar->setObjectName(QStringLiteral("rightlevelbar"));
    try {
        Faudioin = std::make_unique<TdeAudioIn>();
        Faudioin->AutoOpen = false;
        Fcontrolsource = std::make_unique<TdeAudioControlSource>();
        // The control source's own format, which the capture delivers as it is: no conversion
        // anywhere on the way to the bars.
        Faudioin->SetFormat(pcmformat(48000, 16, 2));
        // A buffer a tenth of a second long: the bars move ten times a second, as often as the
        // sound server delivers, and no more often.
        const TdeWaveFormat& format = Faudioin->Format();
        Faudioin->SetBufferSize(std::max<std::uint32_t>(format.SamplesPerSec() / 10 * format.BlockAlign(), 1));
        Fcontrolsource->SetAudioSource(Faudioin.get());
    } catch (...) {
        delete Fleftlevelbar;
        delete Frightlevelbar;
        throw;
    }
    tryopen();
    Fwatchdog = new QTimer(this);
    Fwatchdog->setInterval(1000);
    connect(Fwatchdog, &QTimer::timeout, this, &LevelDisplay::keepinputopen);
    Fwatchdog->start();
    SetAudioControlSource(Fcontrolsource.get());
    SetNumberOfPoints(100);
    SetTransparent(false);

    // Its place on the window: 28 by 71, 14 pixels from the right edge, 82 from the top.
    setToolTip(leveldisplayhint);
    resize(28, 71);
    move(owner->width() - width() - 14, 82);
    Resize();
}

LevelDisplay::~LevelDisplay()
{
    Destroying();
    try {
        closeaudioin();
    } catch (const std::exception&) {
        // the display goes anyway
    }
    delete Fleftlevelbar;
    delete Frightlevelbar;
}

void LevelDisplay::closeaudioin()
{
    Faudioin->Close();
    showbars();
}

void LevelDisplay::reopenaudioin()
{
    Faudioin->Open();
    Flastsound.start();
    showbars();
}

void LevelDisplay::followsource(std::function<std::string()> sourcename)
{
    Fsourcename = std::move(sourcename);
    sourcechanged();
}

void LevelDisplay::sourcechanged()
{
    try {
        if (Faudioin->Active())
            closeaudioin();
    } catch (const std::exception&) {
        return;  // still busy; the watchdog moves it later
    }
    tryopen();
}

void LevelDisplay::tryopen()
{
    try {
        if (Fsourcename)
            changedevicenumber(m_deviceForSource ? m_deviceForSource(Fsourcename()) : WAVE_MAPPER);
        reopenaudioin();
    } catch (const std::exception&) {
        // no server or no such source yet: the watchdog tries again
    }
    showbars();
}

void LevelDisplay::keepinputopen()
{
    if (!Flastsound.isValid() || Flastsound.elapsed() > silentms)
        zerobars();
    if (Faudioin->Active() && Flastsound.isValid() && Flastsound.elapsed() > stalledms) {
        try {
            closeaudioin();
        } catch (const std::exception&) {
            return;  // still busy; the next tick tries again
        }
    }
    if (!Faudioin->Active())
        tryopen();
}

void LevelDisplay::zerobars()
{
    for (QProgressBar* bar : {Fleftlevelbar.data(), Frightlevelbar.data()})
        if (bar)
            bar->setValue(0);
}

void LevelDisplay::showbars()
{
    const bool open = Faudioin && Faudioin->Active();
    if (!open)
        zerobars();
    for (QProgressBar* bar : {Fleftlevelbar.data(), Frightlevelbar.data()})
        if (bar)
            bar->setVisible(open);
}

void LevelDisplay::changedevicenumber(int num)
{
    Faudioin->SetDeviceNumber(num);
}

void LevelDisplay::Resize()
{
    if (!Fleftlevelbar || !Frightlevelbar)
        return;
    Fleftlevelbar->setGeometry(x(), y(), width() / 2, height());
    Frightlevelbar->setGeometry(Fleftlevelbar->x() + Fleftlevelbar->width() + 1, Fleftlevelbar->y(),
                                Fleftlevelbar->width(), Fleftlevelbar->height());
    for (QProgressBar* bar : {Fleftlevelbar.data(), Frightlevelbar.data()})
        bar->setToolTip(toolTip());
}

void LevelDisplay::resizeEvent(QResizeEvent* event)
{
    TdeOscilloscope::resizeEvent(event);
    Resize();
}

void LevelDisplay::moveEvent(QMoveEvent* event)
{
    TdeOscilloscope::moveEvent(event);
    Resize();
}

void LevelDisplay::movebars()
{
    if (!Faudioin || !Faudioin->Active() || !Fleftlevelbar || !Frightlevelbar)
        return;
    Fleftlevelbar->setValue(levelbarposition(Fcontrolsource->AudioPeakLeft()));
    Frightlevelbar->setValue(levelbarposition(Fcontrolsource->AudioPeakRight()));
}

// Nothing is drawn on the control itself. The bars are moved by each announced buffer instead:
// they sit over the control, which may then never be painted, and a bar moved from inside a
// paint would repaint itself recursively.
void LevelDisplay::Paint(QPainter&) {}

// The control itself draws nothing, so a buffer does not repaint it (as the kit's control would):
// only the bars move.
void LevelDisplay::AudioAvailable(IdeAudioSubject&, const void*, std::int32_t)
{
    Flastsound.start();
    movebars();
}
