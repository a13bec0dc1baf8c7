// Floor initialisation: the current drawing's components become calculation
// entities in X order, union entities last; erased objects and types that
// are not calculated are left out; relations are rewritten; stop requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CadGlue/QnFun.h"
#include "CmdCore/CDataTransportManager.h"
#include "CmdCore/CSelect.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbObject.h"
#include "PanelCore/Waitbox_Control.h"
#include "PartOps/CGjSelInfo.h"
#include "PartOps/CRegistOpSingle.h"
#include "QuantCore/CalAlgRuleLib.h"
#include "QuantCore/CalEntitesFactory.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalRuleManager.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ProjectShowModelView.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "TestKit/TestKit.h"
#include "ToolChest/QnMfcFun.h"
#include "Ui/ScriptInput.h"
#include "PlanBoxOp.h"
#include "ViewsFixture.h"

namespace floor_init {

using KindOp = PlanBoxKindOp;

// An automatic selection handing out one union record over given children.
class UnionSel : public CSelect {
  DECLARE_DYNAMIC(UnionSel)
 public:
  int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int) override {
    if (merged.isNull()) return 1;
    auto* r = new CGjSelInfo;
    r->SetObjId(merged);
    r->SetComId(comId);
    r->SetComtype(type);
    std::vector<CGjSelInfo*> kids;
    for (const auto& [id, childId] : children) {
      auto* child = new CGjSelInfo;
      child->SetObjId(id);
      child->SetComId(childId);
      child->SetComtype(type);
      kids.push_back(child);
    }
    r->SetUnionArray(kids);
    records.push_back(r);
    return 1;
  }
  AcDbObjectId merged;
  int comId = 0, type = 0;
  std::vector<std::pair<AcDbObjectId, int>> children;
};
IMPLEMENT_DYNAMIC(UnionSel, CSelect)

// A bag that asks the run to stop while its `s_stopAt`-th load runs.
class StopProp : public CComProp {
  DECLARE_DYNCREATE(StopProp)
 public:
  void InitProp(const AcDbObjectId& id, int comId, int comType) override {
    if (s_calls++ == s_stopAt)
      QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "1", CWaitbox_Control::GetChannelFile());
    CComProp::InitProp(id, comId, comType);
  }
  static inline int s_calls = 0, s_stopAt = -1;
};
IMPLEMENT_DYNCREATE(StopProp, CComProp)

const char* const kTree = R"(<?xml version="1.0" encoding="UTF-8"?>
<GJTypeTree><BaseFloor>
  <B ComType="300" Name="墙"><S ComType="301" Name="轴线" ComName="ZX"/><S ComType="302" Name="砖墙" ComName="QZ"/><S ComType="305" Name="柱墙" ComName="ZQ"/></B>
  <B ComType="700" Name="装饰"><S ComType="702" Name="楼地面" ComName="LDM"/></B>
</BaseFloor></GJTypeTree>
)";

class FloorInitTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    OpenProjectWithTree(kTree);
    Sql("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) VALUES (1, '1F', '3000', 0, '', 1)");
    // Two kinds: walls (operation type 0) and wall columns (1).
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpWall, &walls), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpColumn, &columns), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpFloorFinish, &finishes), 1);
  }
  void TearDown() override {
    CDataTransportManager::Release();
    CRegistOpSingle::DeleteAllInstance();
    ReleaseEntityRegistries();
    ViewsTest::TearDown();
  }
  // A component of floor 1 with one bill line.
  int Component(int type, const std::string& name) {
    int comId = 0;
    EXPECT_EQ(CSLComponentManager::Instance()->CreateComponent(type, name, 1, comId), 1);
    Sql("INSERT INTO QDDE (comid, RowType, name, subname, Unit, Formulas, Quantity, Sections) "
        "VALUES (?, 4, '01', '', 'm3', 'A', '', '')",
        {std::to_string(comId)});
    return comId;
  }
  // A drawn object of the kind (a custom entity, which keeps relations), its
  // plan box from x to x + 100.
  AcDbObjectId Draw(KindOp& kind, int comId, double x) {
    const AcDbObjectId id = Append(new CQnDbDoor());
    kind.boxes[id] = {x, 0, x + 100, 100};
    if (comId) kind.comIds[id] = comId;
    return id;
  }
  static std::vector<AcDbObjectId> Ids(const std::vector<CCalEntity*>& order) {
    std::vector<AcDbObjectId> ids;
    for (CCalEntity* e : order) ids.push_back(e->GetAcdbID());
    return ids;
  }
  AcDbObjectIdArray RelativesOf(AcDbObjectId id) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    AcDbObjectIdArray ids;
    int flag = 0;
    CustomEntPubFun::GetRelative(ent.object(), ids, flag);
    return ids;
  }
  int Run(std::vector<unsigned>& floors, std::vector<CCalEntity*>& order, CWaitbox_Control* progress = nullptr) {
    return CProjectCal::Instance()->InitCal(progress, 1, floors, order);
  }
  void TearDownOrder(std::vector<CCalEntity*>& order) { CProjectCal::Instance()->ClearUnitCalEntity(order); }

  KindOp walls{{301, 302}}, columns{{305}}, finishes{{702}};
};

}  // namespace floor_init

