// Neighbour search: records, the two searches with their margins, special
// layer components and the calculation order.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "CadGlue/QnLayer.h"
#include "Host/AcCmColor.h"
#include "Host/AcDbLine.h"
#include "PartOps/CRegistOpSingle.h"
#include "ProjectDb/CAccessProject_LayerInfoTable.h"
#include "QuantCore/CalEntity.h"
#include "PlanBoxOp.h"
#include "ViewsFixture.h"

namespace {
// Margin by component type. It is global because the search objects are created from their runtime
// class, which leaves no way to pass them data. A type not listed gets 0.
std::map<int, double> g_zoomMargins;

class TestMargin : public CZoomSelect {
  DECLARE_DYNCREATE(TestMargin)
 public:
  void GetZoomInfo(CCalEntity* entity, double& margin) override { margin = g_zoomMargins[entity->GetComType()]; }
};
IMPLEMENT_DYNCREATE(TestMargin, CZoomSelect)
}  // namespace

class ZoomSelectTest : public ViewsTest {
 protected:
  void SetUp() override {
    // The base comes first because it creates the working database; TearDown runs the other way
    // round.
    ViewsTest::SetUp();
    OpenFreshProject();
    // The registry receives the address of a fixture member, so TearDown clears it before the
    // fixture is destroyed.
    CRegistOpSingle::RegistMe(static_cast<CRegistOpSingle::EOpSingle_T>(70), &op);
  }
  void TearDown() override {
    CRegistOpSingle::DeleteAllInstance();
    g_zoomMargins.clear();
    ViewsTest::TearDown();
  }
  // A drawn component with a plan box, on the given layer.
  SComIndi Component(int comId, int type, double x1, double y1, double x2, double y2, const char* layer = "0") {
    auto* line = new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0));
    line->setLayer(layer);
    const AcDbObjectId id = Append(line);
    op.boxes[id] = {x1, y1, x2, y2};
    return SComIndi{comId, type, id};
  }
  // The entity carries the same object id as the component's record, which is what ties the second
  // search to the first.
  CCalEntity* Store(const SComIndi& c) {
    auto* e = new CCalEntity();
    e->SetComID(c.m_nComID);
    e->SetComType(c.m_nComType);
    e->SetAcdbID(c.m_ObjId);
    EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(e, c.m_nComType), 1);
    return e;
  }
  // Relations are keyed by drawing object id; count looks without inserting.
  static bool Related(CCalEntity* a, CCalEntity* b) { return a->GetRelEntityMap()->count(b->GetAcdbID()) != 0; }

  // Only these types are served, which is why type 999 further down gets no record.
  PlanBoxOp op{{301, 302, 303}};
  CZoomSelectManager* mgr() { return CZoomSelectManager::Instance(); }
};

TEST_F(ZoomSelectTest, MarginsOfTheSecondSearchDecide) {
  CZoomSelectManager::Instance()->RegisterZoomSelect(302, RUNTIME_CLASS(TestMargin));
  CZoomSelectManager::Instance()->RegisterZoomSelect(303, RUNTIME_CLASS(TestMargin));
  struct Case {
    double a, b;
    bool meet;
  } cases[] = {
      {10, 10, true}, {5, 5, false},
      {7.5, 7.5, true},  // widened boxes touch: closed boxes overlap
      {0, 0, false},     {0, 15, true},
  };
  // The gap is 115 - 100 = 15, so the boxes meet when a + b is at least 15. With 7.5 each, both
  // edges lie at 107.5; with 5 each they stop at 105 and 110.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + "+" + std::to_string(c.b));
    g_zoomMargins = {{302, c.a}, {303, c.b}};
    // Raw boxes 15 apart in X, overlapping in Y.
    const SComIndi a = Component(102, 302, 0, 0, 100, 100);
    const SComIndi b = Component(103, 303, 115, 20, 215, 80);
    ASSERT_EQ(mgr()->InitGJZoomSelect({a, b}), 1);
    // Starts with a null id so that the comparison also proves the list is replaced and not
    // appended to.
    std::vector<AcDbObjectId> ids{AcDbObjectId()};
    ASSERT_EQ(mgr()->GetGJZoomSelect_Normal(a.m_ObjId, ids), 1);
    EXPECT_EQ(ids, std::vector<AcDbObjectId>{b.m_ObjId});  // the first search widens both by 10

    CCalEntity* ea = Store(a);
    CCalEntity* eb = Store(b);
    // Both records need their own margins before ReSetGJRelation compares them.
    EXPECT_EQ(mgr()->ReSetZoomSelect(ea), 1);
    EXPECT_EQ(mgr()->ReSetZoomSelect(eb), 1);
    const auto* rec = mgr()->GetZoomSelectInfo(a.m_ObjId);
    // The margin is added to the raw edge at 100, not to the edge already widened by 10 for the
    // first search.
    EXPECT_DOUBLE_EQ(rec->m_ptMax.x, 100 + c.a);
    mgr()->ReSetGJRelation();
    EXPECT_EQ(Related(ea, eb), c.meet);
    EXPECT_EQ(Related(eb, ea), c.meet);
    mgr()->ReleaseGJZoomSelect();
    // Destroys the round's entities, so ea and eb must not be used after this; the next case
    // starts with no records and no entities.
    CCalEntitesManager::Release();
  }
}

