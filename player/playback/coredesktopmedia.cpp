/*
 * Translates between the desktop's media controls and the player core. Commands go to the core or
 * the window; state is read from Fnow, a copy taken at construction and replaced at each
 * nowplayingchanged, which then calls onchanged. List positions are not stored: currentrow
 * searches the list each time, so next and previous follow the rows as they are now.
 */
#include "player/playback/coredesktopmedia.h"

#include "common/text.h"
#include "player/playback/nowplayingname.h"
#include "player/playback/playercore.h"
#include "player/playback/streamtitle.h"

bool desktopplayable(const std::string& uri)
{
    const std::string address = trimmed(uri);
    const std::string upper = asciiUpperCase(address);
    for (const std::string_view scheme : {"HTTP://", "HTTPS://"})
        if (upper.starts_with(scheme) && address.size() > scheme.size())
            return true;
    return false;
}

TCoreDesktopMedia::TCoreDesktopMedia(PlayerCore& core, const StationList& list, IWindowCommands& window)
    : Fcore(core), Flist(list), Fwindow(window), Fnow(core.nowPlaying())
{}

TMediaState TCoreDesktopMedia::mediastate() const
{
    TMediaState state;
    const int row = currentrow();
    // Without a current row (-1), next plays row 0, so any non-empty list allows it. With three
    // rows, row 2 allows previous but not next.
    state.cangonext = row < 0 ? Flist.rowCount() > 0 : row + 1 < Flist.rowCount();
    state.cangoprevious = row > 0;
    state.volume = Fnow.volume;
    // What no longer plays has no metadata: an end, a failure or a stop leaves nothing to show.
    if (Fnow.phase == PlaybackPhase::stopped)
        return state;
    // Every phase other than stopped counts as playing; paused is never reported, since pause
    // stops the stream.
    state.status = TMediaStatus::playing;
    state.track = Ftrack;
    if (Fnow.title.empty()) {
        state.title = nowPlayingName(Fnow);
        return state;
    }
    TTitleParts parts = splitartist(Fnow.title);
    state.title = std::move(parts.title);
    if (!parts.artist.empty())
        state.artists.push_back(std::move(parts.artist));
    return state;
}

int TCoreDesktopMedia::currentrow() const
{
    if (Fnow.index <= 0)
        return -1;
    for (int row = 0; row < Flist.rowCount(); ++row)
        if (Flist.stationIndexOf(row) == Fnow.index)
            return row;
    return -1;
}

// Rows out of range are ignored. Callers rely on this: play passes -1 for a station not in the
// list, and next may pass the row after the last.
void TCoreDesktopMedia::playrow(int row)
{
    if (row >= 0 && row < Flist.rowCount())
        Fcore.playStation(Flist.stationIndexOf(row));
}

void TCoreDesktopMedia::play()
{
    if (Fnow.phase != PlaybackPhase::stopped)
        return;
    playrow(currentrow());
}

// A live stream cannot hold its place: pausing it stops it, and play starts it again.
void TCoreDesktopMedia::pause()
{
    stop();
}

void TCoreDesktopMedia::playpause()
{
    if (Fnow.phase == PlaybackPhase::stopped)
        play();
    else
        stop();
}

void TCoreDesktopMedia::stop()
{
    Fcore.stopPlayback();
}

void TCoreDesktopMedia::next()
{
    playrow(currentrow() + 1);
}

void TCoreDesktopMedia::previous()
{
    const int row = currentrow();
    if (row > 0)
        playrow(row - 1);
}

void TCoreDesktopMedia::setvolume(int percent)
{
    Fcore.setVolumePercent(percent);
}

bool TCoreDesktopMedia::acceptsuri(const std::string& uri) const
{
    return desktopplayable(uri);
}

void TCoreDesktopMedia::openuri(const std::string& uri)
{
    if (!desktopplayable(uri))
        return;
    // As the window's Open command: the stop step, then the dispatch.
    Fcore.stopPlayback();
    // The check judged the trimmed address, so the trimmed one is played.
    Fcore.playAddress(trimmed(uri));
}

void TCoreDesktopMedia::raise()
{
    Fwindow.bringtofront();
}

void TCoreDesktopMedia::quit()
{
    Fwindow.quitprogram();
}

void TCoreDesktopMedia::nowplayingchanged(const TNowPlaying& now, const TNowPlayingChanges& changes)
{
    // Each start of an engine is another track, also the same station again.
    if (changes.engine && !now.engine.empty())
        ++Ftrack;
    // The copy and the track number must be up to date before onchanged, whose receiver may call
    // mediastate at once.
    Fnow = now;
    if (onchanged)
        onchanged();
}
