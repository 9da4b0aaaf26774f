/*
 * Answers name and address lookups from two maps the test fills. Each lookup logs its question and
 * queues a closure holding the callback and its result; completeall then runs the closures in the
 * order asked.
 */
#pragma once
#include "player/directory/directoryports.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The name lookups from tables; the answers come when the test calls completeall().
class TFakeDnsResolver final : public IDnsResolver {
public:
    void lookupAddresses(const std::string& hostname, std::function<void(std::vector<std::string>)> done) override
    {
        asked.push_back(hostname);
        const auto found = addresses.find(hostname);
        // The result is copied now, so later changes to the table don't reach a waiting lookup. An
        // unlisted host gives an empty list.
        Fpending.push_back(
            [done = std::move(done), result = found != addresses.end() ? found->second : std::vector<std::string>{}] {
                done(result);
            });
    }
    void lookupName(const std::string& address, std::function<void(std::string)> done) override
    {
        asked.push_back(address);
        const auto found = names.find(address);
        Fpending.push_back(
            [done = std::move(done), result = found != names.end() ? found->second : std::string()] { done(result); });
    }

    void completeall()
    {
        while (!Fpending.empty()) {
            // Taken off the queue before it runs, because the callback may start another lookup,
            // which this same loop then answers.
            auto next = std::move(Fpending.front());
            Fpending.pop_front();
            next();
        }
    }

    std::map<std::string, std::vector<std::string>> addresses;
    std::map<std::string, std::string> names;
    std::vector<std::string> asked;

private:
    std::deque<std::function<void()>> Fpending;
};
