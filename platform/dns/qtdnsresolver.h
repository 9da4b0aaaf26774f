#pragma once
#include "player/directory/directoryports.h"

#include <QObject>

// Name lookups through the system's resolver with QHostInfo, which answers through the event loop.
class TQtDnsResolver final : public QObject, public IDnsResolver {
public:
    ~TQtDnsResolver() override;
    void lookupaddresses(const std::string& hostname, std::function<void(std::vector<std::string>)> done) override;
    void lookupname(const std::string& address, std::function<void(std::string)> done) override;

private:
    std::vector<int> Flookups;
};
