#pragma once
#include "player/playback/nowplaying.h"

#include <QObject>

class PlayerCore;
class QSlider;

// The window's volume slider on the core's one volume, both ways: moved by the user it sets the
// core's volume; any other change of the core's volume (the desktop's controls, a ramp, another
// engine) moves it. 0 to 100 percent of full amplitude.
class VolumeControl final : public QObject, public INowPlayingListener {
    Q_OBJECT
public:
    // Listens to the core while it lives; the core and the slider must outlive it.
    VolumeControl(PlayerCore& core, QSlider& slider);
    ~VolumeControl() override;
    VolumeControl(const VolumeControl&) = delete;
    VolumeControl& operator=(const VolumeControl&) = delete;

    // The volume a step up or down (the keys + and -).
    void stepUp();
    void stepDown();

    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;

private:
    void showVolume(int percent);

    PlayerCore& m_core;
    QSlider& m_slider;
};
