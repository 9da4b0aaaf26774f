/*
 * Records sound from a PulseAudio server behind an interface of handles and caller-owned buffers.
 * open() connects when needed and makes a stopped stream, addbuffer() queues headers, start() lets
 * the sound run, reset() stops it and returns the queued headers, and close() then frees the
 * stream. PulseAudio's own thread fills the buffers through TCapture::pump(); a finished one is
 * posted to the event loop of the thread that made the driver, where the window receives it. The
 * main loop lock guards the streams and queues, which both sides touch.
 */
#include "platform/wavein/pulsewaveindriver.h"

#include <QMetaObject>
#include <QObject>
#include <QtGlobal>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "audiokit/dedrivers.h"

namespace {
// Holds the main loop lock for a scope. PulseAudio's callbacks already run with it held, so pump()
// and what it calls do not take it.
class TLock {
public:
    explicit TLock(pa_threaded_mainloop* mainloop) : FMainloop(mainloop) { pa_threaded_mainloop_lock(FMainloop); }
    ~TLock() { pa_threaded_mainloop_unlock(FMainloop); }
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

private:
    pa_threaded_mainloop* FMainloop;
};

// To be run with the lock held or the loop's thread stopped. The callbacks go first, because the
// read callback holds a bare TCapture pointer and disconnecting changes the stream's state.
struct TStreamFree {
    void operator()(pa_stream* stream) const
    {
        pa_stream_set_read_callback(stream, nullptr, nullptr);
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
};

void signalmainloop(pa_threaded_mainloop* mainloop)
{
    pa_threaded_mainloop_signal(mainloop, 0);
}

// PA_SAMPLE_INVALID makes open() answer WAVERR_BADFORMAT.
pa_sample_format_t sampleformatof(const TdeWaveFormat& format)
{
    if (format.FormatTag() != WAVE_FORMAT_PCM)
        return PA_SAMPLE_INVALID;
    switch (format.BitsPerSample()) {
    case 8: return PA_SAMPLE_U8;
    case 16: return PA_SAMPLE_S16LE;
    case 24: return PA_SAMPLE_S24LE;
    case 32: return PA_SAMPLE_S32LE;
    default: return PA_SAMPLE_INVALID;
    }
}

// Waits (with the lock held) until the operation has run, then drops it.
void waitfor(pa_threaded_mainloop* mainloop, pa_operation* operation)
{
    if (operation == nullptr)
        return;
    // The wait gives up the lock while it sleeps, so that callbacks can run, and it may wake for
    // another reason, hence the loop. The operation's own callback has to signal.
    while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
        pa_threaded_mainloop_wait(mainloop);
    pa_operation_unref(operation);
}
}  // namespace

// One opened device: its record stream and the buffers queued at it, oldest first.
class TPulseWaveInDriver::TCapture {
public:
    TCapture(TWaveInHandle handle, std::weak_ptr<IdeWaveInWindow> window, QObject* poster)
        : FHandle(handle), FWindow(std::move(window)), FPoster(poster)
    {}

    std::unique_ptr<pa_stream, TStreamFree> stream;
    std::deque<TWaveHdr*> queue;
    std::uint32_t filled = 0;  // bytes already in the front buffer

    // Moves what the stream holds into the queued buffers, oldest first, as far as they go; the rest
    // waits in the stream (bounded by its maximum length) for the next buffer. With the lock held.
    void pump()
    {
        pa_stream* s = stream.get();
        // An error comes back as the largest size_t and passes this test; the failing peek then
        // ends the loop.
        while (!queue.empty() && pa_stream_readable_size(s) > 0) {
            const void* data = nullptr;
            std::size_t size = 0;
            if (pa_stream_peek(s, &data, &size) < 0 || size == 0)
                return;
            // Peek shows the same fragment until it is dropped. With room for 600 of 1000 bytes,
            // FPeekOffset becomes 600 and the fragment stays; once there is a new buffer, the
            // other 400 are taken and it is dropped.
            if (data != nullptr)
                FPeekOffset += take(static_cast<const std::uint8_t*>(data) + FPeekOffset, size - FPeekOffset);
            if (data == nullptr || FPeekOffset == size) {  // holes are skipped
                pa_stream_drop(s);
                FPeekOffset = 0;
            }
        }
    }

