// Component-type trees: sections, depth, big and small types, lookups.
#include "RuleBook/CGJTypeRuleManager.h"
#include "RuleBook/CGJType_ListArray.h"
#include "RuleBook/CGJ_GJType_ListArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuleBook/CGridFaceManager.h"
#include "RuleBookTestData.h"

namespace {

// The tree is built around edge cases: a section name written in two letter cases, a family
// without a number, ids below 100 or followed by letters, five nested levels, small types outside
// any family, and ids that occur twice. The expected lists below depend on the order of its
// elements.
const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree>
  <basefloor>
    <B ComType="100" Name="梁" ShowID="1">
      <S ComType="101" Name="框架梁" ComName="KJL" ShowRelation="r"/>
      <S ComType="102abc" Name="次梁" ComName="CL"/>
    </B>
    <B Name="无号">
      <S ComType="99" Name="小号" ComName="X"/>
    </B>
  </basefloor>
  <BaseFloor>
    <B ComType="300" Name="墙">
      <S ComType="301" Name="0墙" ComName="LQ">
        <L3 ComType="302" Name="三层">
          <L4 ComType="303" Name="四层"><L5 ComType="304" Name="五层"/></L4>
        </L3>
      </S>
    </B>
  </BaseFloor>
  <ReportFloor><B ComType="900" Name="报表"/></ReportFloor>
  <AllComType>
    <S ComType="777" Name="无族"/>
    <B ComType="300" Name="墙">
      <S ComType="300" Name="同号小类" ComName="SAME"/>
      <S ComType="305" Name="砖内墙" ComName="ZNQ"/>
    </B>
    <S ComType="150" Name="悬空" ComName="NONE"/>
    <B ComType="100" Name="梁"><S ComType="101" Name="框架梁" ComName="KJL"/><S ComType="99" Name="小号"/></B>
    <B ComType="1100" Name="板钢筋"><S ComType="1101" Name="底筋" ComName="DJ"/><S ComType="305" Name="重复" ComName="DUP"/></B>
  </AllComType>
</GJTypeTree>
)";

// Gives both type lists the same tree, so a difference in their results comes from the list and
// not from the data.
class TypeTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rbtest::WriteInterfaceFile("GJTypeTree.xml", kTree);
        rbtest::WriteInterfaceFile("GJ_GJTypeTree.xml", kTree);
        // Both lists are released after the files are written, so the first Instance call in a
        // test loads the new tree.
        CGJType_ListArray::Release();
        CGJ_GJType_ListArray::Release();
    }
    void TearDown() override
    {
        CGJType_ListArray::Release();
        CGJ_GJType_ListArray::Release();
    }
};

// Returns the node names in the loader's order. The names are collected as strings, so the result
// can be compared after the loader has loaded something else. GetObjectArray appends, hence the
// fresh vector on each call.
std::vector<std::string> Names(const CGJTypeRuleManager& loader)
{
    std::vector<CGJTypeRuleNode*> nodes;
    loader.GetObjectArray(nodes);
    std::vector<std::string> names;
    for (auto* n : nodes)
        names.push_back(n->Name);
    return names;
}

}  // namespace

