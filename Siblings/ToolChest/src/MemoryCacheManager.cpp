#include "ToolChest/MemoryCacheManager.h"

#include <malloc.h>

#include <algorithm>
#include <mutex>

#include "Win/System.h"

namespace {

std::mutex g_mutex;
CQNMemoryCacheManager* g_instance = nullptr;

constexpr std::uint64_t kDefaultMinimum = 256ull << 20;

}  // namespace

CQNMemoryCacheManager* CQNMemoryCacheManager::Instance()
{
    std::lock_guard lock(g_mutex);
    if (!g_instance) g_instance = new CQNMemoryCacheManager;
    return g_instance;
}

void CQNMemoryCacheManager::Release()
{
    std::lock_guard lock(g_mutex);
    delete g_instance;
    g_instance = nullptr;
}

std::uint64_t CQNMemoryCacheManager::MinimumAvailable() const
{
    if (m_custom) return m_minimum;
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return kDefaultMinimum;
    return std::min<std::uint64_t>(kDefaultMinimum, status.ullTotalPhys / 8);
}

int CQNMemoryCacheManager::ClearUpMemoryCache()
{
    ::malloc_trim(0);
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (!GlobalMemoryStatusEx(&status)) return 1;
    return status.ullAvailPhys >= MinimumAvailable() ? 1 : 0;
}
