#include "player/directory/directoryclient.h"

namespace {
constexpr std::string_view msgnoserver =
    "No server of the station directory could be found. Check the Internet connection, or name a server in the "
    "DirectoryServer setting.";
}

TDirectoryClient::TDirectoryClient(IDirectoryHttp& http, TDirectoryServers& servers, std::string fixedserver)
    : Fhttp(http), Fservers(servers), Ffixed(std::move(fixedserver))
{
    if (auto base = directorybase(Ffixed)) {
        Fserverlist.push_back(std::move(*base));
        Fdiscovered = true;
    }
}

TDirectoryClient::~TDirectoryClient()
{
    for (const auto& [id, pending] : Frequests)
        if (pending.httprequest != 0)
            Fhttp.cancel(pending.httprequest);
}

void TDirectoryClient::search(const TDirectoryQuery& query, std::function<void(TStationsAnswer)> done)
{
    cancelsearch();
    auto finished = std::make_shared<std::function<void(TStationsAnswer)>>(std::move(done));
    Fsearch = request(
        searchpath(query),
        [this, finished](const std::string& body) {
            TStationsAnswer answer = readstations(body);
            if (!answer.error.empty())
                return answer.error;
            Fsearch = 0;
            (*finished)(std::move(answer));
            return std::string();
        },
        [this, finished](std::string error) {
            Fsearch = 0;
            (*finished)({{}, std::move(error)});
        });
}

void TDirectoryClient::cancelsearch()
{
    if (Fsearch != 0)
        cancel(Fsearch);
    Fsearch = 0;
}

void TDirectoryClient::loadchoices(TChoiceKind kind, std::function<void(TChoicesAnswer)> done)
{
    auto finished = std::make_shared<std::function<void(TChoicesAnswer)>>(std::move(done));
    request(
        choicespath(kind),
        [finished](const std::string& body) {
            TChoicesAnswer answer = readchoices(body);
            if (!answer.error.empty())
                return answer.error;
            (*finished)(std::move(answer));
            return std::string();
        },
        [finished](std::string error) {
            (*finished)({{}, std::move(error)});
        });
}

void TDirectoryClient::countclick(const std::string& stationuuid)
{
    const auto path = clickpath(stationuuid);
    if (!path)
        return;
    request(
        *path, [](const std::string&) { return std::string(); }, [](const std::string&) {});
}

std::uint64_t TDirectoryClient::request(std::string path, TAccept accept, TFailed failed)
{
    const std::uint64_t id = Fnextid++;
    Frequests[id] = TRequest{std::move(path), std::move(accept), std::move(failed), 0, 0, {}};
    withservers([this, id] { attempt(id); });
    return id;
}

void TDirectoryClient::withservers(std::function<void()> then)
{
    if (Fdiscovered) {
        then();
        return;
    }
    Fwaiting.push_back(std::move(then));
    if (Fdiscovering)
        return;
    Fdiscovering = true;
    std::weak_ptr<int> alive = Falive;
    Fservers.discover([this, alive](std::vector<std::string> found) {
        if (alive.expired())
            return;
        Fdiscovering = false;
        Fserverlist = std::move(found);
        // An empty answer is tried again by the next request: the network may be back by then.
        Fdiscovered = !Fserverlist.empty();
        Fcurrent = 0;
        for (auto& waiting : std::exchange(Fwaiting, {}))
            waiting();
    });
}

void TDirectoryClient::attempt(std::uint64_t id)
{
    const auto found = Frequests.find(id);
    if (found == Frequests.end())
        return;
    TRequest& pending = found->second;
    if (pending.tried >= Fserverlist.size()) {
        finish(id, pending.lasterror.empty() ? std::string(msgnoserver) : pending.lasterror);
        return;
    }
    const std::size_t server = (Fcurrent + pending.tried) % Fserverlist.size();
    ++pending.tried;
    std::weak_ptr<int> alive = Falive;
    pending.httprequest = Fhttp.startget(Fserverlist[server] + pending.path, std::string(directoryuseragent),
                                         [this, alive, id, server](THttpResult result) {
                                             if (alive.expired())
                                                 return;
                                             const auto again = Frequests.find(id);
                                             if (again == Frequests.end())
                                                 return;
                                             again->second.httprequest = 0;
                                             std::string error =
                                                 result.ok ? again->second.accept(result.body) : result.error;
                                             if (error.empty()) {
                                                 Fcurrent = server;
                                                 Frequests.erase(id);
                                                 return;
                                             }
                                             again->second.lasterror = Fserverlist[server] + ": " + error;
                                             attempt(id);
                                         });
}

void TDirectoryClient::finish(std::uint64_t id, std::string error)
{
    const auto found = Frequests.find(id);
    if (found == Frequests.end())
        return;
    TFailed failed = std::move(found->second.failed);
    Frequests.erase(found);
    failed(std::move(error));
}

void TDirectoryClient::cancel(std::uint64_t id)
{
    const auto found = Frequests.find(id);
    if (found == Frequests.end())
        return;
    if (found->second.httprequest != 0)
        Fhttp.cancel(found->second.httprequest);
    Frequests.erase(found);
}
