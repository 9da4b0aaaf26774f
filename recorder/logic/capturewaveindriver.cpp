#include "recorder/logic/capturewaveindriver.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <deque>
#include <iostream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

// Turns the port's frames into frames of one PCM format: the nearest earlier frame of the port's
// rate for each frame of the device's, both channels averaged for one channel.
class FrameConverter {
public:
    FrameConverter(std::uint32_t rate, int bits, int channels) : m_rate(rate), m_bytes(bits / 8), m_channels(channels)
    {}

    // The port's own format: its frames are taken as they are, little-endian.
    bool unchanged() const
    {
        static_assert(std::endian::native == std::endian::little);
        return m_rate == ICaptureStream::rate && m_bytes == 2 && m_channels == ICaptureStream::channels;
    }

    void convert(const std::vector<std::int16_t>& samples, std::vector<std::uint8_t>& out)
    {
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            const long long next = m_sourceFrames + 1;
            while (m_produced * ICaptureStream::rate < next * m_rate) {
                if (m_channels == 1)
                    put((samples[i] + samples[i + 1]) / 2, out);
                else {
                    put(samples[i], out);
                    put(samples[i + 1], out);
                }
                ++m_produced;
            }
            m_sourceFrames = next;
        }
    }

private:
    void put(int sample, std::vector<std::uint8_t>& out) const
    {
        if (m_bytes == 1) {
            out.push_back(static_cast<std::uint8_t>((sample >> 8) + 128));
            return;
        }
        // Little-endian, the 16 bits at the top.
        const auto wide = static_cast<std::uint32_t>(sample) << (8 * (m_bytes - 2));
        for (int b = 0; b < m_bytes; ++b)
            out.push_back(static_cast<std::uint8_t>(wide >> (8 * b)));
    }

    long long m_rate;
    int m_bytes;
    int m_channels;
    long long m_sourceFrames = 0;
    long long m_produced = 0;
};

bool formatHandled(const TdeWaveFormat& format)
{
    const int bits = format.BitsPerSample();
    return format.FormatTag() == WAVE_FORMAT_PCM && (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
        (format.Channels() == 1 || format.Channels() == 2) && format.SamplesPerSec() >= 1 &&
        format.SamplesPerSec() <= 384000;
}

}  // namespace

class CaptureWaveInDriver::Device {
public:
    Device(TWaveInHandle handle, std::weak_ptr<IdeWaveInWindow> window, IMainThreadQueue& mainThread,
           std::unique_ptr<ICaptureStream> stream, const TdeWaveFormat& format)
        : m_handle(handle), m_window(std::move(window)), m_mainThread(mainThread), m_stream(std::move(stream)),
          m_converter(format.SamplesPerSec(), format.BitsPerSample(), format.Channels()),
          m_waitingLimit(static_cast<std::size_t>(format.SamplesPerSec()) * format.BitsPerSample() / 8 *
                         format.Channels() * 2)
    {}
    ~Device() { stopReading(); }
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    std::mutex mutex;  // guards the queue and the headers in it
    std::deque<TWaveHdr*> queue;

    void startReading()
    {
        if (m_reader.joinable())
            return;
        m_reading = true;
        m_reader = std::thread(&Device::read, this);
    }

    void stopReading()
    {
        m_reading = false;
        if (m_reader.joinable())
            m_reader.join();
    }

    // Hands every queued buffer back as far as it is filled, and drops the sound that waits.
    void returnAll()
    {
        const std::lock_guard lock(mutex);
        m_waiting.clear();
        while (!queue.empty())
            finish(m_filled);
        postFinished();
    }

