#pragma once
#include "player/catalogue/streamnameport.h"

#include <QNetworkAccessManager>
#include <QObject>

class QUrl;

#include <cstdint>
#include <map>
#include <memory>

// The stream-name lookup on QNetworkAccessManager: a GET that asks for the stream's ICY details
// (Icy-MetaData: 1) and is aborted as soon as the answer's headers are in, or when they are not in
// within the time limit. Redirects are followed; no proxy is used. A SHOUTcast server answers
// "ICY 200 OK", which is no HTTP status line to QNetworkAccessManager: an http address whose
// answer it cannot read is asked again over a plain connection, whose head is read here.
class QtStreamNameLookup final : public QObject, public IStreamNameLookup {
public:
    // The time a stream has to send its headers.
    static constexpr int defaultTimeLimitMs = 3000;

    explicit QtStreamNameLookup(int timeLimitMs = defaultTimeLimitMs);
    ~QtStreamNameLookup() override;
    QtStreamNameLookup(const QtStreamNameLookup&) = delete;
    QtStreamNameLookup& operator=(const QtStreamNameLookup&) = delete;

    std::uint64_t startLookup(const std::string& url, const std::string& userAgent, DoneCallback done) override;
    void cancel(std::uint64_t lookup) override;

private:
    struct Active;
    // The lookup out of the table, its request aborted and let go; null when unknown.
    std::unique_ptr<Active> take(std::uint64_t lookup);
    // Ends the lookup with the answer: the request is aborted first, then done is called.
    void end(std::uint64_t lookup, StreamNameAnswer answer);
    void headersIn(std::uint64_t lookup);
    // Asks again over a plain connection and reads the answer's head itself.
    void askPlainly(std::uint64_t lookup, const QUrl& address, const std::string& userAgent);

    int m_timeLimitMs;
    QNetworkAccessManager m_manager;
    std::map<std::uint64_t, std::unique_ptr<Active>> m_active;
    std::uint64_t m_next = 0;
};
