#include "platform/pulse/gapcounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One arrival: frames, the clock in milliseconds, and whether nothing more waited.
struct Arrival {
    std::int64_t frames;
    std::int64_t milliseconds;
    bool drained = true;
};

struct GapCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::int64_t lost;
};

// Blocks of 100 ms arriving on time from the given moment for the given count.
std::vector<Arrival> steady(std::int64_t fromMs, int blocks)
{
    std::vector<Arrival> arrivals;
    for (int i = 1; i <= blocks; ++i)
        arrivals.push_back({4800, fromMs + 100 * i});
    return arrivals;
}

std::vector<Arrival> join(std::vector<std::vector<Arrival>> parts)
{
    std::vector<Arrival> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST(GapCounterTest, CountsOnlyWhatTheServerDropped)
{
    const GapCase cases[] = {
        {"steady pace loses nothing", steady(0, 50), 0},
        {"late blocks within the threshold lose nothing",
         join({steady(0, 10), {{4800, 1700}, {4800, 1750}}, steady(1200, 10)}), 0},
        // Read at 1 s, then not for 25 s: 21.9 s came in as a backlog, then the pace went on; 26.2 s
        // were heard by the next block, 23 s came in.
        {"a stall the server could not hold loses the rest",
         join({steady(0, 10),
               {{48000 * 10, 26000, false}, {48000 * 11, 26050, false}, {4800 + 38400, 26100}},
               steady(26100, 10)}),
         48000 * 32 / 10},
        // A source that runs two seconds ahead at its start and in bursts after.
        {"a source ahead of the clock loses nothing", join({{{96000, 10, false}, {4800, 20}}, steady(20, 20)}), 0},
    };
    for (const GapCase& row : cases) {
        SCOPED_TRACE(row.name);
        GapCounter counter;
        for (const Arrival& arrival : row.arrivals)
            counter.arrived(arrival.frames, arrival.milliseconds * 1000, arrival.drained);
        EXPECT_NEAR(static_cast<double>(counter.lostFrames()), static_cast<double>(row.lost), 4800.0);
    }
}

TEST(GapCounterTest, APauseIsNoLoss)
{
    GapCounter counter;
    for (const Arrival& arrival : steady(0, 10))
        counter.arrived(arrival.frames, arrival.milliseconds * 1000, true);
    counter.restart();
    for (const Arrival& arrival : steady(60000, 10))
        counter.arrived(arrival.frames, arrival.milliseconds * 1000, true);
    EXPECT_EQ(counter.lostFrames(), 0);
}

}  // namespace
