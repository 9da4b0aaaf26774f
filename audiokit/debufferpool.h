#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// Memory blocks that a capture device recycles by size, so a running device allocates nothing
// per buffer. Each block records the size it was asked for in a small header before its data.
class TdeBufferPool {
public:
    // A block of n bytes: a returned one of exactly n, else the returned one with the smallest
    // surplus below n, else a new one. Raises "Cannot allocate global memory." when none can be made.
    std::uint8_t* Take(std::int32_t n);
    void Return(std::uint8_t* data);
    // Frees every block ever made.
    void ReleaseAll();

    static std::int32_t RecordedSize(const std::uint8_t* data);
    std::size_t AllocatedCount() const { return FMemoryHandles.size(); }
    std::size_t AvailableCount() const { return FAvailableMemoryBuffers.size(); }

private:
    std::vector<std::uint8_t*> FAvailableMemoryBuffers;
    std::vector<std::unique_ptr<std::uint8_t[]>> FMemoryHandles;
};
