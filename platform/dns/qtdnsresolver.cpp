/*
 * Answers host name and address lookups through the event loop. Each lookup's id stays in
 * m_lookups until its answer arrives, and a failed lookup gives an empty result, not an error.
 */
#include "platform/dns/qtdnsresolver.h"

#include <QHostAddress>
#include <QHostInfo>

#include <algorithm>

QtDnsResolver::~QtDnsResolver()
{
    // Only unanswered lookups are still listed; their done is never called.
    for (int lookup : m_lookups)
        QHostInfo::abortHostLookup(lookup);
}

void QtDnsResolver::lookupAddresses(const std::string& hostname, std::function<void(std::vector<std::string>)> done)
{
    const int lookup = QHostInfo::lookupHost(QString::fromStdString(hostname), this,
                                             [this, done = std::move(done)](const QHostInfo& info) {
                                                 // Taken out before done runs, so that m_lookups is
                                                 // not touched after the caller's code.
                                                 std::erase(m_lookups, info.lookupId());
                                                 std::vector<std::string> addresses;
                                                 if (info.error() == QHostInfo::NoError)
                                                     for (const QHostAddress& address : info.addresses())
                                                         addresses.push_back(address.toString().toStdString());
                                                 done(std::move(addresses));
                                             });
    // Relies on the answer coming after this line: an earlier one would leave its id listed for
    // good.
    m_lookups.push_back(lookup);
}

void QtDnsResolver::lookupName(const std::string& address, std::function<void(std::string)> done)
{
    // Given an address, QHostInfo looks up its name; without one the name is the address itself.
    const QString text = QString::fromStdString(address);
    const int lookup = QHostInfo::lookupHost(text, this, [this, text, done = std::move(done)](const QHostInfo& info) {
        std::erase(m_lookups, info.lookupId());
        const QString name = info.hostName();
        // A host name that parses as an address counts as no name, even an IPv6 address spelled
        // differently from text.
        const bool named =
            info.error() == QHostInfo::NoError && !name.isEmpty() && QHostAddress(name).isNull() && name != text;
        done(named ? name.toStdString() : std::string());
    });
    m_lookups.push_back(lookup);
}