using floor_init::FloorInitTest;

TEST_F(FloorInitTest, ComponentsBecomeEntitiesAlongXWithRelationsRewritten) {
  const int q1 = Component(302, "Q1"), z1 = Component(305, "Z1"), z2 = Component(305, "Z2");
  const int axis = Component(301, "ZX");
  const AcDbObjectId right = Draw(columns, z1, 3000);
  const AcDbObjectId wall = Draw(walls, q1, 0);
  const AcDbObjectId middle = Draw(columns, z2, 95);  // overlaps the wall
  const AcDbObjectId axisLine = Draw(walls, axis, 1500);
  // A stale relation on the far column is cleared.
  {
    AcDbObjectPointer<AcDbEntity> ent(right, AcDb::kForWrite);
    ASSERT_EQ(CustomEntPubFun::SetRelative(ent.object(), {wall}, 0), 1);
  }

  std::vector<unsigned> floors{1};
  std::vector<CCalEntity*> order{nullptr};
  ASSERT_EQ(Run(floors, order), 1);
  EXPECT_EQ(floors, (std::vector<unsigned>{1, 1}));
  EXPECT_EQ(Ids(order), (std::vector<AcDbObjectId>{wall, middle, right}));
  for (CCalEntity* e : order) EXPECT_EQ(e->GetCalEntityMode(), 1);
  // An axis line is no calculated component.
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(axisLine), nullptr);
  EXPECT_EQ(CCalEntitesManager::Instance()->GetCurCalFloorID(), 1);

  EXPECT_EQ(RelativesOf(wall), AcDbObjectIdArray{middle});
  EXPECT_EQ(RelativesOf(middle), AcDbObjectIdArray{wall});
  EXPECT_TRUE(RelativesOf(right).empty());
  TearDownOrder(order);
}

// A 3D display rewrites the floor's relations as the calculation does, over
// every calculated component and not only the shown ones: a floor finish,
// which has no 3D view, stays the relative of the wall it meets, and the
// drawing is left as the calculation left it.
TEST_F(FloorInitTest, ADisplayKeepsTheRelationsOfComponentsItDoesNotShow) {
  const int q1 = Component(302, "Q1"), z1 = Component(305, "Z1"), f1 = Component(702, "LDM1");
  const AcDbObjectId wall = Draw(walls, q1, 0);
  const AcDbObjectId column = Draw(columns, z1, 95);
  const AcDbObjectId finish = Draw(finishes, f1, 50);
  std::vector<unsigned> floors{1};
  std::vector<CCalEntity*> order;
  ASSERT_EQ(Run(floors, order), 1);
  TearDownOrder(order);
  const AcDbObjectIdArray wallRelatives = RelativesOf(wall), columnRelatives = RelativesOf(column),
                          finishRelatives = RelativesOf(finish);
  ASSERT_EQ(std::set<AcDbObjectId>(wallRelatives.begin(), wallRelatives.end()),
            (std::set<AcDbObjectId>{column, finish}));
  CProjectCal::Instance()->ClearEntityInfo();

  // The display's own records: the finish is not among them.
  std::vector<SComIndi> shown{{q1, 302, wall}, {z1, 305, column}};
  std::vector<CCalEntity*> entities, unused;
  ASSERT_EQ(GetProjectShowModelView()->InitShowModel(nullptr, 1, shown, entities, unused), 1);
  EXPECT_EQ(entities.size(), 2u);
  EXPECT_EQ(RelativesOf(wall), wallRelatives);
  EXPECT_EQ(RelativesOf(column), columnRelatives);
  EXPECT_EQ(RelativesOf(finish), finishRelatives);
  ReleaseProjectShowModelView();
}

