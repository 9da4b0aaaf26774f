/*
 * Sends each directory request to one server after another until an answer is accepted. request()
 * files the path and callbacks under a new number, waits for the server list if needed, and
 * attempt() then makes one HTTP call at a time, calling itself again after a failure until the
 * list is used up. Callbacks hold the request's number rather than a reference, so erasing the
 * entry from m_requests is what cancels it. Searches, choice lists and clicks share this path and
 * one number sequence; m_search remembers which number is the current search.
 */
#include "player/directory/directoryclient.h"

namespace {
constexpr std::string_view noServerMessage =
    "No server of the station directory could be found. Check the Internet connection, or name a server in the "
    "DirectoryServer setting.";
}

DirectoryClient::DirectoryClient(IHttpRequests& http, DirectoryServers& servers, std::string fixedServer)
    : m_http(http), m_servers(servers), m_fixed(std::move(fixedServer))
{
    // A usable setting counts as a finished discovery, so m_servers is never asked; an unusable
    // one leaves m_discovered false and the servers are looked up.
    if (auto base = directoryBase(m_fixed)) {
        m_serverList.push_back(std::move(*base));
        m_discovered = true;
    }
}

DirectoryClient::~DirectoryClient()
{
    // An httpRequest of 0 means no HTTP call is under way, for instance while the servers are
    // still being looked up.
    for (const auto& [id, pending] : m_requests)
        if (pending.httpRequest != 0)
            m_http.cancel(pending.httpRequest);
}

void DirectoryClient::search(const DirectoryQuery& query, std::function<void(StationsAnswer)> done)
{
    cancelSearch();
    // Shared by the success and the failure lambda, of which at most one calls it.
    auto finished = std::make_shared<std::function<void(StationsAnswer)>>(std::move(done));
    m_search = request(
        searchPath(query),
        [this, finished](const std::string& body) {
            StationsAnswer answer = readStations(body);
            if (!answer.error.empty())
                return answer.error;
            // Cleared before the callback, so that a new search started from inside it does not
            // cancel this request, whose lambda is still running.
            m_search = 0;
            (*finished)(std::move(answer));
            return std::string();
        },
        [this, finished](std::string error) {
            m_search = 0;
            (*finished)({{}, std::move(error)});
        });
}

void DirectoryClient::cancelSearch()
{
    if (m_search != 0)
        cancel(m_search);
    m_search = 0;
}

std::uint64_t DirectoryClient::loadChoices(ChoiceKind kind, std::function<void(ChoicesAnswer)> done)
{
    auto finished = std::make_shared<std::function<void(ChoicesAnswer)>>(std::move(done));
    return request(
        choicesPath(kind),
        [finished](const std::string& body) {
            ChoicesAnswer answer = readChoices(body);
            if (!answer.error.empty())
                return answer.error;
            (*finished)(std::move(answer));
            return std::string();
        },
        [finished](std::string error) {
            (*finished)({{}, std::move(error)});
        });
}

void DirectoryClient::cancelChoices(std::uint64_t load)
{
    // Loads and searches draw from the same numbers, so the current search's number passed here is
    // ignored.
    if (load != m_search)
        cancel(load);
}

void DirectoryClient::countClick(const std::string& stationUuid)
{
    const auto path = clickPath(stationUuid);
    if (!path)
        return;
    // Any body is accepted, so only a failed HTTP call moves on to the next server; the final
    // error is dropped.
    request(
        *path, [](const std::string&) { return std::string(); }, [](const std::string&) {});
}

std::uint64_t DirectoryClient::request(std::string path, AcceptAnswer accept, FailedCallback failed)
{
    const std::uint64_t id = m_nextId++;
    m_requests[id] = TRequest{std::move(path), std::move(accept), std::move(failed), 0, 0, {}};
    withServers([this, id] { attempt(id); });
    return id;
}

void DirectoryClient::withServers(std::function<void()> then)
{
    if (m_discovered) {
        then();
        return;
    }
    m_waiting.push_back(std::move(then));
    if (m_discovering)
        return;
    m_discovering = true;
    // m_alive dies with the client, so an expired copy tells the callback not to touch this.
    std::weak_ptr<int> alive = m_alive;
    m_servers.discover([this, alive](std::vector<std::string> found) {
        if (alive.expired())
            return;
        m_discovering = false;
        m_serverList = std::move(found);
        // An empty answer is tried again by the next request: the network may be back by then.
        m_discovered = !m_serverList.empty();
        m_current = 0;
        // The list is emptied before the calls: a waiter that leads to a new request can then
        // queue again and start a fresh discovery.
        for (auto& waiting : std::exchange(m_waiting, {}))
            waiting();
    });
}

void DirectoryClient::attempt(std::uint64_t id)
{
    const auto found = m_requests.find(id);
    if (found == m_requests.end())
        return;
    TRequest& pending = found->second;
    if (pending.tried >= m_serverList.size()) {
        finish(id, pending.lasterror.empty() ? std::string(noServerMessage) : pending.lasterror);
        return;
    }
    // With 3 servers and m_current 2, tries 0, 1 and 2 go to servers 2, 0 and 1.
    const std::size_t server = (m_current + pending.tried) % m_serverList.size();
    ++pending.tried;
    std::weak_ptr<int> alive = m_alive;
    pending.httpRequest = m_http.startGet(m_serverList[server] + pending.path, std::string(directoryUserAgent),
                                          [this, alive, id, server](HttpResult result) {
                                              if (alive.expired())
                                                  return;
                                              const auto again = m_requests.find(id);
                                              if (again == m_requests.end())
                                                  return;
                                              again->second.httpRequest = 0;
                                              std::string error =
                                                  result.ok ? again->second.accept(result.body) : result.error;
                                              if (error.empty()) {
                                                  m_current = server;
                                                  m_requests.erase(id);
                                                  return;
                                              }
                                              again->second.lasterror = m_serverList[server] + ": " + error;
                                              attempt(id);
                                          });
}

void DirectoryClient::finish(std::uint64_t id, std::string error)
{
    const auto found = m_requests.find(id);
    if (found == m_requests.end())
        return;
    // Moved out first, since erasing destroys the entry, and erased before the call so that the
    // request is already gone when the callback runs.
    FailedCallback failed = std::move(found->second.failed);
    m_requests.erase(found);
    failed(std::move(error));
}

void DirectoryClient::cancel(std::uint64_t id)
{
    const auto found = m_requests.find(id);
    if (found == m_requests.end())
        return;
    if (found->second.httpRequest != 0)
        m_http.cancel(found->second.httpRequest);
    m_requests.erase(found);
}
