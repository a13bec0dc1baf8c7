// CStringBuilder, QNERROR, the memory cache, CParms, stopwatches and the
// point and vector tests.
#include "ToolChest/MemoryCacheManager.h"
#include "ToolChest/Parms.h"
#include "ToolChest/QNError.h"
#include "ToolChest/QnCommon.h"
#include "ToolChest/StringBuilder.h"

#include "Win/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

TEST(StringBuilder, JoinsTextsOfAnySize)
{
    CStringBuilder b;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        const std::string field(i % 97, static_cast<char>('a' + i % 26));
        b.Append(field, i % 3 == 0 ? 0 : 4096);
        expected += field;
    }
    b.Append("门窗", 4096);
    expected += "门窗";
    std::string out = "stale";
    b.GetString(out);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(b.GetLength(), expected.size());
    b.Clear();
    EXPECT_TRUE(b.IsEmpty());
}

TEST(QnError, ReportsGoToTheSinkAndTheDefaultLog)
{
    QNERROR::SetPrintToStderr(false);
    std::vector<std::pair<std::string, int>> got;
    QNERROR::SetLogSink([&](const std::string& text, int code) { got.emplace_back(text, code); });
    QNERROR::PrintInfo("\n解压文件a.zip 到 b 失败！\n", 2);
    QNERROR::PrintInfo("line one\nline two", 10);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (std::pair<std::string, int>("解压文件a.zip 到 b 失败！", 2)));
    EXPECT_EQ(got[1].first, "line one\nline two");

    EXPECT_TRUE(static_cast<bool>(QNERROR::SetLogSink({})));  // back to the default: the log file
    QNERROR::PrintInfo("CGridCtrlForDataSet::GetCellText1,2,name", 101);
    QNERROR::SetPrintToStderr(true);
    const std::string log = qnwin::ReadFileBytes(QNERROR::DefaultLogPath()).value_or("");
    EXPECT_NE(log.find("[101] CGridCtrlForDataSet::GetCellText1,2,name\n"), std::string::npos)
        << log;
}

TEST(MemoryCache, AnswersWhetherEnoughIsFree)
{
    CQNMemoryCacheManager* m = CQNMemoryCacheManager::Instance();
    EXPECT_EQ(m, CQNMemoryCacheManager::Instance());
    EXPECT_GT(m->MinimumAvailable(), 0u);
    m->SetMinimumAvailable(0);
    EXPECT_EQ(m->ClearUpMemoryCache(), 1);
    m->SetMinimumAvailable(UINT64_MAX);
    EXPECT_EQ(m->ClearUpMemoryCache(), 0);
    CQNMemoryCacheManager::Release();
    CQNMemoryCacheManager::Release();  // without an instance: nothing
    EXPECT_NE(CQNMemoryCacheManager::Instance()->MinimumAvailable(), UINT64_MAX);  // a new one
    CQNMemoryCacheManager::Release();
}

TEST(Parms, NamedParametersAndTheirText)
{
    CParms parms;
    EXPECT_EQ(parms.GetParmsInfo(0), "");
    parms.AddParm("H1", "500");
    CParm* dibg = parms.AddParm("dibg", "0", "底标高");
    for (int i = 0; i < 50; ++i) parms.AddParm("P" + std::to_string(i), "1");
    EXPECT_EQ(parms.GetParm("DIBG"), dibg);  // still valid, and names ignore case
    ASSERT_NE(dibg, nullptr);
    dibg->SetParmValue(3000.0);
    EXPECT_EQ(parms.GetValue("dibg"), "3000");
    dibg->SetParmValue(-2.5);
    EXPECT_EQ(dibg->GetParmValue(), "-2.5");
    EXPECT_EQ(dibg->GetParmValueF(), -2.5);
    dibg->SetParmValue(1.0 / 3);
    EXPECT_EQ(dibg->GetParmValue(), "0.333333");
    EXPECT_EQ(parms.GetParm("absent"), nullptr);
    std::string v = "stale";
    EXPECT_FALSE(parms.GetValue("absent", v));
    EXPECT_EQ(v, "stale");
    EXPECT_EQ(parms.GetValue("absent"), "");

    CParms small;
    small.AddParm("H1", "500");
    small.AddParm("B1", "2.5");
    small.AddParm("h1", "600");  // the same parameter
    EXPECT_EQ(small.GetCount(), 2);
    EXPECT_EQ(small.GetParmsInfo(0), "H1:600\nB1:2.5");

    CParms copy = small;
    copy.GetParm("B1")->SetParmValue(9.0);
    EXPECT_EQ(small.GetValue("B1"), "2.5");
    EXPECT_TRUE(copy.Remove("b1"));
    EXPECT_FALSE(copy.Remove("b1"));
    EXPECT_EQ(copy.GetParmsInfo(0), "H1:600");
    EXPECT_EQ(copy.GetAt(1), nullptr);
    EXPECT_EQ(copy.GetAt(-1), nullptr);
}

