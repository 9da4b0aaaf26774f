#pragma once
#include "player/playback/engines.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

struct mpv_handle;
struct mpv_event;

struct TMpvOptions {
    // mpv's audio output ("null", "pulse", ...); empty leaves mpv's own choice.
    std::string audiooutput;
    // mpv's video output; empty chooses by the display: a GPU output with the plain X11 one as
    // fallback under X11, none where no X11 window can be handed to mpv.
    std::string videooutput;
};

// libmpv drawing into the window of a surface widget: the engine's own child of the video panel,
// filling it, which the engine shows and hides. Destroy the engine before the surface: mpv draws
// into its window until then.
class TMpvEngine : public QObject, public IMediaEngine {
    Q_OBJECT
public:
    TMpvEngine(mpv_handle* handle, QWidget* surface);
    ~TMpvEngine() override;

    void play(const std::string& url) override;
    void close() override;
    void setvisible(bool visible) override;
    bool isvisible() const override;
    int volume() const override;
    void setvolume(int volume) override;

    // Nothing is loaded (never played, closed, or at the end).
    bool idle() const;
    // The video output mpv was given.
    std::string videooutput() const;

private:
    Q_INVOKABLE void drainevents();
    void handle(const mpv_event& event);
    void setbuffering(bool buffering);
    void ended(const TEngineEnd& end);
    // One of the two sources of the title changed; the ICY title wins over the tag.
    void settitle(std::string& source, std::string title);
    void setstreamname(std::string name);

    mpv_handle* Fmpv;
    QPointer<QWidget> Fsurface;
    bool Fbuffering = false;
    // Of the file being played: whether it has a size (a stream has none), the reason of a
    // failure taken from mpv's log, and its end until reported.
    bool Fsized = false;
    TEngineEnd Ffailure;
    std::optional<TEngineEnd> Fend;
    std::string Ficytitle;
    std::string Ftagtitle;
    std::string Ftitle;  // as last told
    std::string Fstreamname;  // as last told
};

// The engine, or nullptr when libmpv cannot be set up (the engine is then absent for the run).
std::unique_ptr<TMpvEngine> creatempvengine(QWidget* surface, const TMpvOptions& options = {});
