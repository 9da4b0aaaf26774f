/*
 * Hands out byte blocks by size and takes them back for reuse. FMemoryHandles owns the blocks from
 * creation until ReleaseAll, while FAvailableMemoryBuffers lists plain pointers to those now
 * returned. Take searches that list before it allocates, and Return puts a pointer back on it; the
 * size stored in front of the data lets the search work from the pointer alone.
 */
#include "audiokit/debufferpool.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "audiokit/deerrors.h"

namespace {
// Room for the recorded size, keeping the data area aligned for any header placed in it.
constexpr std::size_t blockheadersize = alignof(std::max_align_t);
}  // namespace

std::int32_t TdeBufferPool::RecordedSize(const std::uint8_t* data)
{
    std::int32_t size = 0;
    // The pointer must be one that Take gave out, because the size is read from the bytes in front
    // of it.
    std::memcpy(&size, data - blockheadersize, sizeof size);
    return size;
}

std::uint8_t* TdeBufferPool::Take(std::int32_t n)
{
    auto remembered = FAvailableMemoryBuffers.end();
    std::int32_t smallestsurplus = 0;
    for (auto it = FAvailableMemoryBuffers.begin(); it != FAvailableMemoryBuffers.end(); ++it) {
        const std::int32_t size = RecordedSize(*it);
        if (size == n) {
            remembered = it;
            break;
        }
        const std::int32_t surplus = size - n;
        // For n = 100, a block of 150 has surplus 50 and qualifies; one of 200 has surplus 100 and
        // is passed over, so small requests do not tie up much larger blocks.
        if (size > n && surplus < n && (remembered == FAvailableMemoryBuffers.end() || surplus < smallestsurplus)) {
            remembered = it;
            smallestsurplus = surplus;
        }
    }
    if (remembered != FAvailableMemoryBuffers.end()) {
        std::uint8_t* const data = *remembered;
        FAvailableMemoryBuffers.erase(remembered);
        return data;
    }
    std::unique_ptr<std::uint8_t[]> block;
    try {
        block = std::make_unique<std::uint8_t[]>(blockheadersize + static_cast<std::size_t>(n < 0 ? 0 : n));
    } catch (const std::bad_alloc&) {
        throw EACMAudioOutError("Cannot allocate global memory.");
    }
    std::memcpy(block.get(), &n, sizeof n);
    std::uint8_t* const data = block.get() + blockheadersize;
    FMemoryHandles.push_back(std::move(block));
    return data;
}

void TdeBufferPool::Return(std::uint8_t* data)
{
    // Return a block once per Take: listed twice, it could be handed to two takers.
    FAvailableMemoryBuffers.push_back(data);
}

void TdeBufferPool::ReleaseAll()
{
    // These pointers lead into the blocks freed next, so they go too; data pointers still held by
    // callers become invalid.
    FAvailableMemoryBuffers.clear();
    FMemoryHandles.clear();
}