TEST_F(ZoomSelectTest, RecordsSpecialLayersAndCalculationOrder) {
  // Axis lines lie on the layer of type 301; the drawing spells it otherwise.
  Sql("DELETE FROM LayerInfo WHERE comtype = 301");
  Sql("INSERT INTO LayerInfo (comtype, floorid, layername, layerlist, showcolor, linetype, layer3d) "
      "VALUES (301, -1000, 'Axis_Lines', '', 1, '', '')");
  const std::string shouted = "AXIS_lines";
  AcCmColor colour;
  colour.setColorIndex(1);
  // The layer has to exist before Component puts a line on it.
  ASSERT_EQ(QnLayer::CreateNewLayer(shouted, colour), 1);

  const SComIndi right = Component(104, 302, 500, 0, 600, 100);
  const SComIndi left = Component(105, 303, 0, 0, 100, 100);
  const SComIndi unknown = Component(106, 999, 0, 0, 100, 100);  // no operation object
  // Spans X 95 to 520 and so overlaps both left (to 100) and right (from 500), which lie 400 apart
  // and never meet each other.
  const SComIndi axis = Component(0, 301, 95, 0, 520, 10, shouted.c_str());
  // A repeated component and one of an unserved type do not make the call fail. The axis line is
  // left out of the list on purpose, as it has to be found through its layer.
  ASSERT_EQ(mgr()->InitGJZoomSelect({right, left, right, unknown}), 1);
  EXPECT_NE(mgr()->GetZoomSelectInfo(right.m_ObjId), nullptr);
  EXPECT_EQ(mgr()->GetZoomSelectInfo(axis.m_ObjId), nullptr);
  std::vector<AcDbObjectId> ids{AcDbObjectId()};
  EXPECT_EQ(mgr()->GetGJZoomSelect_Normal(unknown.m_ObjId, ids), 0);
  // A failed search leaves the caller's list alone.
  EXPECT_EQ(ids.size(), 1u);
  ASSERT_EQ(mgr()->GetGJZoomSelect_Normal(left.m_ObjId, ids), 1);
  EXPECT_EQ(ids, std::vector<AcDbObjectId>{axis.m_ObjId});  // the special component is a neighbour
  ASSERT_EQ(mgr()->GetGJZoomSelect_Normal(right.m_ObjId, ids), 1);
  EXPECT_EQ(ids, std::vector<AcDbObjectId>{axis.m_ObjId});

  CCalEntity* er = Store(right);
  CCalEntity* el = Store(left);
  mgr()->ReSetZoomSelect(er);
  mgr()->ReSetZoomSelect(el);
  mgr()->ReSetGJRelation();
  EXPECT_EQ(er->GetRelEntityMap()->size(), 1u);  // itself only: never the special component
  EXPECT_EQ(el->GetRelEntityMap()->size(), 1u);

  std::vector<CCalEntity*> order;
  ASSERT_EQ(mgr()->GetXAxisEntites(order), 1);
  // Sorted by X and not by input or storage order, both of which have right first.
  EXPECT_EQ(order, (std::vector<CCalEntity*>{el, er}));
  mgr()->ReleaseGJZoomSelect();
  EXPECT_EQ(mgr()->GetXAxisEntites(order), 0);
  // Without records the call answers 0 and keeps the two entities already in the list.
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(mgr()->GetGJZoomSelect_Normal(left.m_ObjId, ids), 0);
}
