#pragma once
#include "player/playback/playbackengine.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

struct mpv_handle;
struct mpv_event;

struct MpvOptions {
    // mpv's audio output ("null", "pulse", ...); empty leaves mpv's own choice.
    std::string audioOutput;
    // mpv's video output; empty chooses by the display: a GPU output with the plain X11 one as
    // fallback under X11, none where no X11 window can be handed to mpv.
    std::string videoOutput;
};

// libmpv drawing into a native child that fills a surface widget (the engine's own child of the
// video panel, filling it), which the engine shows while it is to be seen and a video track plays
// (without one, the panel beneath shows). Destroy the engine before the surface: mpv draws into
// its window until then. Volume in percent is linear amplitude, mapped to mpv's cubic volume;
// buffering has no percentage.
class MpvEngine : public QObject, public IPlaybackEngine {
    Q_OBJECT
public:
    // canvas: the child of the surface that mpv draws into, the engine's to delete; null when
    // mpv draws nothing.
    MpvEngine(mpv_handle* handle, QWidget* surface, QWidget* canvas);
    ~MpvEngine() override;

    EngineCapabilities capabilities() const override { return {.drawsVideo = true}; }
    void play(const std::string& address) override;
    void stop() override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    int volume() const override;
    void setVolume(int percent) override;

    // Nothing is loaded (never played, stopped, or at the end).
    bool idle() const;
    // The video output mpv was given.
    std::string videoOutput() const;

private:
    Q_INVOKABLE void drainEvents();
    void handle(const mpv_event& event);
    void setBuffering(bool buffering);
    // The played sound's position (audio-pts) was told; playback runs once it moves on while the
    // core plays.
    void soundAt(double seconds);
    void checkSound();
    void ended(const EngineEnd& end);
    // One of the two sources of the title changed; the ICY title wins over the tag.
    void setTitle(std::string& source, std::string title);
    void setStreamName(std::string name);
    void showSurface();

    mpv_handle* m_mpv;
    QPointer<QWidget> m_surface;
    QPointer<QWidget> m_canvas;
    bool m_shown = false;  // the player wants the engine shown
    bool m_video = false;  // a video track plays
    bool m_buffering = false;
    bool m_coreIdle = true;
    // audio-pts when it was first told since buffering began, and whether it moved on since.
    std::optional<double> m_soundMark;
    bool m_soundMoved = false;
    // The file being played has no sound to wait for.
    bool m_noAudio = false;
    // Of the file being played: whether it has a size (a stream has none), the reason of a
    // failure taken from mpv's log, and its end until reported.
    bool m_sized = false;
    EngineEnd m_failure;
    std::optional<EngineEnd> m_end;
    std::string m_icyTitle;
    std::string m_tagTitle;
    std::string m_title;  // as last told
    std::string m_streamName;  // as last told
};

// The engine, or nullptr when libmpv cannot be set up (the engine is then absent for the run).
std::unique_ptr<MpvEngine> createMpvEngine(QWidget* surface, const MpvOptions& options = {});