TEST_F(FloorInitTest, UnionEntityComesLastWithoutItsErasedChild) {
  const int z1 = Component(305, "Z1");
  const int u = Component(302, "Q-union"), c1 = Component(302, "Q-a"), c2 = Component(302, "Q-b"),
            c3 = Component(302, "Q-c");
  const AcDbObjectId column = Draw(columns, z1, 5000);
  const AcDbObjectId a = Draw(walls, 0, 0), b = Draw(walls, 0, 1000), gone = Draw(walls, 0, 2000);
  ASSERT_EQ(QnFun::ent::Erase(gone, true), 1);
  floor_init::UnionSel sel;
  sel.merged = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2100, 0, 0)));
  sel.comId = u;
  sel.type = 302;
  sel.children = {{a, c1}, {b, c2}, {gone, c3}};
  ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);

  std::vector<unsigned> floors{1};
  std::vector<CCalEntity*> order;
  ASSERT_EQ(Run(floors, order), 1);
  ASSERT_EQ(order.size(), 4u);
  CCalEntity* joined = order.back();
  EXPECT_TRUE(joined->IsUnionEntity());
  ASSERT_EQ(joined->GetChildEntityArr()->size(), 2u);
  EXPECT_EQ((*joined->GetChildEntityArr())[0]->GetAcdbID(), a);
  EXPECT_EQ((*joined->GetChildEntityArr())[1]->GetAcdbID(), b);
  // The children are the store's and come in X order before the union.
  EXPECT_EQ(Ids({order.begin(), order.end() - 1}), (std::vector<AcDbObjectId>{a, b, column}));
  EXPECT_EQ(CCalEntitesManager::Instance()->FindEntity(gone), nullptr);
  TearDownOrder(order);
}

// A union whose every part was erased is nothing of the floor any more: no
// entity is made of it (none that would be nobody's to delete).
TEST_F(FloorInitTest, UnionWithEveryPartErasedIsLeftOut) {
  const int z1 = Component(305, "Z1");
  const int u = Component(302, "Q-union"), c1 = Component(302, "Q-a");
  const AcDbObjectId column = Draw(columns, z1, 5000);
  const AcDbObjectId gone = Draw(walls, 0, 0);
  ASSERT_EQ(QnFun::ent::Erase(gone, true), 1);
  floor_init::UnionSel sel;
  sel.merged = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)));
  sel.comId = u;
  sel.type = 302;
  sel.children = {{gone, c1}};
  ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);

  std::vector<unsigned> floors{1};
  std::vector<CCalEntity*> order;
  ASSERT_EQ(Run(floors, order), 1);
  EXPECT_EQ(Ids(order), (std::vector<AcDbObjectId>{column}));
  TearDownOrder(order);
}

TEST_F(FloorInitTest, EmptyFloorGivesAnEmptyOrder) {
  std::vector<unsigned> floors{1};
  std::vector<CCalEntity*> order{nullptr};
  EXPECT_EQ(Run(floors, order), 1);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(floors, std::vector<unsigned>{1});
}

TEST_F(FloorInitTest, StopRequestIsPolledEveryHundredRecords) {
  const int z1 = Component(305, "Z1");
  for (int i = 0; i < 250; ++i) Draw(columns, z1, 200.0 * i);
  // Stop asked before the run, while record `at` is set up, or never.
  struct Case {
    int at, result;
    std::size_t stored;
  } cases[] = {{-1, 0, 0}, {50, 0, 100}, {150, 0, 200}, {210, 1, 250}, {1000, 1, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    CCalEntitesManager::Release();
    CComPropObjManager::Release();
    floor_init::StopProp::s_calls = 0;
    floor_init::StopProp::s_stopAt = c.at;
    CComPropObjManager::Instance()->RegisterComPropRuntimeClass(305, RUNTIME_CLASS(floor_init::StopProp));
    CWaitbox_Control progress;
    QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", c.at < 0 ? "1" : "0", CWaitbox_Control::GetChannelFile());
    std::vector<unsigned> floors{1};
    std::vector<CCalEntity*> order;
    EXPECT_EQ(Run(floors, order, &progress), c.result);
    EXPECT_EQ(order.size(), c.result ? 250u : 0u);
    std::unique_ptr<std::vector<CCalEntity*>> stored(CCalEntitesManager::Instance()->GetCalEntitys());
    EXPECT_EQ(stored->size(), c.stored);
    if (c.result) {
      std::string msg;
      QnMfc::Fun::ReadIniFileInfo("Process", "Msg", msg, CWaitbox_Control::GetChannelFile());
      EXPECT_NE(msg.find("初始化参数1F层(249/250) 构件类型:305 Handle:"), std::string::npos) << msg;
    }
  }
}

TEST_F(FloorInitTest, StopDuringSetUpDestroysTheUnionEntitiesMadeSoFar) {
  // A union entity is no entity of the store: when the set-up stops, the
  // run's clean-up cannot reach it, so the set-up itself destroys it and
  // its children (the store's) are left without a parent.
  const int z1 = Component(305, "Z1");
  const int u = Component(305, "Z-union"), c1 = Component(305, "Z-a"), c2 = Component(305, "Z-b");
  // The children come first in the drawing, so the union record that
  // covers them is set up first.
  const AcDbObjectId a = Draw(columns, c1, 0), b = Draw(columns, c2, 100);
  for (int i = 0; i < 150; ++i) Draw(columns, z1, 200.0 * i + 1000.0);
  floor_init::UnionSel sel;
  sel.merged = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(200, 0, 0)));
  sel.comId = u;
  sel.type = 305;
  sel.children = {{a, c1}, {b, c2}};
  ASSERT_EQ(CDataTransportManager::Instance()->RegisterSelect(&sel), 1);
  floor_init::StopProp::s_calls = 0;
  floor_init::StopProp::s_stopAt = 3;
  CComPropObjManager::Instance()->RegisterComPropRuntimeClass(305, RUNTIME_CLASS(floor_init::StopProp));
  CWaitbox_Control progress;
  QnMfc::Fun::WriteIniFileInfo("PosCtrl", "NeedStop", "0", CWaitbox_Control::GetChannelFile());

  std::vector<unsigned> floors{1};
  std::vector<CCalEntity*> order;
  ASSERT_EQ(Run(floors, order, &progress), 0);
  EXPECT_TRUE(order.empty());
  CCalEntity* first = CCalEntitesManager::Instance()->FindEntity(a);
  CCalEntity* second = CCalEntitesManager::Instance()->FindEntity(b);
  ASSERT_NE(first, nullptr);  // the union was set up before the stop
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetParentCalEntity(), nullptr);
  EXPECT_EQ(second->GetParentCalEntity(), nullptr);
  floor_init::StopProp::s_stopAt = -1;
}

