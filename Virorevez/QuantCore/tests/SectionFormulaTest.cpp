// Section values of calculated components and the rewriting of formula
// variables, with hand-computed values.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Host/AcDbLine.h"
#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/ResultTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "ViewsFixture.h"

namespace {

std::unique_ptr<CCalEntity> MakeEntity(int type, const CPropVariants& props = {}) {
  auto e = std::make_unique<CCalEntity>();
  e->SetComType(type);
  e->SetComID(200);
  auto* bag = new CComProp();
  bag->SetPropW(props);
  e->SetComProp(bag);
  return e;
}

CPropVariants BeamProps(double width, double height, double z) {
  CPropVariants p;
  p.AddValue("JMWidth", width);
  p.AddValue("JMHeight", height);
  p.AddValue("startpoint", AcGePoint3d(0, 0, z));
  p.AddValue("endpoint", AcGePoint3d(5000, 0, z));
  return p;
}

class SectionFormulaTest : public ViewsTest {
 protected:
  CProjectCal* Cal() { return CProjectCal::Instance(); }
  std::string Rewrite(CCalEntity* e, const std::string& formula, CCalItem* item = nullptr, int* rc = nullptr) {
    std::string out = "unset";
    const int r = Cal()->ChangeFormulas(e, item, formula, out);
    if (rc) *rc = r;
    return out;
  }
};

}  // namespace

TEST_F(SectionFormulaTest, BeamElevationsHangBelowOrStandAboveTheAxis) {
  for (auto [type, top, bottom] : {std::tuple{101, "3000.000000", "2500.000000"},
                                   std::tuple{104, "3500.000000", "3000.000000"}}) {
    auto e = MakeEntity(type, BeamProps(250, 500, 3000));
    std::string t = "x", b = "x";
    EXPECT_EQ(Cal()->GetSumResult_GJJM_BG(e.get(), t, b), 1);
    EXPECT_EQ(t, top) << type;
    EXPECT_EQ(b, bottom) << type;
  }
  // Types 806 and 807 store zeros; a type without a row stores nothing.
  for (auto [type, text] : {std::pair{806, "0.000000"}, std::pair{809, ""}}) {
    auto e = MakeEntity(type);
    std::string t = "x", b = "x";
    Cal()->GetSumResult_GJJM_BG(e.get(), t, b);
    EXPECT_EQ(t, text);
    EXPECT_EQ(b, text);
  }
}

TEST_F(SectionFormulaTest, VariablesAreReplacedAsWholeNames) {
  struct Case {
    int type;
    const char* formula;
    const char* expected;
    int rc;
  };
  const Case cases[] = {
      // No formula variables for the type: untouched, 0.
      {901, "A*L+W", "A*L+W", 0},
      // Nothing to replace.
      {101, "A*2", "A*2", 1},
      // Sizes as they are, not cut to whole millimetres: 250.7 gives 0.251.
      {101, "A*W+D", "A*0.251+0.5", 1},
      // L inside Lq, W inside Wx and L inside ZTMLen stay as they are.
      {101, "L+Lq+Wx+W", "0.000+Lq+Wx+0.251", 1},
      {302, "ZTMLen*L", "ZTMLen*0", 1},
  };
  for (const Case& c : cases) {
    auto e = MakeEntity(c.type, BeamProps(250.7, 500, 0));
    int rc = -1;
    EXPECT_EQ(Rewrite(e.get(), c.formula, nullptr, &rc), c.expected) << c.type << " " << c.formula;
    EXPECT_EQ(rc, c.rc) << c.type << " " << c.formula;
  }
}