TEST_F(TypeTreeTest, SectionsAnyCaseDepthAndModes)
{
    CGJTypeRuleManager loader;
    // "五层" sits on the fifth level and is therefore missing from the expected names.
    ASSERT_EQ(loader.LoadXML(CGridFaceManager::GJTypeTree, CGJTypeRuleManager::BaseFloor), 1);
    // Both sections, in document order, four levels deep, node before children.
    EXPECT_EQ(Names(loader), (std::vector<std::string>{"梁", "框架梁", "次梁", "无号", "小号", "墙", "0墙", "三层", "四层"}));
    std::vector<CGJTypeRuleNode*> nodes;
    loader.GetObjectArray(nodes);
    EXPECT_EQ(nodes[1]->ComName, "KJL");
    EXPECT_EQ(nodes[1]->ShowRelation, "r");
    EXPECT_EQ(nodes[0]->ShowID, "1");
    // An attribute that is not in the file reads as empty text; the node itself is kept.
    EXPECT_EQ(nodes[3]->ComType, "");
    // The nine nodes are added to the nine already there.
    loader.GetObjectArray(nodes);  // appends
    EXPECT_EQ(nodes.size(), 18u);

    // Each of these modes ends up at the ReportFloor section. A new load replaces the nodes of the
    // one before, so "报表" stands alone each time.
    for (int mode : {3, 6, -1}) {
        EXPECT_EQ(loader.LoadXML("GJTypeTree", mode), 1);
        EXPECT_EQ(Names(loader), std::vector<std::string>{"报表"}) << mode;
    }
    // A section that is not in the file still counts as a successful load with no nodes, unlike an
    // unknown key or broken XML, which return 0.
    EXPECT_EQ(loader.LoadXML("GJTypeTree", CGJTypeRuleManager::JSSZ), 1);  // no such section
    EXPECT_TRUE(Names(loader).empty());
    EXPECT_EQ(loader.LoadXML("NoSuchKey", 0), 0);
    // The changed file takes effect at the next LoadXML of the same loader.
    rbtest::WriteInterfaceFile("GJTypeTree.xml", "<broken");
    EXPECT_EQ(loader.LoadXML("GJTypeTree", 0), 0);
    EXPECT_TRUE(Names(loader).empty());
}

TEST_F(TypeTreeTest, DeeplyNestedSectionReadsFourLevels)
{
    // Far deeper than the four levels that are kept. Code that recursed once per element would
    // need a hundred thousand stack frames here.
    constexpr int kDepth = 100000;
    std::string chain;
    // The tags are opened in one loop and closed in the next, so every element is the child of the
    // one before it and not its sibling.
    for (int level = 1; level <= kDepth; ++level)
        chain += "<N Name=\"" + std::to_string(level) + "\">";
    for (int level = 1; level <= kDepth; ++level)
        chain += "</N>";
    // "next" follows the deep branch as a sibling of "1" and shows that reading goes on at the
    // section's own level after the cut.
    rbtest::WriteInterfaceFile("GJTypeTree.xml", "<T><BaseFloor>" + chain + "<N Name=\"next\"/></BaseFloor></T>");
    CGJTypeRuleManager loader;
    ASSERT_EQ(loader.LoadXML(CGridFaceManager::GJTypeTree, CGJTypeRuleManager::BaseFloor), 1);
    EXPECT_EQ(Names(loader), (std::vector<std::string>{"1", "2", "3", "4", "next"}));
}

TEST_F(TypeTreeTest, QuantityListQueries)
{
    auto* list = CGJType_ListArray::Instance();
    std::vector<std::string> texts;
    // This list comes from the base floor sections. Ids stay as text, so "102abc" is kept whole
    // and the family without a number starts with a bare "|".
    EXPECT_EQ(list->GetAllComTypeArray(texts), 1);
    EXPECT_EQ(texts, (std::vector<std::string>{"100|梁", "101|框架梁", "102abc|次梁", "|无号", "99|小号", "300|墙", "301|0墙",
                                               "302|三层", "303|四层"}));
    // The vector is replaced, not extended. This list comes from AllComType and still holds
    // "99|小号", although a lookup by 99 fails.
    EXPECT_EQ(list->GetAllComTyp_SLGJ_Array(texts), 1);
    // "悬空" sits outside any family element, yet joins the family read before it.
    EXPECT_EQ(texts, (std::vector<std::string>{"300|墙", "300|同号小类", "305|砖内墙", "150|悬空", "100|梁", "101|框架梁", "99|小号",
                                               "1100|板钢筋", "1101|底筋", "305|重复"}));

    struct Case {
        int id;
        int nameFound;
        const char* name;
        int componentFound;
        const char* component;
    } cases[] = {
        {300, 1, "墙", 0, "-"},           // a family has no component name, even with a same-id type after it
        {305, 1, "砖内墙", 1, "ZNQ"},      // only in AllComType; the first of two wins
        {777, 0, "-", 0, "-"},             // before any family: left out
        {150, 1, "悬空", 1, "NONE"},
        {1101, 1, "底筋", 1, "DJ"},
        {99, 0, "-", 0, "-"},              // below 100: never found
        {102, 0, "-", 0, "-"},             // "102abc" is not in AllComType
        {302, 0, "-", 0, "-"},
    };
    for (const Case& c : cases) {
        // A failed lookup must leave its output alone, which the "-" makes visible.
        std::string name = "-", component = "-";
        EXPECT_EQ(list->GetComTypeName(c.id, name), c.nameFound) << c.id;
        EXPECT_EQ(name, c.name) << c.id;
        EXPECT_EQ(list->GetComponentName(c.id, component), c.componentFound) << c.id;
        EXPECT_EQ(component, c.component) << c.id;
    }

    int id = -5;
    // The search by name returns the number of the small type. On failure the id keeps its old
    // value, as the -5 below shows.
    EXPECT_EQ(list->GetComType_ComTypeName("砖内墙", id), 1);
    EXPECT_EQ(id, 305);
    id = -5;
    EXPECT_EQ(list->GetComType_ComTypeName("墙", id), 0);  // families are not looked at
    EXPECT_EQ(id, -5);

    CGJTypeBigList big;
    list->GetListArray(big);
    // GetListArray appends: the tree has three base floor families, so two calls give six entries,
    // and the second three refer to the same family objects as the first.
    list->GetListArray(big);
    ASSERT_EQ(big.size(), 6u);  // every family twice
    EXPECT_EQ(big[0], big[3]);
    // A fatal check, because the next line indexes the second small type.
    ASSERT_EQ(big[0]->m_STypeList.size(), 2u);
    EXPECT_EQ(big[0]->m_STypeList[1]->m_strComType, "102abc");
    EXPECT_EQ(big[2]->m_STypeList.size(), 3u);  // 301 and its nested 302, 303
}

