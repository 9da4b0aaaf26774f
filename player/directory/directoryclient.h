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
class TDirectoryClient {
public:
    TDirectoryClient(IDirectoryHttp& http, TDirectoryServers& servers, std::string fixedserver);
    ~TDirectoryClient();
    TDirectoryClient(const TDirectoryClient&) = delete;
    TDirectoryClient& operator=(const TDirectoryClient&) = delete;

    // Starts a search; a search still running is cancelled. done is called once, later, with
    // the stations or the message of the last failure.
    void search(const TDirectoryQuery& query, std::function<void(TStationsAnswer)> done);
    // Ends a running search without calling its done.
    void cancelsearch();
    bool searching() const { return Fsearch != 0; }

    // Loads a choice list; done is called once, later.
    void loadchoices(TChoiceKind kind, std::function<void(TChoicesAnswer)> done);

    // Tells the directory a station was started (it counts the clicks); nothing comes back.
    void countclick(const std::string& stationuuid);

private:
    // The text of a readable answer's error, or empty when it was read and handed over.
    using TAccept = std::function<std::string(const std::string& body)>;
    using TFailed = std::function<void(std::string error)>;
    struct TRequest {
        std::string path;
        TAccept accept;
        TFailed failed;
        std::size_t tried = 0;
        std::uint64_t httprequest = 0;
        std::string lasterror;
    };

    std::uint64_t request(std::string path, TAccept accept, TFailed failed);
    void withservers(std::function<void()> then);
    void attempt(std::uint64_t id);
    void finish(std::uint64_t id, std::string error);
    void cancel(std::uint64_t id);

    IDirectoryHttp& Fhttp;
    TDirectoryServers& Fservers;
    std::string Ffixed;
    std::vector<std::string> Fserverlist;
    bool Fdiscovered = false;
    bool Fdiscovering = false;
    std::vector<std::function<void()>> Fwaiting;
    std::size_t Fcurrent = 0;
    std::map<std::uint64_t, TRequest> Frequests;
    std::uint64_t Fnextid = 1;
    std::uint64_t Fsearch = 0;
    std::shared_ptr<int> Falive = std::make_shared<int>(0);
};
