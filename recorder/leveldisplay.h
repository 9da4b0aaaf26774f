#pragma once
#include <QPointer>
#include <QProgressBar>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "audiokit/deaudiocontrolsource.h"
#include "audiokit/deaudioio.h"
#include "audiokit/widgets/deoscilloscope.h"

// The recorder's input level display: two vertical bars that follow the left and right peaks of
// the chosen recording source (the default source until one is chosen), through the kit's wave
// input that the program installed. Drawn on the owner window at the right of its client area; the control itself draws
// nothing. The bars show only while the input is open. An input that cannot be opened (no sound
// server, or the source is gone) or that stops delivering sound is opened again every second, so
// the bars come back with the server or the source. Bars of an input that has gone quiet (no
// sound delivered) drop to zero.
class LevelDisplay final : public TdeOscilloscope {
public:
    // The device function gives the wave input's device number for a source name; without one
    // the input opens the default device.
    explicit LevelDisplay(QWidget* owner, std::function<int(const std::string& source)> deviceForSource = {});
    ~LevelDisplay() override;

    void closeaudioin();
    void reopenaudioin();
    // Allowed only while the input is closed.
    void changedevicenumber(int num);
    // The input follows the source that this names (its sound server name; empty: the default
    // source), asked at every opening; it moves there now.
    void followsource(std::function<std::string()> sourcename);
    // The source named may have changed: the input moves there now.
    void sourcechanged();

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
    // Opens the input if it is closed, or again if it stopped delivering; shows the bars as it is.
    void keepinputopen();
    void tryopen();
    void showbars();
    void zerobars();

    QPointer<QProgressBar> Fleftlevelbar;  // on the owner window, but owned by the display
    QPointer<QProgressBar> Frightlevelbar;
    std::unique_ptr<TdeAudioIn> Faudioin;
    std::unique_ptr<TdeAudioControlSource> Fcontrolsource;
    std::function<std::string()> Fsourcename;
    std::function<int(const std::string& source)> m_deviceForSource;
    QTimer* Fwatchdog = nullptr;
    QElapsedTimer Flastsound;
};

// The display's hint, two lines.
extern const QString leveldisplayhint;
