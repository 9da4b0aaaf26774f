/*
 * Checks which returned block a buffer pool hands out for a new request, and that releasing all
 * blocks resets its counts. Each reuse case takes blocks of the listed sizes, returns them in the
 * same order, then makes one request and compares pointers and counts to tell reuse from a new
 * allocation.
 */
#include <gtest/gtest.h>

#include "audiokit/debufferpool.h"

namespace {

struct TReuseCase {
    const char* what;
    std::vector<std::int32_t> returned;  // sizes of the blocks returned, in order
    std::int32_t request;
    int taken;  // index into returned, -1 for a new block
};
void PrintTo(const TReuseCase& c, std::ostream* os)
{
    *os << c.what;
}

class PoolReuse : public testing::TestWithParam<TReuseCase> {};

TEST_P(PoolReuse, ExactFirstThenSmallestSurplusBelowTheRequest)
{
    TdeBufferPool pool;
    std::vector<std::uint8_t*> blocks;
    // All blocks are taken before the first is returned. Returning each at once would let a later
    // Take reuse an earlier block, so {1030, 1024} would yield one block instead of two.
    for (const std::int32_t size : GetParam().returned)
        blocks.push_back(pool.Take(size));
    for (std::uint8_t* block : blocks)
        pool.Return(block);
    const std::size_t allocated = pool.AllocatedCount();
    std::uint8_t* const taken = pool.Take(GetParam().request);
    if (GetParam().taken < 0) {
        EXPECT_EQ(pool.AllocatedCount(), allocated + 1);
        EXPECT_EQ(TdeBufferPool::RecordedSize(taken), GetParam().request);
    } else {
        EXPECT_EQ(taken, blocks[static_cast<std::size_t>(GetParam().taken)]);
        EXPECT_EQ(pool.AvailableCount(), blocks.size() - 1);
    }
}

// A block fits from the requested size up to, but not including, twice that size: for 1024, 2047
// is reused and 2048 is not.
INSTANTIATE_TEST_SUITE_P(Cases, PoolReuse,
                         testing::Values(TReuseCase{"exact size", {1024}, 1024, 0},
                                         TReuseCase{"exact size before a closer larger one", {1030, 1024}, 1024, 1},
                                         TReuseCase{"smallest surplus", {1500, 1100, 1200}, 1024, 1},
                                         TReuseCase{"first of equal surpluses", {1100, 1100}, 1024, 0},
                                         TReuseCase{"twice the size is not reused", {2048}, 1024, -1},
                                         TReuseCase{"just under twice is reused", {2047}, 1024, 0},
                                         TReuseCase{"smaller blocks are never used", {1000}, 1024, -1},
                                         TReuseCase{"nothing returned", {}, 32, -1}));

TEST(Pool, ReleaseAllForgetsEveryBlock)
{
    TdeBufferPool pool;
    pool.Return(pool.Take(10));
    // The returned block of 10 is too small for 20, so a second block is allocated.
    pool.Take(20);
    EXPECT_EQ(pool.AllocatedCount(), 2u);
    pool.ReleaseAll();
    EXPECT_EQ(pool.AllocatedCount(), 0u);
    EXPECT_EQ(pool.AvailableCount(), 0u);
}

}  // namespace
