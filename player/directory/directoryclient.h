#pragma once
#include "player/directory/directoryanswer.h"
#include "player/directory/directoryports.h"
#include "player/directory/directoryrequests.h"
#include "player/directory/directoryservers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

// The station directory client: searches, choice lists and click counts against the directory's
// servers. With a fixed server (the DirectoryServer setting) only that one is asked; otherwise
// the servers are found once through the DNS and tried in turn, the next after any failure (no
// answer, an HTTP error, an answer that cannot be read), the one that last answered first.
class DirectoryClient {
public:
    DirectoryClient(IHttpRequests& http, DirectoryServers& servers, std::string fixedServer);
    ~DirectoryClient();
    DirectoryClient(const DirectoryClient&) = delete;
    DirectoryClient& operator=(const DirectoryClient&) = delete;

    // Starts a search; a search still running is cancelled. done is called once, later, with
    // the stations or the message of the last failure.
    void search(const DirectoryQuery& query, std::function<void(StationsAnswer)> done);
    // Ends a running search without calling its done.
    void cancelSearch();
    bool searching() const { return m_search != 0; }

    // Loads a choice list; done is called once, later, unless the load is cancelled first.
    // Returns the load's number, for cancelChoices.
    std::uint64_t loadChoices(ChoiceKind kind, std::function<void(ChoicesAnswer)> done);
    // Ends a running load without calling its done; a finished or unknown number is ignored.
    void cancelChoices(std::uint64_t load);

    // Tells the directory a station was started (it counts the clicks); nothing comes back.
    void countClick(const std::string& stationUuid);

private:
    // The text of a readable answer's error, or empty when it was read and handed over.
    using AcceptAnswer = std::function<std::string(const std::string& body)>;
    using FailedCallback = std::function<void(std::string error)>;
    struct TRequest {
        std::string path;
        AcceptAnswer accept;
        FailedCallback failed;
        std::size_t tried = 0;
        std::uint64_t httpRequest = 0;
        std::string lasterror;
    };

    std::uint64_t request(std::string path, AcceptAnswer accept, FailedCallback failed);
    void withServers(std::function<void()> then);
    void attempt(std::uint64_t id);
    void finish(std::uint64_t id, std::string error);
    void cancel(std::uint64_t id);

    IHttpRequests& m_http;
    DirectoryServers& m_servers;
    std::string m_fixed;
    std::vector<std::string> m_serverList;
    bool m_discovered = false;
    bool m_discovering = false;
    std::vector<std::function<void()>> m_waiting;
    std::size_t m_current = 0;
    std::map<std::uint64_t, TRequest> m_requests;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_search = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
