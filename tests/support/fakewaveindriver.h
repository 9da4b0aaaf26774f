/*
 * Plays the wave input layer without a sound device. Open hands out a handle and addbuffer queues
 * headers under it. A header comes back in one of two ways: complete fills the oldest and delivers
 * it to the window at once, while reset moves the whole queue to returned, where it waits for
 * deliverreturned.
 */
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "audiokit/dedrivers.h"

// A wave input layer that a test drives by hand: it records the calls, keeps each opening's
// queue, and completes the oldest queued buffer when told to.
class TFakeWaveInDriver : public IdeWaveInDriver {
public:
    // Use one at a time: destroying a fake installs nullptr, even if another was installed since.
    TFakeWaveInDriver() { installwaveindriver(this); }
    ~TFakeWaveInDriver() override { installwaveindriver(nullptr); }

    struct TOpening {
        int device;
        std::uint32_t flags;
        // Weak, so the fake does not keep the window alive.
        std::weak_ptr<IdeWaveInWindow> window;
        std::deque<TWaveHdr*> queue;
        bool open = true;
    };

    TMMResult open(TWaveInHandle& handle, int device, const TdeWaveFormat&, std::weak_ptr<IdeWaveInWindow> window,
                   std::uint32_t flags) override
    {
        calls.push_back("open");
        if (failopen != MMSYSERR_NOERROR)
            return failopen;
        // Handles start at 1 and are not reused, so a late completion cannot be taken for a newer
        // opening's.
        handle = ++lasthandle;
        openings[handle] = TOpening{device, flags, std::move(window), {}};
        return MMSYSERR_NOERROR;
    }
    TMMResult prepareheader(TWaveInHandle, TWaveHdr& header) override
    {
        header.dwFlags |= WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    TMMResult unprepareheader(TWaveInHandle, TWaveHdr& header) override
    {
        header.dwFlags &= ~WHDR_PREPARED;
        return MMSYSERR_NOERROR;
    }
    TMMResult addbuffer(TWaveInHandle handle, TWaveHdr& header) override
    {
        ++addbuffers;
        // With failaddafter 3, three calls pass and later ones fail; -1 turns this off. The count
        // runs across openings.
        if (failaddafter >= 0 && addbuffers > failaddafter)
            return MMSYSERR_NOMEM;
        openings.at(handle).queue.push_back(&header);
        return MMSYSERR_NOERROR;
    }
    TMMResult start(TWaveInHandle) override
    {
        calls.push_back("start");
        return MMSYSERR_NOERROR;
    }
    TMMResult reset(TWaveInHandle handle) override
    {
        calls.push_back("reset");
        auto& opening = openings.at(handle);
        for (TWaveHdr* header : opening.queue)
            returned.emplace_back(handle, header);
        opening.queue.clear();
        return MMSYSERR_NOERROR;
    }
    TMMResult close(TWaveInHandle handle) override
    {
        calls.push_back("close");
        // The entry stays in the map, so buffers returned by a reset can still be delivered after
        // the close.
        openings.at(handle).open = false;
        return MMSYSERR_NOERROR;
    }

    // Fills the oldest queued buffer of an opening with a byte and hands it back.
    void complete(TWaveInHandle handle, std::uint8_t fill = 0x80)
    {
        auto& opening = openings.at(handle);
        // The queue must not be empty here.
        TWaveHdr* header = opening.queue.front();
        opening.queue.pop_front();
        std::fill_n(header->lpData, header->dwBufferLength, fill);
        header->dwBytesRecorded = header->dwBufferLength;
        deliver(handle, header);
    }
    void deliver(TWaveInHandle handle, TWaveHdr* header)
    {
        if (auto window = openings.at(handle).window.lock())
            window->WaveInData(handle, header);
    }
    // The completions of buffers a reset returned, arriving late.
    void deliverreturned()
    {
        // The exchange empties the list first, so a reset during a delivery fills a fresh list and
        // leaves this loop undisturbed.
        for (const auto& [handle, header] : std::exchange(returned, {}))
            deliver(handle, header);
    }

    std::map<TWaveInHandle, TOpening> openings;
    std::vector<std::pair<TWaveInHandle, TWaveHdr*>> returned;
    std::vector<std::string> calls;
    TWaveInHandle lasthandle = 0;
    TMMResult failopen = MMSYSERR_NOERROR;
    int addbuffers = 0;
    int failaddafter = -1;
};