    // Moves waiting sound into the queued buffers, oldest first, and hands the filled ones to the
    // main thread together. With the mutex held.
    void pump()
    {
        const std::size_t taken = fill(m_waiting.data(), m_waiting.size());
        m_waiting.erase(m_waiting.begin(), m_waiting.begin() + static_cast<std::ptrdiff_t>(taken));
        postFinished();
    }

private:
    void read()
    {
        std::vector<std::int16_t> samples;
        std::vector<std::uint8_t> converted;
        while (m_reading) {
            samples.clear();
            try {
                m_stream->read(samples, ICaptureStream::latencyMs);
            } catch (const std::exception&) {
                return;  // the input stopped; nothing more comes until it is opened again
            }
            const std::uint8_t* sound = reinterpret_cast<const std::uint8_t*>(samples.data());
            std::size_t size =
                samples.size() / ICaptureStream::channels * ICaptureStream::channels * sizeof(std::int16_t);
            if (!m_converter.unchanged()) {
                converted.clear();
                m_converter.convert(samples, converted);
                sound = converted.data();
                size = converted.size();
            }
            const std::lock_guard lock(mutex);
            // Older sound goes first; what finds no buffer waits.
            const std::size_t taken = m_waiting.empty() ? fill(sound, size) : 0;
            m_waiting.insert(m_waiting.end(), sound + taken, sound + size);
            // Beyond two seconds the oldest sound goes, as a device does on overrun.
            if (m_waiting.size() > m_waitingLimit)
                m_waiting.erase(m_waiting.begin(),
                                m_waiting.begin() + static_cast<std::ptrdiff_t>(m_waiting.size() - m_waitingLimit));
            pump();
        }
    }

    // Copies sound into the queued buffers in order, finishing each one filled; returns the bytes
    // taken. With the mutex held.
    std::size_t fill(const std::uint8_t* sound, std::size_t size)
    {
        std::size_t taken = 0;
        while (taken < size && !queue.empty()) {
            TWaveHdr* header = queue.front();
            const std::size_t count = std::min<std::size_t>(size - taken, header->dwBufferLength - m_filled);
            std::memcpy(header->lpData + m_filled, sound + taken, count);
            m_filled += static_cast<std::uint32_t>(count);
            taken += count;
            if (m_filled == header->dwBufferLength)
                finish(header->dwBufferLength);
        }
        return taken;
    }

    // Hands the buffers finished since the last time to the main thread, all in one piece of work.
    // With the mutex held.
    void postFinished()
    {
        if (m_finished.empty())
            return;
        // A header is only compared until its owner has recognised it as one of its own.
        m_mainThread.post([window = m_window, handle = m_handle, headers = std::move(m_finished)] {
            const auto receiver = window.lock();
            if (!receiver)
                return;
            for (TWaveHdr* header : headers) {
                try {
                    receiver->WaveInData(handle, header);
                } catch (const std::exception& e) {
                    // Nothing above the event loop could catch it; the device's owner has its events.
                    std::cerr << "audio input: " << e.what() << std::endl;
                }
            }
        });
        m_finished.clear();
    }

    // Hands the front buffer back with the given number of recorded bytes. With the mutex held.
    void finish(std::uint32_t recorded)
    {
        TWaveHdr* header = queue.front();
        queue.pop_front();
        m_filled = 0;
        header->dwBytesRecorded = recorded;
        header->dwFlags = (header->dwFlags | WHDR_DONE) & ~WHDR_INQUEUE;
        m_finished.push_back(header);
    }

    TWaveInHandle m_handle;
    std::weak_ptr<IdeWaveInWindow> m_window;
    IMainThreadQueue& m_mainThread;
    std::unique_ptr<ICaptureStream> m_stream;
    FrameConverter m_converter;
    std::size_t m_waitingLimit;
    std::vector<std::uint8_t> m_waiting;  // converted sound that found no buffer yet
    std::vector<TWaveHdr*> m_finished;  // filled, not yet handed to the main thread
    std::uint32_t m_filled = 0;  // bytes already in the front buffer
    std::atomic<bool> m_reading{false};
    std::thread m_reader;
};

CaptureWaveInDriver::CaptureWaveInDriver(SharedCapture& capture, IMainThreadQueue& mainThread)
    : m_capture(capture), m_mainThread(mainThread)
{}

CaptureWaveInDriver::~CaptureWaveInDriver() = default;

CaptureWaveInDriver::Device* CaptureWaveInDriver::deviceOf(TWaveInHandle handle)
{
    const auto found = m_devices.find(handle);
    return found == m_devices.end() ? nullptr : found->second.get();
}

