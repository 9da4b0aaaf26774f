#pragma once
#include "player/directory/directoryports.h"

#include <QObject>

// Name lookups through the system's resolver with QHostInfo, which answers through the event loop.
class QtDnsResolver final : public QObject, public IDnsResolver {
public:
    ~QtDnsResolver() override;
    void lookupAddresses(const std::string& hostname, std::function<void(std::vector<std::string>)> done) override;
    void lookupName(const std::string& address, std::function<void(std::string)> done) override;

private:
    std::vector<int> m_lookups;
};
