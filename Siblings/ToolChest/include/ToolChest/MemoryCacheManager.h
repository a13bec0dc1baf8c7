// CQNMemoryCacheManager: gives memory back and tells whether enough is free.
#pragma once

#include <cstdint>

class CQNMemoryCacheManager {
public:
    static CQNMemoryCacheManager* Instance();
    static void Release();

    // Returns the allocator's free memory to the system (malloc_trim), then
    // answers 1 when the available physical memory is at least the minimum
    // (below), 0 when it is not. When the memory status cannot be read it
    // answers 1: nothing says memory is short.
    int ClearUpMemoryCache();

    // The minimum available memory in bytes. The default is 256 MiB, but not
    // more than an eighth of the physical memory.
    void SetMinimumAvailable(std::uint64_t bytes) { m_minimum = bytes; m_custom = true; }
    std::uint64_t MinimumAvailable() const;

private:
    CQNMemoryCacheManager() = default;
    std::uint64_t m_minimum = 0;
    bool m_custom = false;
};
