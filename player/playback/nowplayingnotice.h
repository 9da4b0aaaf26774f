#pragma once
#include "player/playback/nowplaying.h"

#include <functional>
#include <string>

// Tells the desktop of each new stream title while the window is out of sight (hidden or
// minimised), once the user has asked for it: one notification a title, headed by the name of
// what plays. A title that comes back after a reconnect is not told again; another station's is.
class TitleNotice final : public INowPlayingListener {
public:
    struct Ports {
        // The window is on the screen (shown and not minimised).
        std::function<bool()> windowWatched;
        std::function<void(const std::string& summary, const std::string& body)> notify;
    };

    explicit TitleNotice(Ports ports) : m_ports(std::move(ports)) {}

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }

    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;

private:
    Ports m_ports;
    bool m_enabled = false;
    std::string m_lastTitle;
};
