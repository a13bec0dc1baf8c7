// The run's rule data set built from the components' bill and quota lines
// and the installation's default calculation rules.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "QuantCore/CalRuleManager.h"
#include "TableCache/NDataModelDataSet.h"
#include "ViewsFixture.h"

namespace {

struct ExpectedRow {
  int mode;
  const char* name;
  int itemId;
  const char* deindex;
  const char* rules;
  const char* unit;
  int calMode;
  double calValue;
  const char* fjcc;
};

class CalRuleManagerTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenFreshProject();
    Sql("DELETE FROM Floor");
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1', '3000', 0, '', 1)");
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (2, '2', '3000', 3000, '', 2)");
    auto* reg = CSLComponentManager::Instance();
    ASSERT_EQ(reg->CreateComponent(102, "KL1", 1, beam), 1);
    ASSERT_EQ(reg->CreateComponent(102, "KL2", 1, bare), 1);
    ASSERT_EQ(reg->CreateComponent(102, "KL3", 2, upstairs), 1);
    ASSERT_EQ(reg->CreateComponent(999, "X", 1, unknown), 1);
    // Heading, quota, bill, note, quota.
    Line(1, beam, 3, "H", "S", "", "", "");
    Line(2, beam, 4, "01", "", "10m3", "", "kh\\100;");
    Line(3, beam, 2, "02", "", "m2", "1020202\\3;", "");
    Line(4, beam, 1, "09", "", "m", "", "");
    Line(5, beam, 4, "03", "", "m2", "", "");
    Line(6, upstairs, 4, "01", "", "m3", "", "");
    Line(7, unknown, 4, "01", "", "", "", "");
  }
  void TearDown() override {
    CCalRuleManager::Release();
    ViewsTest::TearDown();
  }
  void Line(int id, int comId, int rowType, const char* name, const char* subname, const char* unit,
            const char* quantity, const char* sections) {
    Sql("INSERT INTO QDDE (id, comid, RowType, name, subname, Unit, Formulas, Quantity, Sections) "
        "VALUES (?, ?, ?, ?, ?, ?, 'A', ?, ?)",
        {std::to_string(id), std::to_string(comId), std::to_string(rowType), name, subname, unit, quantity,
         sections});
  }
  int beam = 0, bare = 0, upstairs = 0, unknown = 0;
};

}  // namespace

