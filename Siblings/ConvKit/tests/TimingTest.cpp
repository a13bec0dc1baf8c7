/*
 * Runs real scopes and reads back what they left in the totals or sent to the print sink. Both are
 * shared by the whole process, so the fixture clears the totals before each test and restores both
 * afterwards; without that, counts would depend on which tests ran earlier. Times are checked by
 * bounds only, since a sleep may last longer than asked.
 */
#include "ConvKit/Timing.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <type_traits>

// A text where a flag belongs must not quietly turn into "true".
static_assert(!std::is_constructible_v<CTiming, const char*, const char*, const char*, int>);
static_assert(std::is_constructible_v<CTiming, const char*, int, const char*, int>);
static_assert(std::is_constructible_v<CTiming, std::string, bool, std::string, bool>);

namespace {

class TimingTest : public ::testing::Test {
protected:
    void SetUp() override { CTiming::ResetTotals(); }
    void TearDown() override
    {
        // Tests may set a sink that refers to their own local variables, so it has to be dropped
        // before another test prints.
        CTiming::SetPrintSink({});
        CTiming::ResetTotals();
    }
};

}  // namespace

TEST_F(TimingTest, ScopesAddUpPerNameAndKeepTheFirstCategory)
{
    // Three scopes of at least 5 ms give the 15 ms lower bound below; the fourth, under another
    // category, raises the count to 4 but leaves the category as it was.
    for (int i = 0; i < 3; ++i) {
        CTiming t("CCalUnitManager::CalUnitInfo", 1, "CCalUnitManager", 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    { CTiming t("CCalUnitManager::CalUnitInfo", "Other"); }
    { CTiming t("CCalEntity::IsBigThan", true, "全局统计", false); }

    const CTiming::Total a = CTiming::GetTotal("CCalUnitManager::CalUnitInfo");
    EXPECT_EQ(a.count, 4u);
    EXPECT_EQ(a.category, "CCalUnitManager");
    EXPECT_GE(a.totalMs, 15.0);
    EXPECT_GE(a.maxMs, 5.0);
    EXPECT_LE(a.maxMs, a.totalMs);
    EXPECT_EQ(CTiming::GetTotal("CCalEntity::IsBigThan").category, "全局统计");
    EXPECT_EQ(CTiming::GetTotal("never").count, 0u);

    // The report lists the largest total first.
    const std::vector<CTiming::Total> all = CTiming::GetTotals();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, "CCalUnitManager::CalUnitInfo");
    const std::string report = CTiming::Report();
    const auto first = report.find("CCalUnitManager::CalUnitInfo [CCalUnitManager]");
    const auto second = report.find("CCalEntity::IsBigThan [全局统计]");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
}

TEST_F(TimingTest, DisabledScopesRecordNothing)
{
    {
        // The print flag is on, yet being disabled takes precedence, and even the elapsed time
        // stays 0.
        CTiming t("Off", 0, "X", 1);
        EXPECT_EQ(t.ElapsedMs(), 0.0);
    }
    EXPECT_EQ(CTiming::GetTotal("Off").count, 0u);
    EXPECT_TRUE(CTiming::GetTotals().empty());
}

TEST_F(TimingTest, AScopeLeftByAnExceptionIsStillCounted)
{
    // Unwinding destroys the timer before the exception reaches the check, so its run is recorded.
    EXPECT_THROW(
        {
            CTiming t("CCalAlgMethodDecorate::DoCal", 1, "CreateEntity", 0);
            throw std::runtime_error("boom");
        },
        std::runtime_error);
    EXPECT_EQ(CTiming::GetTotal("CCalAlgMethodDecorate::DoCal").count, 1u);
}

TEST_F(TimingTest, OnlyPrintedScopesReachThePrintSink)
{
    std::vector<std::string> lines;
    CTiming::SetPrintSink([&](const std::string& line) { lines.push_back(line); });
    { CTiming t("Quiet", 1, "C", 0); }
    { CTiming t("Loud", 1, "C", 1); }
    ASSERT_EQ(lines.size(), 1u);
    // Checks the start and the unit only, because the milliseconds in between vary from run to
    // run.
    EXPECT_EQ(lines[0].rfind("[timing] Loud (C): ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" ms"), std::string::npos);
}

TEST_F(TimingTest, ScopesOnSeveralThreadsAllCount)
{
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([] {
            // Each pass makes and ends one scope, so 4 threads times 250 must give exactly 1000;
            // an unguarded counter could lose some.
            for (int k = 0; k < 250; ++k) CTiming t("Shared", "T");
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(CTiming::GetTotal("Shared").count, 1000u);
}