TEST_F(SectionFormulaTest, BrickMouldLengthFromVolumeHeightAndThickness) {
  struct Case {
    const char *unit, *height, *thickness, *expected;
  };
  const Case cases[] = {
      {"m3", "500", "120", "A+100"},
      // An area item's solid is a skin of its own thickness: its length is
      // its face area over the height, whatever the thickness says.
      {"m2", "500", "120", "A+120"},
      {"m2", "500", "0", "A+120"},
      // A brick mould without height or thickness has no length (never inf).
      {"m3", "0", "120", "A+0"},
      {"m3", "500", "0", "A+0"},
      {"m3", "-500", "120", "A+0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + c.height + " " + c.thickness);
    auto e = MakeEntity(501);
    auto* item = new CCalItem();
    item->SetCalItemID(50107);
    item->SetUnit(c.unit);
    CPropVariants attrs;
    attrs.AddValue("砖胎膜高度(mm)", c.height);
    attrs.AddValue("砖胎膜厚度(mm)", c.thickness);
    item->SetAccesProp(attrs);
    auto* result = new CCalItem::CCalItemResult();
    result->m_nRuleID = 1012;
    result->m_dVolume = 6e9;
    result->m_dArea = 6e7;
    item->GetCalItemResultArr()->push_back(result);
    e->AddCalItem(item);
    EXPECT_EQ(Rewrite(e.get(), "A+ZTMLen", item), c.expected);
    // Another item of the same foundation has no brick mould.
    item->SetCalItemID(50101);
    EXPECT_EQ(Rewrite(e.get(), "A+ZTMLen", item), "A+0");
  }
}

// Degenerate geometry gives no tilt and no slope, never nan or inf: three
// points of a sloped slab in one line, an outline of no length.
TEST_F(SectionFormulaTest, DegenerateGeometryGivesZeroTiltAndSlope) {
  AcDbPolyline point;
  point.addVertexAt(0, AcGePoint2d(100, 100));
  point.addVertexAt(1, AcGePoint2d(100, 100));
  AcGeDoubleArray rising;
  rising.push_back(0);
  rising.push_back(300);
  struct Case {
    int type;
    CPropVariants props;
    const char* text;
  };
  std::vector<Case> cases(4);
  cases[0] = {401, {}, "1|0.0"};
  cases[0].props.AddValue("BANTYPE", 1);
  for (const char* name : {"PTBASE1", "PTBASE2", "PTBASE3"}) cases[0].props.AddValue(name, AcGePoint3d(0, 0, 0));
  cases[1] = {401, {}, "1|0.0"};
  cases[1].props.AddValue("BANTYPE", 1);
  cases[1].props.AddValue("PTBASE1", AcGePoint3d(0, 0, 0));
  cases[1].props.AddValue("PTBASE2", AcGePoint3d(1000, 0, 100));
  cases[1].props.AddValue("PTBASE3", AcGePoint3d(2000, 0, 200));
  // In a line as well, though the decimals leave their cross product a
  // rounding error off zero.
  cases[2] = {401, {}, "1|0.0"};
  cases[2].props.AddValue("BANTYPE", 1);
  cases[2].props.AddValue("PTBASE1", AcGePoint3d(100.1, 200.2, 300.3));
  cases[2].props.AddValue("PTBASE2", AcGePoint3d(200.2, 400.4, 600.6));
  cases[2].props.AddValue("PTBASE3", AcGePoint3d(300.3, 600.6, 900.9));
  cases[3] = {805, {}, "1|0.000"};
  cases[3].props.AddValue("POLY", point);
  cases[3].props.AddValue("DiBGARR", rising);
  for (const Case& c : cases) {
    auto e = MakeEntity(c.type, c.props);
    std::string text;
    EXPECT_EQ(Cal()->GetSumResult_GJJM_Extend(e.get(), text), 1);
    EXPECT_EQ(text, c.text) << c.type;
  }
  // A door whose section has no outline has no section area.
  auto door = MakeEntity(601);
  std::string area = "x", girth = "x";
  EXPECT_EQ(Cal()->GetSumResult_GJJM_JMArea_Length(door.get(), area, girth), 1);
  EXPECT_EQ(area, "0.000000");
  EXPECT_EQ(girth, "0.000000");
}

// A sloped slab's tilt is the angle of its plane against the horizontal,
// however steep or slight, in whichever order its points are given.
TEST_F(SectionFormulaTest, SlabTiltIsTheAngleOfItsPlane) {
  const struct {
    AcGePoint3d a, b, c;
    const char* text;
  } cases[] = {
      {{0, 0, 0}, {1000, 0, 0}, {0, 1000, 1000}, "1|45.0"},
      {{0, 1000, 1000}, {1000, 0, 0}, {0, 0, 0}, "1|45.0"},
      {{100.1, 200.2, 0}, {5100.1, 200.2, 0}, {100.1, 5200.2, 87.3}, "1|1.0"},
      {{0, 0, 0}, {10000, 0, 0}, {5000, 1, 1}, "1|45.0"},  // a sliver, yet no line
  };
  for (const auto& c : cases) {
    CPropVariants props;
    props.AddValue("BANTYPE", 1);
    props.AddValue("PTBASE1", c.a);
    props.AddValue("PTBASE2", c.b);
    props.AddValue("PTBASE3", c.c);
    auto e = MakeEntity(401, props);
    std::string text;
    EXPECT_EQ(Cal()->GetSumResult_GJJM_Extend(e.get(), text), 1);
    EXPECT_EQ(text, c.text) << c.a.x << "," << c.c.z;
  }
}

TEST_F(SectionFormulaTest, SectionRowsForEveryKeptEntityFromId1) {
  OpenFreshProject();
  const AcDbObjectId id = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
  auto line = MakeEntity(901);
  line->SetAcdbID(id);
  line->SetFloorID(1);
  auto beam = MakeEntity(101, BeamProps(250, 500, 3000));
  std::vector<CCalEntity*> kept{line.get(), beam.get()};
  ASSERT_EQ(Cal()->ReSetSumResult_GJJM(kept), 1);

  std::unique_ptr<CSQLDataSet> rows(CAccessProject_GJJMInfoTable().GetAllDataSet());
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->GetRowCount(), 2);
  using F = CProject_GJJMInfoTable::CFieldInfo;
  EXPECT_EQ(rows->GetAsInteger(F::id, 1), 1);
  EXPECT_EQ(rows->GetAsString(F::cadhandle, 1), id.handle().text());
  EXPECT_EQ(rows->GetAsInteger(F::comtype, 1), 901);
  EXPECT_EQ(rows->GetAsInteger(F::floorid, 1), 1);
  EXPECT_EQ(rows->GetAsString(F::pathlength, 1), "0");
  EXPECT_EQ(rows->GetAsInteger(F::pmxz, 1), 0);
  EXPECT_EQ(rows->GetAsString(F::dingbg, 1), "");
  EXPECT_EQ(rows->GetAsInteger(F::id, 2), 2);
  EXPECT_EQ(rows->GetAsString(F::dingbg, 2), "3000.000000");
  EXPECT_EQ(rows->GetAsString(F::extend, 2), "1|0.000;2|0.000;4|0.000;");
}