TEST_F(CalRuleManagerTest, OneRowPerItemOfTheChosenFloors) {
  ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::QDMode, "0"),
            1);
  CCalRuleManager* m = CCalRuleManager::Instance();
  ASSERT_EQ(m->InitCustomRuleDataSet({1}), 1);
  ASSERT_EQ(m->InitCustomRuleDataSet({1}), 1);  // a rebuild starts afresh
  NDataModelDataSet* set = m->GetRuleDataSet();

  const std::vector<ExpectedRow> expected = {
      {1, "H", 10201, "2", "1012,3001,3002,3010,", "m3", 3, 10.0, "kh\\100;"},
      {0, "清单", 10202, "3", "1013,2020,2003,3080,", "m2", 3, 1.0, ""},
      {1, "清单", 10203, "5", "1031,3080,", "m2", 3, 1.0, ""},
      // A type without rules and a line without a unit: no rules, no unit;
      // a quota line before any heading or bill line has no name.
      {1, "", 99901, "7", "", "", 0, 0.0, ""},
  };
  ASSERT_EQ(set->GetRowCount(), static_cast<int>(expected.size()));
  for (int row = 1; row <= set->GetRowCount(); ++row) {
    const ExpectedRow& e = expected[row - 1];
    SCOPED_TRACE(row);
    EXPECT_EQ(set->GetAsInteger(m->m_nComIDIndex, row), row < 4 ? beam : unknown);
    EXPECT_EQ(set->GetAsInteger(m->m_nFloorIDIndex, row), 1);
    EXPECT_EQ(set->GetAsInteger(m->m_nModeIndex, row), e.mode);
    EXPECT_EQ(set->GetAsString(m->m_nCalItemNameIndex, row), e.name);
    EXPECT_EQ(set->GetAsInteger(m->m_nCalItemIDIndex, row), e.itemId);
    EXPECT_EQ(set->GetAsString(m->m_nDEIndexIndex, row), e.deindex);
    EXPECT_EQ(set->GetAsString(m->m_nCalAlgRuleIndex, row), e.rules);
    EXPECT_EQ(set->GetAsString(m->m_nUnitIndex, row), e.unit);
    EXPECT_EQ(set->GetAsInteger(m->m_nCalModeIndex, row), e.calMode);
    EXPECT_DOUBLE_EQ(set->GetAsFloat(m->m_nCalValueIndex, row), e.calValue);
    EXPECT_EQ(set->GetAsString(m->m_nFJCCIndex, row), e.fjcc);
    EXPECT_EQ(set->GetAsString(m->m_nFormulasIndex, row), "A");
  }
  EXPECT_EQ(m->GetComRuleDataSetRow(beam), 1);
  EXPECT_EQ(m->GetComRuleDataSetRow(unknown), 4);
  // Without lines: an entry without rows; another floor: no entry.
  EXPECT_EQ(m->HasComEntry(bare), 1);
  EXPECT_EQ(m->GetComRuleDataSetRow(bare), -1);
  EXPECT_EQ(m->HasComEntry(upstairs), 0);
  EXPECT_EQ(m->GetComRuleDataSetRow(upstairs), -1);

  // In the default bill mode a heading names its items by its sub-name.
  ASSERT_EQ(CAccessProject_ProjectInfoTable().SetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::QDMode, "1"),
            1);
  m->InitCustomRuleDataSet({1, 2});
  EXPECT_EQ(set->GetAsString(m->m_nCalItemNameIndex, 1), "S");
  EXPECT_EQ(m->GetComRuleDataSetRow(upstairs), 4);
  EXPECT_EQ(set->GetRowCount(), 5);
}

TEST_F(CalRuleManagerTest, EditedRowsAreThoseWithANonZeroPart) {
  EXPECT_EQ(CCalRuleManager::HasEditedRow(nullptr), 0);
  NDataModelDataSet set;
  set.AddField("editmode", 15);
  for (const char* text : {"0|0", "", "0"}) set.SetAsString("editmode", set.InsertRow(0), text);
  EXPECT_EQ(CCalRuleManager::HasEditedRow(&set), 0);
  set.SetAsString("editmode", set.InsertRow(0), "0|1");
  EXPECT_EQ(CCalRuleManager::HasEditedRow(&set), 1);
}

// A secondary beam's base rules are fixed by default (1012 for the volume,
// 1013 for the formwork, each with its default deductions); a line may name
// its default again: it is listed once, else the item sums its quantity twice.
TEST_F(CalRuleManagerTest, ARuleBothDefaultAndChosenIsListedOnce) {
  int beam = 0;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(102, "CL1", 2, beam), 1);
  // A chosen number beyond int names no rule.
  Line(8, beam, 2, "01", "", "m3", "1020101\\1012;1020102\\99999999999;1020103\\;", "");
  Line(9, beam, 2, "02", "", "m2", "", "");
  // An item RuleBook knows no rules of, after the beam's: it takes none of theirs.
  int other = 0;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(99, "QT1", 2, other), 1);
  Line(10, other, 2, "01", "", "m", "", "");
  CCalRuleManager* m = CCalRuleManager::Instance();
  ASSERT_EQ(m->InitCustomRuleDataSet({2}), 1);
  NDataModelDataSet* set = m->GetRuleDataSet();
  std::vector<std::string> rules, otherRules;
  for (int row = 1; row <= set->GetRowCount(); ++row) {
    const int comId = set->GetAsInteger(m->m_nComIDIndex, row);
    if (comId == beam) rules.push_back(set->GetAsString(m->m_nCalAlgRuleIndex, row));
    if (comId == other) otherRules.push_back(set->GetAsString(m->m_nCalAlgRuleIndex, row));
  }
  EXPECT_EQ(rules, (std::vector<std::string>{"1012,3001,3002,3010,", "1013,2020,3080,"}));
  EXPECT_EQ(otherRules, std::vector<std::string>{""});
}
