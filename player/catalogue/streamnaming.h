#pragma once
#include "player/catalogue/playlistfile.h"
#include "player/catalogue/streamnameport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// How many untitled entries of one addition are asked for their names, and how many at once. The
// others keep the name made from their address, so a file of many thousand addresses does not
// keep the user waiting.
struct StreamNamingLimits {
    std::size_t maxAsked = 50;
    std::size_t atOnce = 4;
};

// Names the untitled web-stream entries of a playlist from what each stream says its name is,
// a few at a time; an entry whose stream does not answer, or names nothing, stays untitled (and is
// named from its address when it becomes a station).
class StreamNaming {
public:
    using DoneCallback = std::function<void(std::vector<PlaylistEntry> entries)>;
    // After each answer: how many have answered, of how many asked about.
    using ProgressCallback = std::function<void(std::size_t answered, std::size_t toAsk)>;

    StreamNaming(IStreamNameLookup& lookup, std::string userAgent, StreamNamingLimits limits = {});
    // Cancels the lookups still running; done is not called.
    ~StreamNaming();
    StreamNaming(const StreamNaming&) = delete;
    StreamNaming& operator=(const StreamNaming&) = delete;

    // Whether the entry is one a stream is asked to name: no title, an http or https address.
    static bool wantsName(const PlaylistEntry& entry);

    // Asks for the names of the entries that want one, then calls done with all the entries, those
    // named with the stream's name as their title. When none wants a name, done is called at once,
    // inside this call. A naming still running is cancelled first, without its done.
    void start(std::vector<PlaylistEntry> entries, DoneCallback done, ProgressCallback progress = {});
    // Stops asking: the lookups still running are cancelled and done is called at once with the
    // names that came so far. Nothing happens when nothing runs.
    void skip();
    bool running() const { return static_cast<bool>(m_done); }
    // Of the entries being asked about: how many, and how many have answered.
    std::size_t toAsk() const { return m_toAsk.size(); }
    std::size_t answered() const { return m_answered; }

private:
    void askNext();
    void answer(std::size_t entry, const StreamNameAnswer& answer);
    void cancelRunning();
    void finish();

    IStreamNameLookup& m_lookup;
    std::string m_userAgent;
    StreamNamingLimits m_limits;
    std::vector<PlaylistEntry> m_entries;
    std::vector<std::size_t> m_toAsk;  // indexes into m_entries, in order
    std::size_t m_nextAsk = 0;
    std::size_t m_answered = 0;
    std::map<std::uint64_t, std::size_t> m_running;  // lookup number to entry index
    DoneCallback m_done;
    ProgressCallback m_progress;
};
