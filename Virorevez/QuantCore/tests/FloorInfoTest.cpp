// The whole-building floor list: expansion of range and list rows, order,
// elevations and the numbering checks.
#include <gtest/gtest.h>

#include <vector>

#include "QuantCore/CalEntity.h"
#include "QuantCore/FloorInfoManager.h"
#include "ViewsFixture.h"

namespace {
struct FloorRow {
  int id;
  const char* name;
  const char* height;
  double ldmbg;
};
}  // namespace

class FloorInfoTest : public ViewsTest {
 protected:
  void SetRows(const std::vector<FloorRow>& rows) {
    OpenFreshProject();
    Sql("DELETE FROM Floor");
    int sort = 0;
    for (const FloorRow& r : rows)
      Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (?, ?, ?, ?, '', ?)",
          {CDbParam(static_cast<long long>(r.id)), CDbParam(std::string(r.name)), CDbParam(std::string(r.height)),
           CDbParam(r.ldmbg), CDbParam(static_cast<long long>(++sort))});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const SFloorInfo* f : list.GetFloors()) out.push_back(f->strFloorName);
    return out;
  }
  CFloorInfoManager list;
};

TEST_F(FloorInfoTest, RowsExpandAndOrderUnnumberedFirstLatestInFront) {
  SetRows({{10, "X", "3000", 0}, {-1, "-1", "3000", 0}, {1, "1", "3600", 0}, {2, "2", "3000", 0},
           {3, "3~5", "2900", 0}, {11, "Y", "3000", 0}});
  EXPECT_EQ(list.InitFloorInfo(), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Y", "X", "-1", "1", "2", "3", "4", "5"}));
  const auto& f = list.GetFloors();
  EXPECT_DOUBLE_EQ(f[2]->dFloorBG, -3.0);  // -1 of 3000 mm below floor 1 at 0
  EXPECT_DOUBLE_EQ(f[4]->dFloorBG, 3.6);   // 2 above a 3600 mm floor 1
  for (int i = 5; i < 8; ++i) {
    EXPECT_EQ(f[i]->nFloorID, 3);
    EXPECT_DOUBLE_EQ(f[i]->dFloorHeight, 2900.0);
  }
  EXPECT_DOUBLE_EQ(f[7]->dFloorBG, 6.6 + 2.9 + 2.9);
}

TEST_F(FloorInfoTest, TableOfRowsAndOutcomes) {
  struct Case {
    std::vector<FloorRow> rows;
    int result;
    std::vector<std::string> names;
    const char* message;  // shown in a box, or null
  } cases[] = {
      {{{1, "1", "3000", 0}, {2, "2", "3000", 0}, {3, "3.5~5.5", "3000", 0}}, 1, {"1", "2", "3.5", "4.5", "5.5"}, nullptr},
      {{{1, "1", "3000", 0}, {2, "5~3", "3000", 0}}, 0, {"1"}, "输入不合法"},
      {{{1, "1", "3000", 0}, {2, "3~3", "3000", 0}}, 0, {"1"}, "输入不合法"},
      {{{1, "1", "3000", 0}, {2, "2/3", "3000", 0}, {3, "3", "3000", 0}}, 1, {"1", "2", "3"}, "出现楼层重名!"},
      {{{1, "1", "3000", 0}, {2, "2/3", "3000", 0}, {3, "4~5", "3000", 0}, {4, "2", "3000", 0}},
       1, {"1", "2", "3", "4", "5"}, "出现楼层重名!"},
      {{{1, "1", "3000", 0}}, 1, {"1"}, nullptr},
      // A range beyond the floor numbers the table allows is refused.
      {{{1, "1", "3000", 0}, {2, "2~2000000000", "3000", 0}}, 0, {"1"}, "输入不合法"},
      {{{1, "1", "3000", 0}, {2, "-32768~-1", "3000", 0}}, 0, {"1"}, "输入不合法"},
      // A bound beyond the int range does not wrap to a small number.
      {{{1, "1", "3000", 0}, {2, "2~4294967299", "3000", 0}}, 0, {"1"}, "输入不合法"},
      // A range meeting a floor already in: the floors before it stay.
      {{{1, "1", "3000", 0}, {3, "3", "3000", 0}, {2, "2~4", "3000", 0}}, 0, {"1", "2", "3"}, "出现楼层重名!"},
      // Floor "0" of a range carries no number: it goes to the front.
      {{{1, "1", "3000", 0}, {2, "-2~0", "3000", 0}}, 1, {"0", "-2", "-1", "1"}, nullptr},
      {{{5, "1", "3000", 0}, {2, "2", "3000", 0}}, 0, {"1", "2"}, nullptr},  // no floor of id 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows.back().name);
    qnui::CommandLine::Instance().Clear();
    SetRows(c.rows);
    EXPECT_EQ(list.InitFloorInfo(), c.result);
    EXPECT_EQ(Names(), c.names);
    if (c.message)
      EXPECT_NE(Log().find(c.message), std::string::npos) << Log();
    else
      EXPECT_EQ(Log().find("[message]"), std::string::npos) << Log();
    CConnectManager::Release();
  }
}

TEST_F(FloorInfoTest, ALongRangeIsExpandedInFull) {
  SetRows({{1, "1", "3000", 0}, {2, "2~20000", "3000", 0}});
  EXPECT_EQ(list.InitFloorInfo(), 1);
  const auto& f = list.GetFloors();
  ASSERT_EQ(f.size(), 20000u);
  EXPECT_EQ(f.back()->strFloorName, "20000");
  EXPECT_EQ(f.back()->nFloorID, 2);
  EXPECT_DOUBLE_EQ(f.back()->dFloorBG, 19999 * 3.0);  // 19999 floors of 3 m below it
}

// A gap in the numbering fails the build, yet every floor still gets its
// elevation (the display copies solids to them); a height that is no finite
// number counts as none.
TEST_F(FloorInfoTest, ElevationsRunPastANumberingGapAndStayFinite) {
  const struct {
    std::vector<FloorRow> rows;
    int result;
    std::vector<double> elevations;  // in list order, m
  } cases[] = {
      {{{1, "1", "3000", 0}, {2, "2", "3000", 0}, {4, "4", "3000", 0}, {5, "5", "3000", 0}}, 0, {0, 3, 6, 9}},
      {{{-3, "-3", "3000", 0}, {-1, "-1", "2000", 0}, {1, "1", "3000", 0}, {2, "2", "3000", 0}}, 0, {-5, -2, 0, 3}},
      {{{1, "1", "3000", 0}, {2, "2", "nan", 0}, {3, "3", "3000", 0}}, 1, {0, 3, 3}},
      {{{1, "1", "1e999", 0}, {2, "2", "3000", 0}}, 1, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows[1].height);
    SetRows(c.rows);
    EXPECT_EQ(list.InitFloorInfo(), c.result);
    std::vector<double> got;
    for (const SFloorInfo* f : list.GetFloors()) got.push_back(f->dFloorBG);
    EXPECT_EQ(got, c.elevations);
    CConnectManager::Release();
  }
}

TEST_F(FloorInfoTest, AnEntityOnARangeRowGetsTheFurtherFloorsInMillimetres) {
  SetRows({{1, "1", "3000", 1000}, {2, "2", "3000", 0}, {3, "3~5", "3000", 0}});
  CCalEntity onRange, plain;
  onRange.SetFloorID(3);
  plain.SetFloorID(2);
  std::vector<CCalEntity*> entities{&onRange, &plain};
  list.SetEntityFloorElevations(&entities);
  // Floor 1 at 1 m; floors 3, 4, 5 at 7, 10, 13 m.
  EXPECT_EQ(*onRange.GetMFloorLDMBG(), (std::vector<double>{10000.0, 13000.0}));
  EXPECT_TRUE(plain.GetMFloorLDMBG()->empty());

  std::vector<double> all;
  list.GetFloorElevations(3, all);
  EXPECT_EQ(all, (std::vector<double>{7000.0, 10000.0, 13000.0}));
  CConnectManager::Release();

  // A build that stops before the elevations (no floor of id 1, a bad row
  // after the range) gives no copies instead of copies at elevation 0.
  for (const auto& rows : {std::vector<FloorRow>{{2, "1", "3000", 0}, {3, "3~5", "3000", 0}},
                           std::vector<FloorRow>{{1, "1", "3000", 0}, {3, "3~5", "3000", 0}, {4, "7~6", "3000", 0}}}) {
    SetRows(rows);
    list.SetEntityFloorElevations(&entities);
    EXPECT_TRUE(onRange.GetMFloorLDMBG()->empty());
    CConnectManager::Release();
  }
}
