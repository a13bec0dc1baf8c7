// Unit aliases, factors and the allowed-unit choice.
#include "RuleBook/CCalUnitManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"

namespace {

// A unit table over an alias file of the test's own.
class CalUnitTest : public ::testing::Test {
protected:
    // The stream is a temporary, so the file is flushed and closed at the end of that statement,
    // before Release and Instance run. Release has to come before Instance, because a table that
    // is already built would not see the new file.
    void SetUp() override
    {
        std::ofstream(qntest::DataHome() / "SysData" / "TransUnit.ini")
            << "[TransUnit]\nNum=3\n"
               "Unit1=m3\nUnits1=立方米|方|M3\n"
               "Unit2=m\nUnits2=米|m\n"
               "Unit3=m2\nUnits3=平方米|方\n";  // "方" listed again: the later unit wins
        CCalUnitManager::Release();
        m_units = CCalUnitManager::Instance();
    }
    // Drops the table made from this alias file so that a later test does not work with it.
    // m_units must not be used after this point.
    void TearDown() override { CCalUnitManager::Release(); }
    CCalUnitManager* m_units = nullptr;
};

}  // namespace

TEST_F(CalUnitTest, CalUnitInfoChoosesAnAllowedUnit)
{
    // The number in front of the unit becomes the factor and the rest is looked up as an alias:
    // "100立方米" gives m3 and 100, "2.5米" gives m and 2.5. A unit without a number has factor 1.
    // Number text that is not well formed is read as far as it goes, so "1.2.3" counts as 1.2 and
    // a lone "." as 0.
    struct Case {
        const char* unit;
        std::vector<std::string> allowed;
        const char* chosen;
        double factor;
    } cases[] = {
        {"100立方米", {"m2", "m3"}, "m3", 100},
        {"m3", {"m3"}, "m3", 1},
        {"kg", {"m3", "m2"}, "m3", 1},        // no alias, not allowed: the first
        {"M3", {"m2", "m3"}, "m3", 1},
        {"m3", {"M3", "m3"}, "m3", 1},        // allowed units compare exactly
        {"方", {"m3", "m2"}, "m2", 1},        // later unit wins the alias
        {"100", {"m3", "100"}, "100", 100},   // digits only: the whole text
        {"2.5米", {"m2", "m"}, "m", 2.5},
        {"1.2.3m", {"m"}, "m", 1.2},
        {".m", {"m"}, "m", 0},
    };
    for (Case& c : cases) {
        // Both start values differ from every expected result, so a call that failed to set mode
        // or factor would show.
        int mode = 0;
        double factor = -1;
        EXPECT_EQ(m_units->CalUnitInfo(c.unit, c.allowed, mode, factor), c.chosen) << c.unit;
        EXPECT_EQ(mode, 3) << c.unit;
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.unit;
    }
    // With no allowed units there is nothing to choose, not even a first one as for "kg" above:
    // the result is empty, and mode and factor keep the 7 they came in with.
    std::vector<std::string> none;
    int mode = 7;
    double factor = 7;
    EXPECT_EQ(m_units->CalUnitInfo("100m3", none, mode, factor), "");
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(factor, 7);
}

TEST_F(CalUnitTest, RevertCheckAndQuantity)
{
    std::string unit;
    double factor = 0;
    EXPECT_EQ(m_units->RevertUnit("2.5米", unit, factor), 1);
    EXPECT_EQ(unit, "m");
    EXPECT_DOUBLE_EQ(factor, 2.5);
    // Text of digits only has no unit part, so the whole text comes back as the unit and also
    // counts as the factor.
    m_units->RevertUnit("100", unit, factor);
    EXPECT_EQ(unit, "100");
    EXPECT_DOUBLE_EQ(factor, 100);
    // An unknown unit is handed back unchanged with factor 1, which also replaces the 100 left by
    // the call before.
    m_units->RevertUnit("kg", unit, factor);
    EXPECT_EQ(unit, "kg");
    EXPECT_DOUBLE_EQ(factor, 1);

    // CheckUnitAllow is stricter than CalUnitInfo: "100" is refused even though the list holds
    // "100", and "kg" gets no fallback to the first allowed unit.
    std::vector<std::string> allowed = {"100"}, m3 = {"m2", "m3"}, none;
    EXPECT_EQ(m_units->CheckUnitAllow("100", allowed), 0);  // empty unit part
    EXPECT_EQ(m_units->CheckUnitAllow("100立方米", m3), 1);
    EXPECT_EQ(m_units->CheckUnitAllow("kg", m3), 0);
    EXPECT_EQ(m_units->CheckUnitAllow("m3", none), 0);

    // The quantity is multiplied by the factor of the unit, 12.5 * 100 = 1250.
    EXPECT_DOUBLE_EQ(m_units->RevertQuantity("12.5", "100m3"), 1250);
    EXPECT_DOUBLE_EQ(m_units->RevertQuantity("12.5", "m3"), 12.5);
    // The formula is worked out before the factor is applied: (2+3) * 10 = 50, where plain joined
    // text 2+3*10 would give 32.
    EXPECT_DOUBLE_EQ(m_units->RevertQuantity("2+3", "10m"), 50);
    // Here the number text must be valid as a whole; CalUnitInfo accepts the same unit with factor
    // 1.2.
    EXPECT_EQ(m_units->RevertQuantity("12.5", "1.2.3m"), 0);  // not a formula
    EXPECT_EQ(m_units->RevertQuantity("abc", "m"), 0);
}

