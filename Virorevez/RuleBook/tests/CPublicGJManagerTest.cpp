// The shared components register of the open project.
#include "RuleBook/CPublicGJManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProjectDb/CConnectManager.h"
#include "RuleBook/CGJType_ListArray.h"
#include "TestKit/TestKit.h"
#include "ToolChest/QnMfcFun.h"

namespace fs = std::filesystem;

namespace {

// Reads the file on disk directly, past the register, so the tests see what was really saved.
// "<missing>" equals none of the expected values, so a read that left it in place would fail the
// comparison.
std::string Ini(const fs::path& project, const char* section, const char* key)
{
    std::string value = "<missing>";
    QnMfc::Fun::ReadIniFileInfo(section, key, value, (project / "PublicGJ.ini").string());
    return value;
}

class PublicGJTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An old register is released before project A opens. The type list is dropped as well,
        // because it decides which sections the register reads, and an earlier test may have
        // loaded another tree.
        CPublicGJManager::Release();
        CGJType_ListArray::Release();
        m_a = qntest::MakeDir("projectA");
        m_b = qntest::MakeDir("projectB");
        // Only project A gets a file; later tests rely on B starting without one.
        fs::copy_file(fs::path(QN_TEST_DATA) / "PublicGJ.ini", m_a / "PublicGJ.ini");
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(m_a.string()), 1);
    }
    void TearDown() override
    {
        CPublicGJManager::Release();
        CConnectManager::Instance()->CloseDataBase(CQnDataBase::ProjectDataBase);
    }
    fs::path m_a, m_b;
};

}  // namespace

TEST_F(PublicGJTest, ReadsTheSmallTypesOfTheTypeList)
{
    auto* reg = CPublicGJManager::Instance();
    std::vector<unsigned> ids;
    // The result holds the whole group, including the id 7 that asked.
    EXPECT_EQ(reg->GetRelation_ComID(7, 302, "外墙共用", ids), 1);
    EXPECT_EQ(ids, (std::vector<unsigned>{5, 7, 12}));
    EXPECT_EQ(reg->GetRelation_ComID(1, 302, "电梯井共用", ids), 0);  // empty GJ value: no ids
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(reg->IsPublicGJ(99, 302, "旧记录"), 0);  // beyond Num
    EXPECT_EQ(reg->IsPublicGJ(4, 101, "框架梁共用"), 1);
    // The file does have a section 9999, but the type list has no such small type, so the section
    // is not read.
    EXPECT_EQ(reg->IsPublicGJ(1, 9999, "不是构件类型"), 0);  // no such small type
}

TEST_F(PublicGJTest, InsertRemoveAndQueries)
{
    auto* reg = CPublicGJManager::Instance();
    // Inserting merges: "5|7|5" and then {7, 9} under the same name give 5, 7, 9, each id once.
    reg->InsertPublicGJ(401, "板共用", "5|7|5");
    reg->InsertPublicGJ(401, "板共用", std::vector<unsigned>{7, 9});
    reg->InsertPublicGJ(401, "板共用|", "");
    reg->InsertPublicGJ(401, "板", "1");
    // Starts with a stray id to show that the output is cleared before it is filled.
    std::vector<unsigned> ids = {42};
    EXPECT_EQ(reg->GetRelation_ComID(9, 401, "板共用", ids), 1);
    EXPECT_EQ(ids, (std::vector<unsigned>{5, 7, 9}));

    // A result of 1 does not mean that ids were found: when the type has an entry but the name is
    // unknown, the call returns 1 with an empty list.
    struct Case {
        const char* what;
        int comId, type;
        const char* name;
        int result;
    } relations[] = {
        {"type with entry, name absent", 5, 401, "无此名", 1},
        {"name does not hold the id", 6, 401, "板共用", 0},
        {"type without entry", 5, 402, "板共用", 0},
    };
    for (const Case& c : relations) {
        ids = {42};
        EXPECT_EQ(reg->GetRelation_ComID(c.comId, c.type, c.name, ids), c.result) << c.what;
        EXPECT_TRUE(ids.empty()) << c.what;
    }

    EXPECT_EQ(reg->RemoveRelation_ComID(7, 401, "板共用"), 1);
    // The id is already gone, so a second removal reports 0.
    EXPECT_EQ(reg->RemoveRelation_ComID(7, 401, "板共用"), 0);
    EXPECT_EQ(reg->RemoveRelation_ComID(7, 402, "板共用"), 0);
    reg->GetRelation_ComID(5, 401, "板共用", ids);
    EXPECT_EQ(ids, (std::vector<unsigned>{5, 9}));

    // As above, an unknown name under a type with an entry returns 1, while a type without an
    // entry returns 0.
    EXPECT_EQ(reg->RemoveRelation(401, "无此名"), 1);
    EXPECT_EQ(reg->RemoveRelation(402, "板共用"), 0);
    EXPECT_EQ(reg->RemoveRelation(401, "板"), 1);
    EXPECT_EQ(reg->IsPublicGJ(1, 401, "板"), 0);

    std::vector<std::string> names;
    ids = {1};
    // Component id 0 is refused by both calls, but they treat the output differently: this one
    // leaves the ids as they were, GetPublicGJ_Arr clears them.
    EXPECT_EQ(reg->GetPublicGJ(0, 401, ids), 0);
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(reg->GetPublicGJ_Arr(0, 401, names, ids), 0);
    EXPECT_TRUE(ids.empty());
}