    // Drops what waits in the stream, including the part of a fragment already taken.
    void discard()
    {
        // An offset above 0 means that a fragment was peeked and not yet dropped; PulseAudio
        // allows a drop only after a peek.
        if (FPeekOffset > 0)
            pa_stream_drop(stream.get());
        FPeekOffset = 0;
        if (pa_operation* operation = pa_stream_flush(stream.get(), nullptr, nullptr))
            pa_operation_unref(operation);
    }

    // Hands the front buffer back with the given number of recorded bytes.
    void finish(std::uint32_t recorded)
    {
        // The queue must not be empty. The header leaves it and gets its final flags before
        // post(), since the owner may reuse it as soon as it arrives.
        TWaveHdr* header = queue.front();
        queue.pop_front();
        filled = 0;
        header->dwBytesRecorded = recorded;
        header->dwFlags = (header->dwFlags | WHDR_DONE) & ~WHDR_INQUEUE;
        post(header);
    }

private:
    // Bytes of the given data that found room in the queued buffers.
    std::size_t take(const std::uint8_t* data, std::size_t size)
    {
        std::size_t taken = 0;
        while (taken < size && !queue.empty()) {
            TWaveHdr* header = queue.front();
            // With 900 of 1000 bytes filled, 300 new ones are split: 100 complete this buffer,
            // which finish() hands back, and 200 start the next one if there is one.
            const std::size_t count = std::min<std::size_t>(size - taken, header->dwBufferLength - filled);
            std::memcpy(header->lpData + filled, data + taken, count);
            filled += static_cast<std::uint32_t>(count);
            taken += count;
            if (filled == header->dwBufferLength)
                finish(header->dwBufferLength);
        }
        return taken;
    }

    // Runs with the lock held, in PulseAudio's thread or in that of a caller of addbuffer() or
    // reset(). The queued connection calls the window later and without the lock, so it can use
    // the driver again from there.
    void post(TWaveHdr* header)
    {
        // The header is only compared until its owner has recognised it as one of its own.
        QMetaObject::invokeMethod(
            FPoster,
            [window = FWindow, handle = FHandle, header] {
                const auto receiver = window.lock();
                if (!receiver)
                    return;
                try {
                    receiver->WaveInData(handle, header);
                } catch (const std::exception& e) {
                    // Nothing above the event loop could catch it; the device's owner has its events.
                    qWarning("audio input: %s", e.what());
                }
            },
            Qt::QueuedConnection);
    }