TEST_F(CalUnitTest, SpecialTypeWarnings)
{
    // The unit text is compared as given and not through the aliases: 902 warns for "m2" but not
    // for "平方米", which the table maps to m2.
    struct Case {
        int type;
        const char* unit;
        bool warns;
    } cases[] = {
        {902, "m2", true}, {902, "m3", true}, {903, "m", true}, {903, "m3", true},
        {902, "m", false}, {901, "m3", false}, {903, "m2", false}, {902, "平方米", false},
    };
    for (const Case& c : cases) {
        // The command line must be emptied for each case, or the warning of an earlier one would
        // still be found in the text.
        qnui::CommandLine::Instance().Clear();
        // The result is 1 with or without a warning, so only the command line text tells the two
        // apart.
        EXPECT_EQ(m_units->CheckSpecComType_Unit(c.type, c.unit), 1);
        bool shown = qnui::CommandLine::Instance().Text().find("此单位计算结果公式中A值为0") != std::string::npos;
        EXPECT_EQ(shown, c.warns) << c.type << " " << c.unit;
    }
}

TEST(CalUnitFile, MissingFileAndReload)
{
    auto file = qntest::DataHome() / "SysData" / "TransUnit.ini";
    std::filesystem::remove(file);
    CCalUnitManager::Release();
    std::string unit;
    double factor = 0;
    // Without a file there are no aliases, and the text comes back as its own unit.
    CCalUnitManager::Instance()->RevertUnit("立方米", unit, factor);
    EXPECT_EQ(unit, "立方米");

    std::ofstream(file) << "[TransUnit]\nNum=1\nUnit1=m3\nUnits1=立方米\n";
    CCalUnitManager::Instance()->RevertUnit("立方米", unit, factor);
    EXPECT_EQ(unit, "立方米");  // read once
    // Only a Release followed by a new Instance call picks up the file written above.
    CCalUnitManager::Release();
    CCalUnitManager::Instance()->RevertUnit("立方米", unit, factor);
    EXPECT_EQ(unit, "m3");
    CCalUnitManager::Release();
}

TEST(CalUnitFile, CountFarBeyondTheUnitsWrittenReadsThemAll)
{
    // A count of two thousand million is read over the units the file holds,
    // not number by number; a unit written after a gap is read too.
    std::ofstream(qntest::DataHome() / "SysData" / "TransUnit.ini")
        << "[TransUnit]\nNum=2000000000\nUnit1=m3\nUnits1=立方米\nunit7=m2\nUNITS7=平方米\n"
           "Unit9=t\nUnits09=吨\n";
    CCalUnitManager::Release();
    std::string unit;
    double factor = 0;
    auto* units = CCalUnitManager::Instance();
    // Key names match in any letter case, as "unit7" and "UNITS7" show below, but the digits must
    // agree exactly.
    units->RevertUnit("立方米", unit, factor);
    EXPECT_EQ(unit, "m3");
    units->RevertUnit("平方米", unit, factor);
    EXPECT_EQ(unit, "m2");
    units->RevertUnit("吨", unit, factor);
    EXPECT_EQ(unit, "吨");  // "Units09" is not the key of unit 9
    CCalUnitManager::Release();

    // The count still bounds the units read.
    std::ofstream(qntest::DataHome() / "SysData" / "TransUnit.ini")
        << "[TransUnit]\nNum=6\nUnit1=m3\nUnits1=立方米\nUnit7=m2\nUnits7=平方米\n";
    // Unit 7 lies beyond Num=6, so its alias is not loaded and the text stays as it is.
    CCalUnitManager::Instance()->RevertUnit("平方米", unit, factor);
    EXPECT_EQ(unit, "平方米");
    CCalUnitManager::Release();
}
