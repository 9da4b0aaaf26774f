#pragma once
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <memory>

#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/deaudioio.h"
#include "audiokit/widgets/deoscilloscope.h"

// The recorder's input level display: two vertical bars that follow the left and right peaks of
// the default recording source, through a wave input of its own that stays open for its life.
// Drawn on the owner window at the right of its client area; the control itself draws nothing.
// The constructor raises whatever the kit raises when the input cannot be opened (no recording
// source); the bars then never appear.
class tmyoscill final : public TdeOscilloscope {
public:
    explicit tmyoscill(QWidget* owner);
    ~tmyoscill() override;

    void closeaudioin();
    void reopenaudioin();
    // Allowed only while the input is closed.
    void changedevicenumber(int num);

    QProgressBar* leftlevelbar() const { return Fleftlevelbar; }
    QProgressBar* rightlevelbar() const { return Frightlevelbar; }
    TdeAudioIn& audioin() { return *Faudioin; }
    TdeAudioControlSource& controlsource() { return *Fcontrolsource; }

protected:
    void Paint(QPainter& canvas) override;
    void AudioAvailable(IdeAudioSubject& subject, const void* audiodata, std::int32_t audiodatasize) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void Resize();
    void movebars();

    QPointer<QProgressBar> Fleftlevelbar;  // on the owner window, but owned by the display
    QPointer<QProgressBar> Frightlevelbar;
    std::unique_ptr<TdeAudioIn> Faudioin;
    std::unique_ptr<TdeAudioControlSource> Fcontrolsource;
};

// The display's hint, two lines.
extern const QString leveldisplayhint;