// A section table that refuses the rows: the run is told, not answered 1.
TEST_F(SectionFormulaTest, RefusedSectionRowsAreReported) {
  OpenFreshProject();
  Sql("CREATE TRIGGER refuse BEFORE INSERT ON GJJMInfo BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Cal()->ClearErrorIogInfo();
  auto beam = MakeEntity(101, BeamProps(250, 500, 3000));
  std::vector<CCalEntity*> kept{beam.get()};
  EXPECT_EQ(Cal()->ReSetSumResult_GJJM(kept), 0);
  EXPECT_EQ(Cal()->GetErrorIogInfo(), std::vector<std::string>{"构件截面信息保存失败!"});
}

TEST_F(SectionFormulaTest, UnionOfLinesMeasuresItsChildren) {
  auto group = MakeEntity(704);
  std::vector<std::unique_ptr<CCalEntity>> children;
  for (double length : {1000.0, 2000.0, 500.0}) {
    children.push_back(MakeEntity(704));
    children.back()->SetAcdbID(Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0))));
    group->AddChildEntity(children.back().get());
  }
  EXPECT_EQ(Rewrite(group.get(), "A*L"), "A*3.5");
}

TEST_F(SectionFormulaTest, ColumnSizesComeFromItsAttributes) {
  OpenFreshProject();
  int comId = 0;
  ASSERT_EQ(CSLComponentManager::Instance()->CreateComponent(201, "KZ1", -1000, comId), 1);
  int parmId = 1;
  for (auto [name, value] : {std::pair{"Width", "400"}, std::pair{"Length", "600"}})
    Sql("INSERT INTO ComParms (id, comid, parmname, parmdisname, parmvalue, parmtype) VALUES (?, ?, ?, ?, ?, 2)",
        {std::to_string(parmId++), std::to_string(comId), name, name, value});
  CSLComponentManager::Instance()->ResetCache();
  CPropVariants p;
  p.AddValue("d_dDingbg", 3000.0);
  p.AddValue("d_dDibg", 0.0);
  auto e = MakeEntity(201, p);
  e->SetComID(comId);
  EXPECT_EQ(Rewrite(e.get(), "A*W*D+H"), "A*0.4*0.6+3");
  std::string w, h;
  Cal()->GetSumResult_GJJM_B_H(e.get(), w, h);
  EXPECT_EQ(w + "/" + h, "400/600");
}