TMMResult CaptureWaveInDriver::open(TWaveInHandle& handle, int device, const TdeWaveFormat& format,
                                    std::weak_ptr<IdeWaveInWindow> window, std::uint32_t /*flags*/)
{
    if (!formatHandled(format))
        return WAVERR_BADFORMAT;
    std::string source;
    if (device >= firstNamedDevice) {
        const auto named = static_cast<std::size_t>(device - firstNamedDevice);
        if (named >= m_namedSources.size())
            return MMSYSERR_BADDEVICEID;
        source = m_namedSources[named];
    } else if (device != WAVE_MAPPER) {
        const std::vector<TCaptureSource> sources = m_capture.listSources();
        if (device < 0 || static_cast<std::size_t>(device) >= sources.size())
            return MMSYSERR_BADDEVICEID;
        source = sources[static_cast<std::size_t>(device)].name;
    }
    std::unique_ptr<ICaptureStream> stream;
    try {
        stream = m_capture.openLevelStream(source);
    } catch (const std::exception&) {
        return MMSYSERR_BADDEVICEID;
    }
    handle = ++m_lastHandle;
    m_devices[handle] = std::make_unique<Device>(handle, std::move(window), m_mainThread, std::move(stream), format);
    return MMSYSERR_NOERROR;
}

TMMResult CaptureWaveInDriver::setPrepared(TWaveInHandle handle, TWaveHdr& header, bool prepared)
{
    Device* device = deviceOf(handle);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    const std::lock_guard lock(device->mutex);
    if ((header.dwFlags & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    header.dwFlags = prepared ? header.dwFlags | WHDR_PREPARED : header.dwFlags & ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

TMMResult CaptureWaveInDriver::prepareheader(TWaveInHandle handle, TWaveHdr& header)
{
    return setPrepared(handle, header, true);
}

TMMResult CaptureWaveInDriver::unprepareheader(TWaveInHandle handle, TWaveHdr& header)
{
    return setPrepared(handle, header, false);
}

TMMResult CaptureWaveInDriver::addbuffer(TWaveInHandle handle, TWaveHdr& header)
{
    Device* device = deviceOf(handle);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    const std::lock_guard lock(device->mutex);
    if ((header.dwFlags & WHDR_PREPARED) == 0)
        return WAVERR_UNPREPARED;
    if ((header.dwFlags & WHDR_INQUEUE) != 0)
        return WAVERR_STILLPLAYING;
    if (header.lpData == nullptr || header.dwBufferLength == 0)
        return MMSYSERR_INVALPARAM;
    header.dwFlags = (header.dwFlags | WHDR_INQUEUE) & ~WHDR_DONE;
    header.dwBytesRecorded = 0;
    device->queue.push_back(&header);
    device->pump();
    return MMSYSERR_NOERROR;
}

TMMResult CaptureWaveInDriver::start(TWaveInHandle handle)
{
    Device* device = deviceOf(handle);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    device->startReading();
    return MMSYSERR_NOERROR;
}

TMMResult CaptureWaveInDriver::reset(TWaveInHandle handle)
{
    Device* device = deviceOf(handle);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    device->stopReading();
    device->returnAll();
    return MMSYSERR_NOERROR;
}

TMMResult CaptureWaveInDriver::close(TWaveInHandle handle)
{
    Device* device = deviceOf(handle);
    if (device == nullptr)
        return MMSYSERR_INVALHANDLE;
    {
        const std::lock_guard lock(device->mutex);
        if (!device->queue.empty())
            return WAVERR_STILLPLAYING;
    }
    m_devices.erase(handle);
    return MMSYSERR_NOERROR;
}

int CaptureWaveInDriver::namedDevice(const std::string& source)
{
    if (source.empty())
        return WAVE_MAPPER;
    const auto known = std::find(m_namedSources.begin(), m_namedSources.end(), source);
    if (known != m_namedSources.end())
        return firstNamedDevice + static_cast<int>(known - m_namedSources.begin());
    m_namedSources.push_back(source);
    return firstNamedDevice + static_cast<int>(m_namedSources.size() - 1);
}
