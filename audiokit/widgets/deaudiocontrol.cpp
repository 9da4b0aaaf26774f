/*
 * A widget that repaints when its audio subject reports new data. The observer made in the
 * constructor forwards each report to AudioAvailable, which only requests a repaint; Qt later
 * calls paintEvent, which opens a painter and passes it to the virtual Paint.
 */
#include "audiokit/widgets/deaudiocontrol.h"

#include <QPainter>

TdeAudioControl::TdeAudioControl(QWidget* parent)
    : QWidget(parent), FAudioObserverImplementor(std::make_unique<TdeAudioObserver>(this))
{
    FAudioObserverImplementor->OnAudioAvailable = [this](IdeAudioSubject& subject, const void* audiodata,
                                                         std::int32_t audiosize) {
        AudioAvailable(subject, audiodata, audiosize);
    };
    resize(80, 40);
}

TdeAudioControl::~TdeAudioControl()
{
    // The observer member still exists here, since members are destroyed after this body.
    Destroying();
}

void TdeAudioControl::SetTransparent(bool value)
{
    FTransparent = value;
    update();
}

QColor TdeAudioControl::Color() const
{
    // Setting an invalid colour therefore returns the control to its palette.
    return FColor.isValid() ? FColor : palette().color(QPalette::Window);
}

void TdeAudioControl::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TdeAudioControl::AudioAvailable(IdeAudioSubject&, const void*, std::int32_t)
{
    update();
}

void TdeAudioControl::Paint(QPainter& canvas)
{
    // A handler that sets handled replaces the default background, even on a control that is not
    // transparent.
    bool handled = false;
    if (OnPaintBackground)
        OnPaintBackground(this, handled);
    if (!handled && !FTransparent)
        PaintBackground(canvas);
}

void TdeAudioControl::PaintBackground(QPainter& canvas)
{
    canvas.fillRect(rect(), Color());
}

void TdeAudioControl::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    Paint(canvas);
}