TEST_F(FloorInitTest, RecordMatchesItsOwnOrAChildsObject) {
  CGjSelInfo plain, joined;
  const AcDbObjectId a = Append(new AcDbLine()), b = Append(new AcDbLine()), c = Append(new AcDbLine());
  plain.SetObjId(a);
  auto* first = new CGjSelInfo;
  first->SetObjId(b);
  auto* second = new CGjSelInfo;
  second->SetObjId(c);
  joined.SetUnionArray({first, second});
  CProjectCal* cal = CProjectCal::Instance();
  EXPECT_EQ(cal->CheckGjInfoObjId(a, &plain), 1);
  EXPECT_EQ(cal->CheckGjInfoObjId(b, &plain), 0);
  EXPECT_EQ(cal->CheckGjInfoObjId(c, &joined), 1);
  EXPECT_EQ(cal->CheckGjInfoObjId(a, &joined), 0);
  EXPECT_EQ(cal->CheckGjInfoObjId(a, nullptr), 0);
}

TEST_F(FloorInitTest, IndexRecordsOfTheDrawingAndOfAPick) {
  const int q1 = Component(302, "Q1"), z1 = Component(305, "Z1"), axis = Component(301, "ZX");
  const AcDbObjectId wall = Draw(walls, q1, 0), column = Draw(columns, z1, 500);
  Draw(walls, axis, 1000);
  Draw(columns, 0, 1500);  // no component id
  struct Got {
    int comId, type;
    AcDbObjectId id;
    bool operator==(const Got&) const = default;
  };
  const auto got = [](const std::vector<SComIndi>& index) {
    std::vector<Got> out;
    for (const SComIndi& r : index) out.push_back({r.m_nComID, r.m_nComType, r.m_ObjId});
    return out;
  };
  CProjectCal* cal = CProjectCal::Instance();
  std::vector<SComIndi> index;
  cal->GetAllCadCom(0, index);
  // The axis type is not calculated.
  EXPECT_EQ(got(index), (std::vector<Got>{{q1, 302, wall}, {z1, 305, column}}));

  const auto pick = [](AcDbObjectId id) { return "handle:" + id.handle().text(); };
  const struct {
    std::vector<std::string> input;
    std::vector<Got> expected;
  } picks[] = {
      {{pick(column), pick(wall), ""}, {{z1, 305, column}, {q1, 302, wall}}},
      {{pick(column), "^C"}, {}},
      {{""}, {}},
  };
  for (const auto& p : picks) {
    SCOPED_TRACE(p.input.front());
    qnui::ScriptInput::Instance().Push(p.input);
    index.clear();
    cal->GetSelectedCadCom(index);
    EXPECT_EQ(got(index), p.expected);
    qnui::ScriptInput::Instance().Clear();
  }
}