TEST_F(TypeTreeTest, RebarListAndUnusableFile)
{
    auto* rebar = CGJ_GJType_ListArray::Instance();
    std::vector<unsigned> ids;
    EXPECT_EQ(rebar->GetIntComTypeArray(ids), 1);
    // The ids are read as numbers here: "102abc" becomes 102, and the family without a number
    // becomes 0.
    EXPECT_EQ(ids, (std::vector<unsigned>{100, 101, 102, 0, 99, 300, 301, 302, 303}));
    std::string name;
    EXPECT_EQ(rebar->GetComTypeName(1101, name), 1);
    EXPECT_EQ(name, "底筋");
    // Released before the file is replaced, or Instance would return the list that is already
    // loaded.
    CGJ_GJType_ListArray::Release();

    rbtest::WriteInterfaceFile("GJ_GJTypeTree.xml", "");
    rebar = CGJ_GJType_ListArray::Instance();
    // The caller's default text must survive a failed lookup.
    name = "未知类型";
    EXPECT_EQ(rebar->GetComTypeName(1101, name), 0);
    EXPECT_EQ(name, "未知类型");
    // An empty list is still a success, and the nine ids from the first call are cleared.
    EXPECT_EQ(rebar->GetIntComTypeArray(ids), 1);
    EXPECT_TRUE(ids.empty());
}

// Runs without the fixture's tree, so it releases both lists first to drop anything an earlier
// test loaded.
TEST(InstalledTypeTrees, EveryFamilyHasTypes)
{
    CGJType_ListArray::Release();
    CGJ_GJType_ListArray::Release();
    // Asks for the first small type of each hundred, from 101 up to 901, in both lists.
    for (int family = 100; family <= 900; family += 100) {
        std::string name;
        EXPECT_EQ(CGJType_ListArray::Instance()->GetComTypeName(family + 1, name), 1) << family;
        EXPECT_EQ(CGJ_GJType_ListArray::Instance()->GetComTypeName(family + 1, name), 1) << family;
    }
    std::string name;
    for (int type : {113, 205, 309, 312, 408, 512, 608, 712, 817, 904}) {
        EXPECT_EQ(CGJType_ListArray::Instance()->GetComTypeName(type, name), 1) << type;
    }
    // Only the second list is asked for this number.
    EXPECT_EQ(CGJ_GJType_ListArray::Instance()->GetComTypeName(1209, name), 1);
    CGJType_ListArray::Release();
    CGJ_GJType_ListArray::Release();
}
