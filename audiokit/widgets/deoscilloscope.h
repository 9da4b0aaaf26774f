/*
 * Declares the oscilloscope widget, which adds a model and two pens to the observing control. The
 * model holds layout, orientation and point count; the pens stay here because they are Qt types
 * that the model does without.
 */
#pragma once
#include <QPen>

#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/deoscilloscopemodel.h"
#include "audiokit/widgets/deaudiocontrol.h"

// Draws a control source's left and right samples as traces of NumberOfPoints points.
class TdeCustomOscilloscope : public TdeAudioControl {
public:
    explicit TdeCustomOscilloscope(QWidget* parent = nullptr);
    ~TdeCustomOscilloscope() override;

    // The observed source, which must be a control source (another kind raises std::bad_cast).
    TdeAudioControlSource* AudioControlSource() const;
    // Takes any component; the kind is checked when AudioControlSource is called, which includes
    // every paint.
    void SetAudioControlSource(TdeComponent* value) { ObserverImplementor().SetAudioSource(value); }
    TOscilloscopeLayout Layout() const { return FModel.Layout; }
    void SetLayout(TOscilloscopeLayout value);
    TOscilloscopeOrientation Orientation() const { return FModel.Orientation; }
    void SetOrientation(TOscilloscopeOrientation value);
    int NumberOfPoints() const { return FModel.NumberOfPoints(); }
    void SetNumberOfPoints(int value);
    const QPen& PenLeft() const { return FPenLeft; }
    void SetPenLeft(const QPen& value);
    const QPen& PenRight() const { return FPenRight; }
    void SetPenRight(const QPen& value);

protected:
    void Paint(QPainter& canvas) override;
    // Called once for each trace, in drawing order, with that channel's pen; override it to change
    // how a trace looks.
    virtual void DrawChannel(QPainter& canvas, const std::vector<TdePoint>& trace, const QPen& pen);

private:
    TdeOscilloscopeModel FModel;
    QPen FPenLeft, FPenRight;
};

class TdeOscilloscope : public TdeCustomOscilloscope {
public:
    using TdeCustomOscilloscope::TdeCustomOscilloscope;
    // Calls Destroying before the base destructors make the same call.
    ~TdeOscilloscope() override { Destroying(); }
};
