#pragma once
#include "player/playback/nowplaying.h"
#include "player/shell/couplingports.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Tells the recorder what the player plays while the two are coupled (the link is on, or a
// scheduled recording runs): the station's name (the catalogue's, else the one the stream gives),
// and each stream title as it changes, so that a recording is named after its station and gets a
// chapter per title. What changed is told once, as words of the recorder's channel (never through
// a shell); what the player plays is told again in full when the coupling starts and after a
// recorder did not listen.
class RecorderRelay final : public INowPlayingListener {
public:
    // coupled is asked at each change.
    RecorderRelay(IRecorderChannel& channel, std::function<bool()> coupled);

    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;
    // The coupling started (the link was switched on, or a recorder was started for a recording).
    void couplingStarted();

    // The words that start a scheduled recording of that many minutes with the station named first
    // (none when empty), so that the recording carries its name from its start.
    static std::vector<std::string> recordingWords(int minutes, const std::string& station);

private:
    struct Playing {
        std::string station;
        std::string title;
    };
    // Tells what differs from what the recorder was told last.
    void tellChanges();

    IRecorderChannel& m_channel;
    std::function<bool()> m_coupled;
    Playing m_playing;
    std::optional<Playing> m_told;  // nullopt: nothing the recorder surely heard
    // Answers come after the relay may have gone.
    std::shared_ptr<RecorderRelay*> m_self;
};