TEST(Clock, NumberedStopwatches)
{
    qncommon::ResetClocks();
    EXPECT_EQ(qncommon::EndClock(23), 0.0);  // never started
    qncommon::BeginClock(13);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double first = qncommon::EndClock(13);
    EXPECT_GE(first, 0.02);
    EXPECT_EQ(qncommon::EndClock(13), 0.0);  // already stopped
    qncommon::BeginClock(13);
    const double second = qncommon::EndClock(13);
    EXPECT_DOUBLE_EQ(qncommon::GetClockTotal(13), first + second);
    EXPECT_EQ(qncommon::GetClockTotal(14), 0.0);
}

namespace {
struct P2 {
    double x, y;
};
struct P3 {
    double x, y, z;
};
}  // namespace

TEST(PointTests, SamePointsParallelAndPerpendicularVectors)
{
    EXPECT_EQ(qncommon::IsSamePt(P3{0, 0, 0}, P3{0.06, 0.07, 0}, 0.1), 1);  // distance 0.092
    EXPECT_EQ(qncommon::IsSamePt(P3{0, 0, 0}, P3{0.06, 0.07, 0.05}, 0.1), 0);  // 0.105
    EXPECT_EQ(qncommon::IsSamePt(P2{1, 1}, P2{1, 1.05}, 0.1), 1);
    EXPECT_EQ(qncommon::Compare(P2{1, 1}, P2{1.00005, 1}), 1);  // within 1e-4
    EXPECT_EQ(qncommon::Compare(P2{1, 1}, P2{1.0002, 1}), 0);
    EXPECT_EQ(qncommon::Compare(P3{1, 1, 0}, P3{1, 1, 0.0002}), 0);

    const double fiveDegrees = 0.08726646259971647;
    EXPECT_EQ(qncommon::IsParallel(P3{1, 0, 0}, P3{-1, 0.05, 0}, fiveDegrees), 1);  // 2.9°, opposite
    EXPECT_EQ(qncommon::IsParallel(P3{1, 0, 0}, P3{1, 0.1, 0}, fiveDegrees), 0);    // 5.7°
    EXPECT_EQ(qncommon::IsParallel(P2{0, 2}, P2{0, 5}, 1e-9), 1);
    EXPECT_EQ(qncommon::IsParallel(P3{0, 0, 0}, P3{1, 0, 0}, fiveDegrees), 0);  // no direction
    EXPECT_EQ(qncommon::IsPerpendicular(P2{1, 0}, P2{0.05, 1}, fiveDegrees), 1);  // 87.1°
    EXPECT_EQ(qncommon::IsPerpendicular(P2{1, 0}, P2{-0.05, 1}, fiveDegrees), 1);
    EXPECT_EQ(qncommon::IsPerpendicular(P2{1, 0}, P2{0.1, 1}, fiveDegrees), 0);  // 84.3°
    EXPECT_EQ(qncommon::IsPerpendicular(P3{0, 0, 1}, P3{1, 1, 0}, 1e-9), 1);
    EXPECT_EQ(qncommon::IsPerpendicular(P3{0, 0, 1}, P3{0, 0, 0}, fiveDegrees), 0);
}
