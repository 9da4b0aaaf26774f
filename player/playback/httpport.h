#pragma once
#include <cstdint>
#include <functional>
#include <string>

// The outcome of one GET.
struct THttpResult {
    bool ok = false;
    std::string body;  // the response body's bytes, when ok
    std::string error;  // the client's text of the failure, when not ok
};

// The program's one HTTP client. It follows redirects, sends the program's headers, keeps
// cookies and uses no proxy.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // GETs the address and returns when the body has arrived or the request has failed; the
    // connection is closed when no other GET is in progress. The window keeps processing its
    // events meanwhile, so this call may be re-entered (the later GET ends first).
    virtual THttpResult get(const std::string& url) = 0;
    // Closes the connection: every GET in progress ends as failed.
    virtual void disconnect() = 0;

    // A connection was made for a GET.
    std::function<void()> onconnected;
    // Bytes of a body arrived: the number since the previous call.
    std::function<void(std::int64_t bytes)> onwork;
};
