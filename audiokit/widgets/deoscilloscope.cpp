/*
 * Draws the traces that the model computes from the observed control source. Each setter stores
 * its value and requests a repaint, and Paint then works everything out afresh from the source's
 * current samples, so no trace is kept between paints.
 */
#include "audiokit/widgets/deoscilloscope.h"

#include <QPainter>
#include <QPolygon>

#include <typeinfo>

TdeCustomOscilloscope::TdeCustomOscilloscope(QWidget* parent)
    : TdeAudioControl(parent), FPenLeft(QBrush(Qt::black), 1, Qt::SolidLine), FPenRight(FPenLeft)
{}

TdeCustomOscilloscope::~TdeCustomOscilloscope()
{
    Destroying();
}

TdeAudioControlSource* TdeCustomOscilloscope::AudioControlSource() const
{
    // ObserverImplementor has no const overload, hence the cast; nothing is changed through it.
    TdeComponent* source = const_cast<TdeCustomOscilloscope*>(this)->ObserverImplementor().AudioSource();
    if (source == nullptr)
        return nullptr;
    return &dynamic_cast<TdeAudioControlSource&>(*source);
}

void TdeCustomOscilloscope::SetLayout(TOscilloscopeLayout value)
{
    FModel.Layout = value;
    update();
}

void TdeCustomOscilloscope::SetOrientation(TOscilloscopeOrientation value)
{
    FModel.Orientation = value;
    update();
}

void TdeCustomOscilloscope::SetNumberOfPoints(int value)
{
    // If the model refuses the value it raises here, and no repaint is requested.
    FModel.SetNumberOfPoints(value);
    update();
}

void TdeCustomOscilloscope::SetPenLeft(const QPen& value)
{
    FPenLeft = value;
    update();
}

void TdeCustomOscilloscope::SetPenRight(const QPen& value)
{
    FPenRight = value;
    update();
}

void TdeCustomOscilloscope::Paint(QPainter& canvas)
{
    // The background goes first, or it would cover the traces.
    TdeAudioControl::Paint(canvas);
    const QRect client = rect();
    // Qt's rectangles end on their last pixel; the traces run to the edge as the kit's do.
    const TdeRect bounds{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
    for (const auto& trace : FModel.Traces(bounds, AudioControlSource()))
        DrawChannel(canvas, trace.Points, trace.Channel == TdeChannel::chLeft ? FPenLeft : FPenRight);
}

void TdeCustomOscilloscope::DrawChannel(QPainter& canvas, const std::vector<TdePoint>& trace, const QPen& pen)
{
    QPolygon line;
    line.reserve(static_cast<qsizetype>(trace.size()));
    for (const TdePoint& point : trace)
        line.append(QPoint(point.X, point.Y));
    canvas.setPen(pen);
    canvas.drawPolyline(line);
}