    TWaveInHandle FHandle;
    std::weak_ptr<IdeWaveInWindow> FWindow;
    QObject* FPoster;
    std::size_t FPeekOffset = 0;  // bytes of the stream's current fragment already taken
};

void TPulseWaveInDriver::TMainloopFree::operator()(pa_threaded_mainloop* mainloop) const
{
    pa_threaded_mainloop_free(mainloop);
}
void TPulseWaveInDriver::TContextFree::operator()(pa_context* context) const
{
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}
void TPulseWaveInDriver::TQObjectFree::operator()(QObject* object) const
{
    delete object;
}

// The poster belongs to the thread that builds the driver; buffers arrive only while that thread
// runs a Qt event loop.
TPulseWaveInDriver::TPulseWaveInDriver() : FPoster(new QObject) {}

TPulseWaveInDriver::~TPulseWaveInDriver()
{
    // The reader thread ends first, so the streams and the context go without it.
    if (FMainloop)
        pa_threaded_mainloop_stop(FMainloop.get());
    // Streams go before their context, and the context before the main loop whose API it uses.
    FCaptures.clear();
    FContext.reset();
    FMainloop.reset();
}

// Reuses a ready connection or makes a new one and waits for its outcome. A failed attempt may
// leave its context behind; the next call finds it not ready and starts anew.
bool TPulseWaveInDriver::connected()
{
    if (FContext) {
        {
            // The lock ends with this inner block, because the loop's thread must not be stopped
            // by a caller that holds it.
            const TLock lock(FMainloop.get());
            if (pa_context_get_state(FContext.get()) == PA_CONTEXT_READY)
                return true;
        }
        // The server went away; a new one may be there now, once nothing uses the old connection.
        if (!FCaptures.empty())
            return false;
        pa_threaded_mainloop_stop(FMainloop.get());
        FContext.reset();
        FMainloop.reset();
    }
    FMainloop.reset(pa_threaded_mainloop_new());
    if (!FMainloop)
        return false;
    FContext.reset(pa_context_new(pa_threaded_mainloop_get_api(FMainloop.get()), "Audio input level"));
    if (!FContext)
        return false;
    pa_context_set_state_callback(
        FContext.get(),
        [](pa_context*, void* mainloop) { signalmainloop(static_cast<pa_threaded_mainloop*>(mainloop)); },
        FMainloop.get());
    // No lock is needed yet, as the thread starts only afterwards. With NOAUTOSPAWN a missing
    // server is a failure and none is started.
    if (pa_context_connect(FContext.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return false;
    if (pa_threaded_mainloop_start(FMainloop.get()) < 0)
        return false;
    const TLock lock(FMainloop.get());
    // The state is read before each wait, so a connection that was ready before the lock was taken
    // is not missed.
    for (;;) {
        const pa_context_state_t state = pa_context_get_state(FContext.get());
        if (state == PA_CONTEXT_READY)
            return true;
        if (!PA_CONTEXT_IS_GOOD(state))
            return false;
        pa_threaded_mainloop_wait(FMainloop.get());
    }
}

// To be called with the lock held. The pointer is good until close() erases the entry.
TPulseWaveInDriver::TCapture* TPulseWaveInDriver::captureof(TWaveInHandle handle)
{
    const auto found = FCaptures.find(handle);
    return found == FCaptures.end() ? nullptr : found->second.get();
}

TMMResult TPulseWaveInDriver::open(TWaveInHandle& handle, int device, const TdeWaveFormat& format,
                                   std::weak_ptr<IdeWaveInWindow> window, std::uint32_t /*flags*/)
{
    // The cast to eight bits would turn 257 channels into 1, so the count before the cast is
    // checked as well.
    pa_sample_spec spec{sampleformatof(format), format.SamplesPerSec(), static_cast<std::uint8_t>(format.Channels())};
    if (format.Channels() > PA_CHANNELS_MAX || !pa_sample_spec_valid(&spec))
        return WAVERR_BADFORMAT;
    // Comes before the lock, since a new connection replaces the main loop that the lock belongs
    // to.
    if (!connected())
        return MMSYSERR_BADDEVICEID;
    const TLock lock(FMainloop.get());

    std::string sourcename;
    pa_stream_flags_t placement = PA_STREAM_NOFLAGS;
    // Numbers from firstnameddevice up were given out by namedevice(). WAVE_MAPPER leaves the name
    // empty, which means the server's default source. Other numbers are positions in the server's
    // list as it stands now, so the same number can mean another source later.
    if (device >= firstnameddevice) {
        const auto named = static_cast<std::size_t>(device - firstnameddevice);
        if (named >= FNamedSources.size())
            return MMSYSERR_BADDEVICEID;
        sourcename = FNamedSources[named];
        placement = PA_STREAM_DONT_MOVE;
    } else if (device != WAVE_MAPPER) {
        struct TList {
            pa_threaded_mainloop* mainloop;
            std::vector<std::string> names;
        } list{FMainloop.get(), {}};
        waitfor(FMainloop.get(),
                pa_context_get_source_info_list(
                    FContext.get(),
                    [](pa_context*, const pa_source_info* info, int eol, void* userdata) {
                        auto* sources = static_cast<TList*>(userdata);
                        // eol is 0 for each source and non-zero at the end of the list or on an
                        // error; the waiting thread is woken only then.
                        if (eol == 0 && info != nullptr)
                            sources->names.emplace_back(info->name);
                        if (eol != 0)
                            signalmainloop(sources->mainloop);
                    },
                    &list));
        if (device < 0 || static_cast<std::size_t>(device) >= list.names.size())
            return MMSYSERR_BADDEVICEID;
        sourcename = list.names[static_cast<std::size_t>(device)];
    }

    pa_channel_map map;
    pa_channel_map_init_auto(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
    // The capture is given the number that becomes the handle at the end. FLastHandle moves on
    // only there, so a failed open uses up no number.
    auto capture = std::make_unique<TCapture>(FLastHandle + 1, std::move(window), FPoster.get());
    capture->stream.reset(pa_stream_new(FContext.get(), "Input level", &spec, &map));
    if (!capture->stream)
        return MMSYSERR_NOMEM;
    pa_stream* stream = capture->stream.get();
    pa_stream_set_state_callback(
        stream, [](pa_stream*, void* mainloop) { signalmainloop(static_cast<pa_threaded_mainloop*>(mainloop)); },
        FMainloop.get());
    // The bare pointer stays good when the capture goes into FCaptures, because the unique_ptr
    // moves and the object does not.
    pa_stream_set_read_callback(
        stream, [](pa_stream*, std::size_t, void* userdata) { static_cast<TCapture*>(userdata)->pump(); },
        capture.get());
    // What finds no queued buffer waits in the stream up to two seconds; beyond that the server drops
    // the oldest, as a device does on overrun.
    pa_buffer_attr attr;
    // For 16-bit stereo at 44100 Hz, 176400 bytes a second, this gives 352800 bytes of waiting
    // room and fragments of 3528 bytes, or 20 ms.
    attr.maxlength = static_cast<std::uint32_t>(pa_usec_to_bytes(2000000, &spec));
    attr.tlength = attr.prebuf = attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(20000, &spec));
    // The stream starts corked, so no sound comes in before start().
    if (pa_stream_connect_record(stream, sourcename.empty() ? nullptr : sourcename.c_str(), &attr,
                                 static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY |
                                                                placement)) < 0)
        return MMSYSERR_BADDEVICEID;
    for (;;) {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY)
            break;
        if (!PA_STREAM_IS_GOOD(state))
            return MMSYSERR_BADDEVICEID;
        pa_threaded_mainloop_wait(FMainloop.get());
    }
    handle = ++FLastHandle;
    FCaptures[handle] = std::move(capture);
    return MMSYSERR_NOERROR;
}

// Only marks the header. Without a main loop no device is open, so no handle can be valid; the
// other calls on a handle begin with the same test.
TMMResult TPulseWaveInDriver::prepareheader(TWaveInHandle handle, TWaveHdr& header)
{
    if (!FMainloop)
        return MMSYSERR_INVALHANDLE;
    const TLock lock(FMainloop.get());
    if (captureof(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    if ((header.dwFlags & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    header.dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

TMMResult TPulseWaveInDriver::unprepareheader(TWaveInHandle handle, TWaveHdr& header)
{
    if (!FMainloop)
        return MMSYSERR_INVALHANDLE;
    const TLock lock(FMainloop.get());
    if (captureof(handle) == nullptr)
        return MMSYSERR_INVALHANDLE;
    // A queued header is still written to by the capture, so it has to come back first.
    if ((header.dwFlags & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    header.dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

TMMResult TPulseWaveInDriver::addbuffer(TWaveInHandle handle, TWaveHdr& header)
{
    if (!FMainloop)
        return MMSYSERR_INVALHANDLE;
    const TLock lock(FMainloop.get());
    TCapture* capture = captureof(handle);
    if (capture == nullptr)
        return MMSYSERR_INVALHANDLE;
    if ((header.dwFlags & WHDR_PREPARED) == 0)
        return WAVERR_UNPREPARED;
    if ((header.dwFlags & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    if (header.lpData == nullptr || header.dwBufferLength == 0)
        return MMSYSERR_INVALPARAM;
    header.dwFlags = (header.dwFlags | WHDR_INQUEUE) & ~WHDR_DONE;
    header.dwBytesRecorded = 0;
    // The queue keeps the address: the header and its data must stay in place until the header has
    // been handed back.
    capture->queue.push_back(&header);
    // Sound that waited for a buffer goes in at once, so the header may be done before this
    // returns; its message still comes through the event loop.
    capture->pump();
    return MMSYSERR_NOERROR;
}

TMMResult TPulseWaveInDriver::start(TWaveInHandle handle)
{
    if (!FMainloop)
        return MMSYSERR_INVALHANDLE;
    const TLock lock(FMainloop.get());
    TCapture* capture = captureof(handle);
    if (capture == nullptr)
        return MMSYSERR_INVALHANDLE;
    // The request is sent without waiting for the server to carry it out.
    if (pa_operation* operation = pa_stream_cork(capture->stream.get(), 0, nullptr, nullptr))
        pa_operation_unref(operation);
    return MMSYSERR_NOERROR;
}

TMMResult TPulseWaveInDriver::reset(TWaveInHandle handle)
{
    if (!FMainloop)
        return MMSYSERR_INVALHANDLE;
    const TLock lock(FMainloop.get());
    TCapture* capture = captureof(handle);
    if (capture == nullptr)
        return MMSYSERR_INVALHANDLE;
    if (pa_operation* operation = pa_stream_cork(capture->stream.get(), 1, nullptr, nullptr))
        pa_operation_unref(operation);
    capture->discard();
    // finish() sets filled back to 0. With 500 bytes in the first of three buffers, they go back
    // with 500, 0 and 0 recorded bytes.
    while (!capture->queue.empty())
        capture->finish(capture->filled);
    return MMSYSERR_NOERROR;
}

TMMResult TPulseWaveInDriver::close(TWaveInHandle handle)
{
    if (!FMainloop)
        return MMSYSERR_INVALHANDLE;
    const TLock lock(FMainloop.get());
    TCapture* capture = captureof(handle);
    if (capture == nullptr)
        return MMSYSERR_INVALHANDLE;
    // reset() has to return the queued headers first. The erase frees the stream under the lock,
    // while the connection stays for the next open().
    if (!capture->queue.empty())
        return WAVERR_STILLPLAYING;
    FCaptures.erase(handle);
    return MMSYSERR_NOERROR;
}

// Names are only ever appended, so a source keeps its number: two names get firstnameddevice and
// the number after it, and asking for the first again gives the same one. Whether the source
// exists shows only in open().
int TPulseWaveInDriver::namedevice(const std::string& sourcename)
{
    if (sourcename.empty())
        return WAVE_MAPPER;
    const auto known = std::find(FNamedSources.begin(), FNamedSources.end(), sourcename);
    if (known != FNamedSources.end())
        return firstnameddevice + static_cast<int>(known - FNamedSources.begin());
    FNamedSources.push_back(sourcename);
    return firstnameddevice + static_cast<int>(FNamedSources.size() - 1);
}

namespace {
// Built on the first call, and the thread of that call is the one that receives the buffers. Both
// functions below use this one driver, so open() knows the numbers that pulsewaveindevice() gives
// out.
TPulseWaveInDriver& programdriver()
{
    static TPulseWaveInDriver driver;
    return driver;
}
}  // namespace

void installpulsewavein()
{
    installwaveindriver(&programdriver());
}

int pulsewaveindevice(const std::string& sourcename)
{
    return programdriver().namedevice(sourcename);
}
