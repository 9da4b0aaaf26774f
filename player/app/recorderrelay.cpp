/*
 * Turns changes in what plays into words for the recorder's channel, sending only what differs
 * from m_told. Changes are noted in m_playing even while uncoupled, so couplingStarted can send
 * the current state in full by forgetting what was told.
 */
#include "player/app/recorderrelay.h"

#include "common/runoutcome.h"

#include <chrono>
#include <utility>

RecorderRelay::RecorderRelay(IRecorderChannel& channel, std::function<bool()> coupled)
    : m_channel(channel), m_coupled(std::move(coupled)), m_self(std::make_shared<RecorderRelay*>(this))
{}

void RecorderRelay::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    if (!changes.station && !changes.title)
        return;
    m_playing = {now.station.empty() ? now.streamname : now.station, now.title};
    tellChanges();
}

void RecorderRelay::couplingStarted()
{
    m_told.reset();
    tellChanges();
}

std::vector<std::string> RecorderRelay::recordingWords(int minutes, const std::string& station)
{
    if (station.empty())
        return {std::to_string(minutes)};
    return {std::string(stationWord), station, std::to_string(minutes)};
}

void RecorderRelay::tellChanges()
{
    if (!m_coupled())
        return;
    std::vector<std::string> words;
    if (!m_told || m_told->station != m_playing.station)
        words = {std::string(stationWord), m_playing.station};
    // A new station takes its title along even if the title is the same: from A/x to B/x both are
    // sent, from A/x to A/y only the title.
    if (!m_told || m_told->title != m_playing.title || !words.empty()) {
        words.emplace_back(titleWord);
        words.push_back(m_playing.title);
    }
    if (words.empty())
        return;
    // Set before the send, so that a missing answer reported during the call itself can still
    // reset it.
    m_told = m_playing;
    // A recorder that did not listen hears everything at the next change.
    m_channel.handOver(std::move(words), std::chrono::milliseconds(0),
                       [self = std::weak_ptr<RecorderRelay*>(m_self)](const std::optional<HandOverAnswer>& answer) {
                           // m_self goes with the relay, so the lock fails for an answer that
                           // comes too late.
                           const auto alive = self.lock();
                           if (alive && !answer)
                               (*alive)->m_told.reset();
                       });
}