TEST_F(PublicGJTest, SaveKeepsWhatItDoesNotWrite)
{
    auto* reg = CPublicGJManager::Instance();
    // Taking out the last id leaves the name in place with an empty list, whereas RemoveRelation
    // drops the name itself.
    reg->RemoveRelation_ComID(5, 302, "外墙共用");
    reg->RemoveRelation_ComID(7, 302, "外墙共用");
    reg->RemoveRelation_ComID(12, 302, "外墙共用");
    reg->RemoveRelation(302, "电梯井共用");
    reg->InsertPublicGJ(-5, "负号", "3");
    // Release is what writes the register to the file; the checks below depend on it.
    CPublicGJManager::Release();

    // One component is left under 302, so Num falls to 1. The old Name2 stays in the file but lies
    // beyond Num and is ignored on the next read.
    EXPECT_EQ(Ini(m_a, "302", "Num"), "1");
    EXPECT_EQ(Ini(m_a, "302", "Name1"), "外墙共用");
    EXPECT_EQ(Ini(m_a, "302", "GJ1"), "");
    EXPECT_EQ(Ini(m_a, "302", "Name2"), "电梯井共用");  // left as it was
    // A section that was not read is not rewritten either.
    EXPECT_EQ(Ini(m_a, "9999", "GJ1"), "1");
    EXPECT_EQ(Ini(m_a, "101", "GJ1"), "3|4");
    EXPECT_EQ(Ini(m_a, "-5", "GJ1"), "3");
}

TEST_F(PublicGJTest, CountFarBeyondTheKeysWritten)
{
    // Numbers without keys read as one shared component named "", in the
    // place of the first of them; the count itself is not walked.
    CPublicGJManager::Release();
    // Written after the Release, which could otherwise save over it. The keys "name3" and "gj3"
    // show that letter case does not matter.
    qntest::WriteFile(m_a / "PublicGJ.ini",
                      "[302]\r\nNum=2000000000\r\nName1=甲\r\nGJ1=1|2\r\nname3=乙\r\ngj3=3\r\n"
                      "[101]\r\nNum=3\r\nName2=丙\r\nGJ2=4\r\nName9=丁\r\nGJ9=9\r\n");
    auto* reg = CPublicGJManager::Instance();
    EXPECT_EQ(reg->IsPublicGJ(2, 302, "甲"), 1);
    EXPECT_EQ(reg->IsPublicGJ(3, 302, "乙"), 1);
    EXPECT_EQ(reg->IsPublicGJ(4, 101, "丙"), 1);
    EXPECT_EQ(reg->IsPublicGJ(9, 101, "丁"), 0);  // beyond Num
    CPublicGJManager::Release();
    // Number 2 and all numbers from 4 on share the one component named "", which takes the second
    // place: 甲, "", 乙 make three.
    EXPECT_EQ(Ini(m_a, "302", "Num"), "3");
    EXPECT_EQ(Ini(m_a, "302", "Name2"), "");
    EXPECT_EQ(Ini(m_a, "302", "Name3"), "乙");
    // Under 101 the numbers 1 and 3 have no keys and become one "" in first place, followed by 丙,
    // so Num is 2.
    EXPECT_EQ(Ini(m_a, "101", "Num"), "2");
    EXPECT_EQ(Ini(m_a, "101", "Name1"), "");
    EXPECT_EQ(Ini(m_a, "101", "Name2"), "丙");
}

TEST_F(PublicGJTest, WritesOnlyIntoTheProjectItWasReadFrom)
{
    CPublicGJManager::Instance()->InsertPublicGJ(101, "框架梁共用", "8");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(m_b.string()), 1);
    CPublicGJManager::Release();  // released while B is open
    // No register was built for B, so nothing has created a file there.
    EXPECT_FALSE(fs::exists(m_b / "PublicGJ.ini"));
    EXPECT_EQ(Ini(m_a, "101", "GJ1"), "3|4|8");

    // A register still alive when another project opens is saved into its own
    // folder and rebuilt for the new one.
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(m_a.string()), 1);
    // Works on the file saved above, so 9 joins 3, 4 and 8.
    CPublicGJManager::Instance()->InsertPublicGJ(101, "框架梁共用", "9");
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(m_b.string()), 1);
    // This call finds that another project is open, saves the old register into A and returns one
    // for B.
    auto* reg = CPublicGJManager::Instance();
    EXPECT_EQ(reg->GetProjectDir(), CConnectManager::Instance()->GetFileDir());
    EXPECT_EQ(reg->IsPublicGJ(9, 101, "框架梁共用"), 0);
    EXPECT_TRUE(fs::exists(m_b / "PublicGJ.ini"));  // created empty on first use
    EXPECT_EQ(fs::file_size(m_b / "PublicGJ.ini"), 0u);
    EXPECT_EQ(Ini(m_a, "101", "GJ1"), "3|4|8|9");
}

TEST(PublicGJNoProject, NothingReadOrWritten)
{
    // Released before the project is closed, so that Instance below builds a register with no
    // folder.
    CPublicGJManager::Release();
    CConnectManager::Instance()->CloseDataBase(CQnDataBase::ProjectDataBase);
    auto* reg = CPublicGJManager::Instance();
    EXPECT_EQ(reg->GetProjectDir(), "");
    // Without a project the register still works in memory: the id can be found again, although
    // there is no folder to save to.
    reg->InsertPublicGJ(101, "x", "1");
    EXPECT_EQ(reg->IsPublicGJ(1, 101, "x"), 1);
    CPublicGJManager::Release();
}
