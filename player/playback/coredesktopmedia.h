#pragma once
#include "player/catalogue/stationlist.h"
#include "player/playback/desktopmedia.h"
#include "player/playback/nowplaying.h"

class PlayerCore;

// What the desktop may ask of the main window itself.
class IWindowCommands {
public:
    virtual ~IWindowCommands() = default;
    // Restores and raises the main window.
    virtual void bringtofront() = 0;
    // The ordinary shut-down, as the window's own quit command.
    virtual void quitprogram() = 0;
};

// An address the desktop may hand over to play: http and https only (any case), nothing else.
bool desktopplayable(const std::string& uri);

// The desktop's media controls on the player's core: the state is what the core tells its
// listeners; the commands are those of the window (the list's rows, the stop step, the dispatch
// of a typed address). Add it to the core's listeners; remove it before it goes.
class TCoreDesktopMedia final : public IDesktopMedia, public INowPlayingListener {
public:
    TCoreDesktopMedia(PlayerCore& core, const StationList& list, IWindowCommands& window);

    TMediaState mediastate() const override;
    void play() override;
    void pause() override;
    void playpause() override;
    void stop() override;
    void next() override;
    void previous() override;
    void setvolume(int percent) override;
    bool acceptsuri(const std::string& uri) const override;
    void openuri(const std::string& uri) override;
    void raise() override;
    void quit() override;

    void nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes) override;

private:
    // The row of the station that plays or played last; -1 when it is not in the list.
    int currentrow() const;
    void playrow(int row);

    PlayerCore& Fcore;
    const StationList& Flist;
    IWindowCommands& Fwindow;
    TNowPlaying Fnow;
    int Ftrack = 0;
};
