/*
 * Asks the system's resolver for addresses and names, and checks that the answers come through the
 * callback while the event loop runs, and not at all once the resolver is gone.
 */
#include "platform/dns/qtdnsresolver.h"

#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

// Against the system's resolver, with the names every machine has (no network needed).
TEST(QtDnsResolver, LooksUpAddressesAndNames)
{
    QtDnsResolver resolver;
    std::optional<std::vector<std::string>> addresses;
    resolver.lookupAddresses("localhost", [&](std::vector<std::string> found) { addresses = std::move(found); });
    EXPECT_FALSE(addresses) << "answered inside the call";
    (void)QTest::qWaitFor([&] { return addresses.has_value(); }, 20000);
    ASSERT_TRUE(addresses);
    // Either loopback address will do, since machines differ in what localhost gives.
    EXPECT_TRUE(std::ranges::find(*addresses, "127.0.0.1") != addresses->end() ||
                std::ranges::find(*addresses, "::1") != addresses->end());

    std::optional<std::string> name;
    resolver.lookupName("127.0.0.1", [&](std::string found) { name = std::move(found); });
    (void)QTest::qWaitFor([&] { return name.has_value(); }, 20000);
    ASSERT_TRUE(name);
    EXPECT_TRUE(name->starts_with("localhost")) << *name;

    std::optional<std::vector<std::string>> none;
    // The .invalid ending is reserved and never resolves, so this shows that a failed lookup still
    // answers, with an empty list.
    resolver.lookupAddresses("no-such-host.invalid", [&](std::vector<std::string> found) { none = std::move(found); });
    (void)QTest::qWaitFor([&] { return none.has_value(); }, 20000);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(QtDnsResolver, LookupsEndWithTheResolver)
{
    bool answered = false;
    {
        QtDnsResolver resolver;
        resolver.lookupAddresses("localhost", [&](std::vector<std::string>) { answered = true; });
    }
    // Runs the event loop for a while, so that an answer still on its way would arrive and be
    // seen.
    QTest::qWait(200);
    EXPECT_FALSE(answered);
}
