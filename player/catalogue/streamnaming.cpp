/*
 * Runs name lookups for untitled entries, a limited number at a time, and hands the whole list
 * back through done. start picks the entries and askNext fills the free places; each answer frees
 * one, stores the name and calls askNext again, until nothing runs and finish delivers. A set
 * m_done marks a naming as running, and m_running ties lookup numbers to entries so that skip, a
 * new start and the destructor can cancel them.
 */
#include "player/catalogue/streamnaming.h"

#include "common/text.h"
#include "player/catalogue/streamaddress.h"
#include "player/catalogue/streamname.h"

#include <utility>

StreamNaming::StreamNaming(IStreamNameLookup& lookup, std::string userAgent, StreamNamingLimits limits)
    : m_lookup(lookup), m_userAgent(std::move(userAgent)), m_limits(limits)
{
    // With 0, askNext would start nothing and finish at once, with no stream asked.
    if (m_limits.atOnce == 0)
        m_limits.atOnce = 1;
}

StreamNaming::~StreamNaming()
{
    cancelRunning();
}

bool StreamNaming::wantsName(const PlaylistEntry& entry)
{
    if (!trimmed(entry.title).empty() || addressHost(entry.address).empty())
        return false;
    const std::string scheme = asciiUpperCase(entry.address.substr(0, entry.address.find("://")));
    return scheme == "HTTP" || scheme == "HTTPS";
}

void StreamNaming::start(std::vector<PlaylistEntry> entries, DoneCallback done, ProgressCallback progress)
{
    cancelRunning();
    m_entries = std::move(entries);
    m_toAsk.clear();
    m_nextAsk = 0;
    m_answered = 0;
    for (std::size_t i = 0; i < m_entries.size() && m_toAsk.size() < m_limits.maxAsked; ++i)
        if (wantsName(m_entries[i]))
            m_toAsk.push_back(i);
    m_done = std::move(done);
    m_progress = std::move(progress);
    if (m_toAsk.empty()) {
        finish();
        return;
    }
    askNext();
}

void StreamNaming::skip()
{
    if (!running())
        return;
    cancelRunning();
    finish();
}

void StreamNaming::askNext()
{
    while (m_running.size() < m_limits.atOnce && m_nextAsk < m_toAsk.size()) {
        const std::size_t entry = m_toAsk[m_nextAsk++];
        const std::uint64_t lookup =
            m_lookup.startLookup(m_entries[entry].address, m_userAgent,
                                 [this, entry](const StreamNameAnswer& result) { answer(entry, result); });
        // In time for the answer, as the port never calls done inside startLookup; answer looks
        // for the entry here.
        m_running.emplace(lookup, entry);
    }
    if (m_running.empty())
        finish();
}

void StreamNaming::answer(std::size_t entry, const StreamNameAnswer& result)
{
    for (auto running = m_running.begin(); running != m_running.end(); ++running)
        if (running->second == entry) {
            m_running.erase(running);
            break;
        }
    ++m_answered;
    // A failed lookup leaves the title as it was, and a default such as "no name" makes it empty,
    // so both stay untitled.
    if (result.ok)
        m_entries[entry].title = streamNameText(result.name);
    if (m_progress)
        m_progress(m_answered, m_toAsk.size());
    // Last, because it may reach finish, whose done may destroy this object.
    askNext();
}

void StreamNaming::cancelRunning()
{
    // Out of the table first: a cancelled lookup never answers, but the port may be a fake that
    // looks at the table again.
    const std::map<std::uint64_t, std::size_t> running = std::exchange(m_running, {});
    for (const auto& [lookup, entry] : running)
        m_lookup.cancel(lookup);
}

void StreamNaming::finish()
{
    // Left empty before done is called: done may start another naming, or end this object.
    DoneCallback done = std::exchange(m_done, {});
    std::vector<PlaylistEntry> entries = std::exchange(m_entries, {});
    m_toAsk.clear();
    m_progress = {};
    if (done)
        done(std::move(entries));
}
