// Rule-table inputs that once broke the loaders or the queries.
#include "RuleBook/CQDDEManagers.h"
#include "RuleBook/CQDDE_FJCC_Controler.h"
#include "RuleBook/CQDDE_JSGZ_Controler.h"
#include "RuleBook/CQDDE_SWL_Controler.h"
#include "RuleBook/CPublicGJManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleTestData.h"
#include "TableCache/NDataModelDataSet.h"

using ruletest::RuleFolder;

namespace {

// A copy of a loader, or of a table singleton with its loader, would share
// the loaded table and delete it a second time; no one outside may make one.
template <class T>
concept Copyable = requires(const T& t) { new T(t); };
static_assert(!Copyable<CQDDE_JSGZ_Controler>);
static_assert(!Copyable<CQDDE_SWL_Controler>);
static_assert(!Copyable<CQDDE_FJCC_Controler>);
static_assert(!Copyable<CQDDE_JSGZManager> && !Copyable<CQDDE_SWLManager> && !Copyable<CQDDE_FJCCManager>);

// A type number whose hundred does not fit an id is read like a number that
// is not numeric: its rows are numbered from 1, nothing overflows.
TEST(RuleTableFaults, TypeNumberTooLargeForAnId)
{
    RuleFolder folder;
    folder.Put("计算默认规则/SysDefRule.xml", R"(<R>
  <S>
    <I ParmID="99999999999"><I ParmID="a"/></I>
    <I ParmID="-30000000"/>
    <I ParmID="21474835"><I/></I>
    <I ParmID="3"/>
  </S>
</R>)");
    CQDDE_JSGZManager loader;
    ASSERT_EQ(loader.LoadXML("SysDefRule", ""), 1);
    std::vector<int> ids;
    for (int row = 1; row <= loader.m_pDataSet->GetRowCount(); ++row)
        ids.push_back(loader.m_pDataSet->GetAsInteger("id", row));
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 1, 2147483501, 2147483502, 301}));
}

// A type number whose first id does not fit an int has no rules, in the
// calculation rules and in their physical-quantity twin.
TEST(RuleTableFaults, TypeQueryBeyondTheIdRange)
{
    RuleFolder folder;
    const char* rules = R"(<R><S><I ParmID="301"><I ParmID="30101"/></I></S></R>)";
    folder.Put("计算默认规则/SysDefRule.xml", rules);
    folder.Put("计算默认规则/Swl_SysDefRule.xml", rules);
    using Query = NDataModelDataSet* (*)(int);
    const Query queries[] = {
        [](int type) { return CQDDE_JSGZ_Controler::Instance()->GetJSGZInfo(type); },
        [](int type) { return CQDDE_SWL_Controler::Instance()->GetSWLInfo(type); },
    };
    for (Query query : queries) {
        for (int type : {INT_MAX, 21474836, -21474837, INT_MIN}) {
            std::unique_ptr<NDataModelDataSet> found(query(type));
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->GetRowCount(), 0) << type;
        }
        std::unique_ptr<NDataModelDataSet> found(query(301));
        EXPECT_EQ(found->GetRowCount(), 1);
    }
}

// A file whose types stand out of id order is sorted before the first
// search: a binary search over it as read would miss the types it skips.
TEST(RuleTableFaults, TypesOutOfIdOrderAreFound)
{
    RuleFolder folder;
    const char* rules = R"(<R><S>
  <I ParmID="305"><I ParmID="30501"><I ParmID="3050101" IniType="m"/></I></I>
  <I ParmID="304"><I ParmID="30401"><I ParmID="3040101" IniType="m2"/></I></I>
  <I ParmID="303"><I ParmID="30301"><I ParmID="3030101" IniType="m3"/></I></I>
  <I ParmID="302"><I ParmID="30201"><I ParmID="3020101" IniType="t"/></I></I>
  <I ParmID="301"><I ParmID="30101"><I ParmID="3010101" IniType="kg"/></I></I>
</S></R>)";
    folder.Put("计算默认规则/SysDefRule.xml", rules);
    folder.Put("计算默认规则/Swl_SysDefRule.xml", rules);
    struct Table {
        int (*rule)(int, NDataModelDataSet*);
        int (*allowUnit)(int, std::string&);
        NDataModelDataSet* (*newSet)();
    } tables[] = {
        {[](int id, NDataModelDataSet* out) { return CQDDE_JSGZ_Controler::Instance()->GetJSGZInfo(id, "", out); },
         [](int id, std::string& text) { return CQDDE_JSGZ_Controler::Instance()->GetJSGZ_AllowUnit(id, text); },
         []() -> NDataModelDataSet* { return CQDDE_JSGZ_Com::GetDataSet(); }},
        {[](int id, NDataModelDataSet* out) { return CQDDE_SWL_Controler::Instance()->GetSWLInfo(id, "", out); },
         [](int id, std::string& text) { return CQDDE_SWL_Controler::Instance()->GetSWL_AllowUnit(id, text); },
         []() -> NDataModelDataSet* { return CDE_SWL_Com::GetDataSet(); }},
    };
    for (const Table& t : tables) {
        std::string unit;
        EXPECT_EQ(t.allowUnit(3010101, unit), 1);
        EXPECT_EQ(unit, "kg");
        std::unique_ptr<NDataModelDataSet> out(t.newSet());
        for (int rule : {30101, 30201, 30401}) {
            ASSERT_EQ(t.rule(rule, out.get()), 1) << rule;
            EXPECT_EQ(out->GetRowCount(), 1) << rule;
        }
        ruletest::ReleaseRuleTables();
    }
}

// Empty pieces of a shared component's id text name no component: id 0
// would tie the component 0 to it.
TEST(RuleTableFaults, EmptyIdPiecesAddNoComponentZero)
{
    CPublicGJManager::Release();
    CConnectManager::Instance()->CloseDataBase(CQnDataBase::ProjectDataBase);
    auto* reg = CPublicGJManager::Instance();
    reg->InsertPublicGJ(401, "甲", "");
    reg->InsertPublicGJ(401, "甲", "3||4|");
    EXPECT_EQ(reg->IsPublicGJ(0, 401, "甲"), 0);
    std::vector<unsigned> ids;
    EXPECT_EQ(reg->GetRelation_ComID(3, 401, "甲", ids), 1);
    EXPECT_EQ(ids, (std::vector<unsigned>{3, 4}));
    CPublicGJManager::Release();
}

}  // namespace
