/*
 * Test doubles for the playback engines, the remote player, the timer and the HTTP client. Tests
 * set their public fields to prepare a situation and read them back afterwards. Commands go into a
 * log that the fakes hold by reference, so the log must outlive them; the timer has no log and
 * keeps only a flag. Nothing runs in the background: each call has finished its effects when it
 * returns.
 */
#pragma once
#include "player/playback/engines.h"
#include "player/playback/httpport.h"
#include "player/playback/timerport.h"
#include "tests/support/fakenoticedisplay.h"
#include "tests/support/fakeremotebox.h"
#include "tests/support/fakestatusdisplay.h"
#include "tests/support/fakevideopanel.h"

#include <deque>
#include <string>
#include <vector>

// Every fake writes what it is told into one shared log, so tests can check the order of
// effects across engines ("media.close", "remote.stop", ...).
using TLog = std::vector<std::string>;

// Only play and close are logged. Changes of visibility and volume have to be checked through the
// fields.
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

// Playing takes two steps: setsource only stores the address, and doplay logs it. A source that is
// set but never played leaves no trace in the log.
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

// Commands are logged but do not change the reported state: after start, isrunning is still false
// until the test sets it.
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
        // Unlike in the two embedded fakes, a volume change is logged here, so its place among the
        // other commands can be checked.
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

// Nothing here makes the timer fire; tests can only see whether it was left running.
class TFakeTimer final : public ITimer {
public:
    void start() override { running = true; }
    void stop() override { running = false; }
    bool active() const override { return running; }
    bool running = false;
};

// Answers each GET with the next queued result (or a default body), after the progress events
// a real client would raise.
class TFakeHttp final : public IHttpClient {
public:
    explicit TFakeHttp(TLog& log) : Flog(log) {}
    // Answers before it returns, so the callbacks run inside the call. The connected event is
    // raised even for a failed result, while the progress event needs a successful one with a
    // body. It comes once with the full size, which is 58 for the default body.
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
    // Only logged: a get has already finished by the time this can be called after it.
    void disconnect() override { Flog.push_back("disconnect"); }

    std::string defaultbody = "[playlist]\nFile1=http://first.example/stream.mp3\nTitle1=x\n";
    // Used from the front, one for each get; once it is empty, the default body is served again.
    std::deque<THttpResult> results;

private:
    TLog& Flog;
};
