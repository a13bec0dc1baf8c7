#include "Win/Paths.h"
#include "Win/System.h"

#include "TestKit/TestKit.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <thread>
#include <vector>

namespace {
[[gnu::noinline]] int FunctionOfTheTestProgram() { return 1; }
}

TEST(System, TimeAndTicks)
{
    const std::time_t before = std::time(nullptr);
    SYSTEMTIME local{}, utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    std::tm tm{};
    localtime_r(&before, &tm);
    EXPECT_EQ(local.wYear, tm.tm_year + 1900);
    EXPECT_GE(local.wMonth, 1);
    EXPECT_LE(local.wMonth, 12);
    EXPECT_LE(local.wDayOfWeek, 6);
    EXPECT_LT(local.wMilliseconds, 1000);
    const int clock = local.wHour * 3600 + local.wMinute * 60 + local.wSecond;
    const int expected = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    EXPECT_LE((clock - expected + 86400) % 86400, 2);
    EXPECT_LE(utc.wHour, 23);

    const ULONGLONG t0 = GetTickCount64();
    const DWORD s0 = GetTickCount();
    Sleep(30);
    const ULONGLONG t1 = GetTickCount64();
    EXPECT_GE(t1 - t0, 30u);
    EXPECT_LT(t1 - t0, 5000u);
    EXPECT_GE(static_cast<DWORD>(GetTickCount() - s0), 30u);
}

TEST(System, MemoryStatusIsPlausible)
{
    MEMORYSTATUSEX m{};
    ASSERT_TRUE(GlobalMemoryStatusEx(&m));
    EXPECT_EQ(m.dwLength, sizeof m);
    EXPECT_GT(m.ullTotalPhys, 16ull << 20);
    EXPECT_GT(m.ullAvailPhys, 0u);
    EXPECT_LE(m.ullAvailPhys, m.ullTotalPhys);
    EXPECT_LE(m.dwMemoryLoad, 100u);
    EXPECT_GE(m.ullTotalPageFile, m.ullTotalPhys);
    EXPECT_LT(m.ullAvailVirtual, m.ullTotalVirtual);

    const auto p = qnwin::GetProcessMemoryStatus();
    ASSERT_TRUE(p.has_value());
    EXPECT_GT(p->residentBytes, 0u);
    EXPECT_GE(p->peakResidentBytes, p->residentBytes);
    EXPECT_GE(p->virtualBytes, p->residentBytes);
    EXPECT_GE(p->peakVirtualBytes, p->virtualBytes);
}

TEST(System, ModulesOfThisProcess)
{
    const auto modules = qnwin::LoadedModules();
    ASSERT_FALSE(modules.empty());
    const std::string exe = qnwin::ExecutablePath();
    EXPECT_EQ(modules.front().path, exe);
    EXPECT_NE(exe.find("Win_tests"), std::string::npos) << exe;
    const auto lib = std::find_if(modules.begin(), modules.end(), [](const qnwin::ModuleInfo& m) {
        return m.path.ends_with("/libWin.so");
    });
    ASSERT_NE(lib, modules.end());
    for (const auto& m : modules) {
        EXPECT_NE(m.base, 0u) << m.path;
        EXPECT_GT(m.size, 0u) << m.path;
    }

    EXPECT_EQ(qnwin::ModuleFileName(reinterpret_cast<const void*>(&FunctionOfTheTestProgram)), exe);
    EXPECT_EQ(qnwin::ModuleFileName(reinterpret_cast<const void*>(&qnwin::LoadedModules)), lib->path);
    EXPECT_EQ(qnwin::ModuleFileName(nullptr), "");
}

TEST(System, ProcessesAndIdentity)
{
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
    EXPECT_NE(GetCurrentThreadId(), 0u);
    EXPECT_FALSE(qnwin::ComputerName().empty());

    // A second thread while the list is taken, however long the scan takes;
    // stopped and joined however the scan ends, so a failing scan is reported
    // rather than ending the test program.
    std::vector<qnwin::ProcessEntry> list;
    {
        std::jthread extra([](std::stop_token stop) {
            while (!stop.stop_requested()) Sleep(10);
        });
        list = qnwin::RunningProcesses();
    }
    const auto self = std::find_if(list.begin(), list.end(),
                                   [](const qnwin::ProcessEntry& p) { return p.pid == getpid(); });
    ASSERT_NE(self, list.end());
    EXPECT_EQ(self->parentPid, getppid());
    EXPECT_EQ(self->name, "Win_tests");
    EXPECT_GE(self->threads, 2);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [](const qnwin::ProcessEntry& p) { return p.pid == getppid(); }));
}

TEST(System, DiskSpaceOfTheDataFolder)
{
    const auto d = qnwin::GetDiskSpace(qnwin::DataFolder());
    ASSERT_TRUE(d.has_value());
    EXPECT_GT(d->total, 0u);
    EXPECT_LE(d->free, d->total);
    EXPECT_LE(d->freeToCaller, d->free);
    EXPECT_TRUE(qnwin::GetDiskSpace("C:\\").has_value());  // the data folder's temp
    EXPECT_FALSE(qnwin::GetDiskSpace("/no/such/folder").has_value());
}
