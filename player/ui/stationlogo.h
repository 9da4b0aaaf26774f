#pragma once
#include "player/playback/httpport.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <string>

// The largest logo kept, in bytes and in pixels on either side.
inline constexpr qsizetype logoByteLimit = 512 * 1024;
inline constexpr int logoSideLimit = 1024;

// The image in the bytes when Qt can decode them as one within the limits; a null image otherwise.
QImage decodeLogo(const QByteArray& bytes);

// A station's logo from its web address, fetched once and kept in a folder under a file name made
// from a hash of the address (never from the address itself). Only http and https addresses are
// fetched. A logo that could not be had is not asked for again during the run.
class StationLogo {
public:
    using Shown = std::function<void(const QImage& logo)>;

    StationLogo(IHttpRequests& http, QString folder);
    ~StationLogo();
    StationLogo(const StationLogo&) = delete;
    StationLogo& operator=(const StationLogo&) = delete;

    // The logo of the address, to shown: at once from the folder, else later (on the main thread)
    // once fetched; a null image when there is none. A later request replaces one still waiting,
    // whose shown is then never called. An empty address shows no logo at once.
    void request(const std::string& address, Shown shown);

    // The file the address's logo is kept in.
    QString filePath(const std::string& address) const;

private:
    void fetched(const std::string& address, const HttpResult& result);
    void cancelPending();

    IHttpRequests& m_http;
    QString m_folder;
    std::uint64_t m_pending = 0;
    bool m_waiting = false;
    Shown m_shown;
    std::set<std::string> m_failed;
};
