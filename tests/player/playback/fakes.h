#pragma once
#include "player/playback/engines.h"
#include "player/playback/httpport.h"
#include "player/playback/playbackview.h"
#include "player/playback/timerport.h"

#include <deque>
#include <string>
#include <vector>

// Every fake writes what it is told into one shared log, so tests can check the order of
// effects across engines ("media.close", "remote.stop", ...).
using TLog = std::vector<std::string>;

class TFakeMedia final : public IMediaEngine {
public:
    explicit TFakeMedia(TLog& log) : Flog(log) {}
    void play(const std::string& url) override { Flog.push_back("media.play " + url); }
    void close() override { Flog.push_back("media.close"); }
    void setvisible(bool value) override { visible = value; }
    bool isvisible() const override { return visible; }
    int volume() const override { return vol; }
    void setvolume(int value) override { vol = value; }

    bool visible = true;
    int vol = 100;

private:
    TLog& Flog;
};

class TFakeReal final : public IRealEngine {
public:
    explicit TFakeReal(TLog& log) : Flog(log) {}
    void setsource(const std::string& url) override { source = url; }
    void doplay() override { Flog.push_back("real.play " + source); }
    void dostop() override { Flog.push_back("real.stop"); }
    void setvisible(bool value) override { visible = value; }
    bool isvisible() const override { return visible; }
    int volume() const override { return vol; }
    void setvolume(int value) override { vol = value; }

    std::string source;
    bool visible = true;
    int vol = 100;

private:
    TLog& Flog;
};

class TFakeRemote final : public IRemotePlayer {
public:
    explicit TFakeRemote(TLog& log) : Flog(log) {}
    bool installed() const override { return isinstalled; }
    bool running() const override { return isrunning; }
    TRemoteStatus status() const override { return state; }
    long long time() const override { return position; }
    int listlength() const override { return entries; }
    int volume() const override { return vol; }
    void setvolume(int value) override
    {
        vol = value;
        Flog.push_back("remote.setvolume " + std::to_string(value));
    }
    void play() override { Flog.push_back("remote.play"); }
    void pause() override { Flog.push_back("remote.pause"); }
    void stop() override { Flog.push_back("remote.stop"); }
    void close() override { Flog.push_back("remote.close"); }
    void start(const std::string& url) override { Flog.push_back("remote.start " + url); }

    bool isinstalled = true;
    bool isrunning = false;
    TRemoteStatus state = TRemoteStatus::stopped;
    long long position = -1;
    int entries = 1;
    int vol = 255;

private:
    TLog& Flog;
};

class TFakeTimer final : public ITimer {
public:
    void start() override { running = true; }
    void stop() override { running = false; }
    bool active() const override { return running; }
    bool running = false;
};

class TFakeView final : public IPlaybackView {
public:
    explicit TFakeView(TLog& log) : Flog(log) {}
    void setstatusline(const std::string& text) override { statuslines.push_back(text); }
    void setstatusbar(const std::string& text) override { statusbars.push_back(text); }
    void setpanelvisible(bool visible) override { panelvisible = visible; }
    void setcontrolboxvisible(bool visible) override { boxvisible = visible; }
    bool controlboxvisible() const override { return boxvisible; }
    void setwacontrolsenabled(bool enabled) override { controlsenabled = enabled; }
    bool wacontrolsenabled() const override { return controlsenabled; }
    void setwatimelabel(const std::string& text) override { timelabel = text; }
    void setvolumeslider(int position) override { slider = position; }
    bool mainwindowvisible() const override { return windowvisible; }
    void showmessage(const std::string& text) override { Flog.push_back("message " + text); }
    void showerror(const std::string& text) override { Flog.push_back("error " + text); }
    TNoticeAnswer showcomponentnotice(const std::string& text, bool showlink) override
    {
        Flog.push_back("notice " + text + (showlink ? " +link" : ""));
        return noticeanswer;
    }
    void setbusy(bool busy) override { Flog.push_back(busy ? "busy" : "idle"); }
    void delay(int milliseconds) override { Flog.push_back("delay " + std::to_string(milliseconds)); }

    std::string statusline() const { return statuslines.empty() ? std::string() : statuslines.back(); }

    std::vector<std::string> statuslines;
    std::vector<std::string> statusbars;
    bool panelvisible = false;
    bool boxvisible = false;
    bool controlsenabled = true;
    std::string timelabel = "?";
    int slider = 255;
    bool windowvisible = true;
    TNoticeAnswer noticeanswer;

private:
    TLog& Flog;
};

// Answers each GET with the next queued result (or a default body), after the progress events
// a real client would raise.
class TFakeHttp final : public IHttpClient {
public:
    explicit TFakeHttp(TLog& log) : Flog(log) {}
    THttpResult get(const std::string& url) override
    {
        Flog.push_back("get " + url);
        THttpResult result{true, defaultbody, {}};
        if (!results.empty()) {
            result = results.front();
            results.pop_front();
        }
        if (onconnected)
            onconnected();
        if (result.ok && onwork && !result.body.empty())
            onwork(static_cast<std::int64_t>(result.body.size()));
        return result;
    }
    void disconnect() override { Flog.push_back("disconnect"); }

    std::string defaultbody = "[playlist]\nFile1=http://first.example/stream.mp3\nTitle1=x\n";
    std::deque<THttpResult> results;

private:
    TLog& Flog;
};
