#pragma once
#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

#include "audiokit/deaudiosubject.h"

class QPainter;

// A control that observes a control source and repaints whenever it announces new audio, with an
// optional background.
class TdeAudioControl : public QWidget, public TdeComponent {
public:
    using THandledEvent = std::function<void(TdeAudioControl* sender, bool& handled)>;

    explicit TdeAudioControl(QWidget* parent = nullptr);
    ~TdeAudioControl() override;

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool value);
    // The window colour of the parent unless set.
    QColor Color() const;
    void SetColor(const QColor& value);

    IdeAudioObserver* AsAudioObserver() override { return FAudioObserverImplementor.get(); }

    THandledEvent OnPaintBackground;

protected:
    virtual void AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize);
    virtual void Paint(QPainter& canvas);
    virtual void PaintBackground(QPainter& canvas);
    void paintEvent(QPaintEvent* event) override;
    TdeAudioObserver& ObserverImplementor() { return *FAudioObserverImplementor; }

private:
    std::unique_ptr<TdeAudioObserver> FAudioObserverImplementor;
    bool FTransparent = false;
    QColor FColor;  // invalid: the parent's colour
};
