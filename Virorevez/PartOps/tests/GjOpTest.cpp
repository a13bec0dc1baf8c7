// What a kind gets from CGjOp when it overrides nothing, and the public
// operations that check their input before calling the kind.
#include <gtest/gtest.h>

#include <tuple>

#include <fmt/format.h>

#include "Host/AcDbPolyline.h"
#include "OpsFixture.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/PartOpsConst.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// A line kind of custom entities handling every type of family 8.
struct SporadicLineKind : CCusLinetypeOpBase {
  int CheckComType(int type) override { return type / 100 == 8 ? 1 : 0; }
  int GetFilter(resbuf*& f) override { f = nullptr; return 0; }
};

class GjOpTest : public OpsTest {
 protected:
  AcDbObjectId AddApron(int comId) {
    auto* ent = new CQnDbSS;
    ent->addVertexAt(0, AcGePoint2d(0, 0));
    ent->addVertexAt(1, AcGePoint2d(1000, 0));
    ent->SetComId(comId);
    return Append(ent);
  }
  static std::string NameOn(const AcDbObjectId& id) {
    AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
    std::string name;
    if (ent) ent->GetGjName(name);
    return name;
  }
  static int ComIdOn(const AcDbObjectId& id) {
    AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
    int comId = -1;
    if (ent) ent->GetComId(comId);
    return comId;
  }
};

}  // namespace

TEST_F(GjOpTest, DefaultsOfAKindThatOverridesNothing) {
  TestKindOp op({302});
  const AcDbObjectId a = AddLine(0), b = AddLine(5);
  op.accepted = {a};
  AcDbObjectIdArray subs;
  CGjDataBase* data = reinterpret_cast<CGjDataBase*>(&op);
  AcGePoint3dArray pts;
  AcGeDoubleArray bulges;
  AcDbPolyline pl;
  CPropVariants props;
  std::string t1 = "t", t2, t3, t4;
  struct Row {
    const char* name;
    int got, want;
  };
  const Row rows[] = {
      {"CheckMainId", op.CheckMainId(b), 1},
      {"GetSubId", op.GetSubId(a, 7, subs), 1},
      {"IsCustomEntity", op.IsCustomEntity(), 1},
      {"GetBoundary", op.GetBoundary(a, pts, bulges), 0},
      {"GetBoundary (polyline)", op.GetBoundary(a, pl), 0},
      {"CreateGjData", op.CreateGjData(data), 0},
      {"GetData", op.GetData(a, data), 0},
      {"SetUseDefaultBG", op.SetUseDefaultBG(a), 0},
      {"IsSameBG", op.IsSameBG(a, b), 1},
      {"UpdateXDataToEnt", op.UpdateXDataToEnt(a), 0},
      {"MirrorEnt accepted", op.MirrorEnt(a, AcGeMatrix3d()), 1},
      {"MirrorEnt other", op.MirrorEnt(b, AcGeMatrix3d()), 0},
      {"CopyFormat without data", op.CopyFormat({b}, a), 1},
      {"CopyFormat no targets", op.CopyFormat({}, a), 0},
      {"GetAttachObjs", op.GetAttachObjs(a, subs), 1},
      {"GetVariant", op.GetVariant(a, "x", props), 0},
      {"Clone", op.Clone(0, nullptr, 0, nullptr), 0},
      {"GetSizeInfo", op.GetSizeInfo(a, t1), 1},
      {"GetTipInfo without ComId", op.GetTipInfo(a, t1, t2, t3, t4), 0},
      {"UpdateInner", op.UpdateInner(db.get(), 5, subs), 0},
      {"HighLight empty", op.HighLight(AcDbObjectIdArray{}), 0},
      {"HighLight", op.HighLight(AcDbObjectIdArray{a, b}), 1},
  };
  for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.name;
  EXPECT_EQ(subs, (AcDbObjectIdArray{a}));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(t1, "");  // emptied by GetTipInfo
  EXPECT_DOUBLE_EQ(op.GetDefaultHeight(a), 0.0);
  EXPECT_EQ(op.CreateEnt(1), nullptr);
  {
    AcDbObjectPointer<AcDbEntity> ent(a, AcDb::kForRead);
    EXPECT_TRUE(ent->isHighlighted());
  }

  // Property set: -1 without a component id.
  EXPECT_EQ(op.GetVariantFromEnt(b, props), 0);
  EXPECT_EQ(op.GetVariantFromEnt(a, props), 1);
  int comId = 0;
  VF::GetValueFromVariants(props, GjConst::PARM_COMID, comId);
  EXPECT_EQ(comId, -1);
  AcDbObjectId got;
  VF::GetValueFromVariants(props, GjConst::PARM_OBJECTID, got);
  EXPECT_EQ(got, a);
}

TEST_F(GjOpTest, FilteringAndErasing) {
  TestKindOp op;
  const AcDbObjectId a = AddLine(0), b = AddLine(5);
  AcDbObjectIdArray ids;
  EXPECT_EQ(op.UniqueArr(ids), 0);
  ids = {a, b, a};
  EXPECT_EQ(op.UniqueArr(ids), 1);  // all rejected: 1 and empty
  EXPECT_TRUE(ids.empty());
  EXPECT_EQ(op.Erase({a, b}), 7);  // EraseImp with the empty array
  EXPECT_EQ(op.calls, (std::vector<std::string>{"EraseImp:0"}));
  op.accepted = {a, b};
  op.comIds = {{a, 4}, {b, 5}};
  op.custom = 0;
  op.calls.clear();
  ids = {b, a, b};
  EXPECT_EQ(op.UniqueArr(ids), 1);
  EXPECT_EQ(ids, (AcDbObjectIdArray{b, a}));
  EXPECT_EQ(op.calls, (std::vector<std::string>{"UniqueArrImp"}));
  AcDbObjectIdArray out{a, a};
  EXPECT_EQ(op.FiterSameComId({}, 5, out), 0);
  EXPECT_EQ(out.size(), 2u);  // kept
  EXPECT_EQ(op.FiterSameComId({a, b}, 5, out), 1);
  EXPECT_EQ(out, (AcDbObjectIdArray{b}));
  EXPECT_EQ(op.Fiter(ids), 1);
}

TEST_F(GjOpTest, CreationAndRetypingThroughTheProject) {
  OpenFreshProject();
  const int ss1 = NewComponent(804, "SS1"), ss2 = NewComponent(804, "SS2"), wall = NewComponent(302, "Q1");
  TestKindOp plain({804});

  // Without "bRefBZ" the one-by-one creation fails on the first set.
  std::vector<CPropVariants> sets(2);
  AcDbObjectIdArray created;
  EXPECT_EQ(plain.CreateCom(ss1, sets, created), 0);
  EXPECT_EQ(TakeOut(), fmt::format("\n 创建构件:<{}>失败出现!,<file:.\\Gj>,<Line:204>", ss1));
  EXPECT_EQ(plain.CreateCom(wall, sets, created), 0);  // type refused: silent
  EXPECT_EQ(TakeOut(), "");
  EXPECT_TRUE(created.empty());

  // Retyping an existing entity: the new id is written and the name follows.
  SporadicLineKind kind;
  const AcDbObjectId apron = AddApron(ss1);
  CPropVariants props = RetypeProps(ss1, apron);
  AcDbObjectId none;
  EXPECT_EQ(kind.CreateCom(ss2, props, none), 1);
  EXPECT_TRUE(none.isNull());
  EXPECT_EQ(ComIdOn(apron), ss2);
  EXPECT_EQ(NameOn(apron), "SS2");
  // "bRefBZ" 1 or a source of another family is refused.
  props.AddValue("bRefBZ", CPropVariant(1));
  EXPECT_EQ(kind.CreateCom(ss1, props, none), 0);
  props.AddValue("bRefBZ", CPropVariant(0));
  props.AddValue(GjConst::PARM_COMID, CPropVariant(wall));
  EXPECT_EQ(kind.CreateCom(ss1, props, none), 0);
  EXPECT_EQ(ComIdOn(apron), ss2);

  // Many at once.
  const AcDbObjectId second = AddApron(ss2);
  std::vector<CPropVariants> many(2);
  for (int i = 0; i < 2; ++i) {
    many[i].AddValue("bRefBZ", CPropVariant(0));
    many[i].AddValue(GjConst::PARM_COMID, CPropVariant(ss2));
    many[i].AddValue(GjConst::PARM_OBJECTID, CPropVariant(i ? second : apron));
  }
  EXPECT_EQ(kind.CreateCom(ss1, many, created), 1);
  EXPECT_EQ(NameOn(apron), "SS1");
  EXPECT_EQ(NameOn(second), "SS1");
  EXPECT_TRUE(created.empty());
}

TEST_F(GjOpTest, RefreshModesAndTheSlabOpeningType) {
  OpenFreshProject();
  const int ss1 = NewComponent(804, "SS1");
  TestKindOp op({804});
  const AcDbObjectId a = AddLine(0), b = AddLine(5);
  op.accepted = {a, b};
  op.comIds = {{a, ss1}, {b, ss1}};
  // Mode 1 refreshes no name but still calls the kind.
  EXPECT_EQ(op.UpDateFromDb(AcDbObjectIdArray{a, b}, 1), 1);
  EXPECT_EQ(op.calls, (std::vector<std::string>{"UpDateFromDbImp[]:1", "UpDateFromDbImp:1", "UpDateFromDbImp:1"}));
  op.calls.clear();
  EXPECT_EQ(op.UpDateFromDb(a, 3), 5);
  EXPECT_EQ(op.UpDateFromDb(AcDbObjectId(), 3), 0);
  EXPECT_EQ(op.calls, (std::vector<std::string>{"UpDateFromDbImp:3"}));

  int type = -1;
  EXPECT_EQ(op.GetComType(a, type), 1);
  EXPECT_EQ(type, 804);
  // An object without a component id: a slab-opening kind still tells 1002.
  TestKindOp opening;
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlabOpening, &opening), 1);
  type = -1;
  EXPECT_EQ(opening.GetComType(a, type), 0);
  EXPECT_EQ(type, 1002);
  type = -1;
  EXPECT_EQ(TestKindOp().GetComType(a, type), 0);
  EXPECT_EQ(type, -1);
  // A component id the project does not know gives no type.
  op.comIds[b] = 9999;
  type = -1;
  EXPECT_EQ(op.GetComType(b, type), 0);
  EXPECT_EQ(type, -1);
  // The same through a component's data object.
  CCusGjLineTypeData data;
  for (const auto& [comId, result, expected] : {std::tuple{ss1, 1, 804}, std::tuple{9999, 0, -1}}) {
    data.SetComId(comId);
    type = -1;
    EXPECT_EQ(data.GetComType(type), result) << comId;
    EXPECT_EQ(type, expected) << comId;
  }
}

namespace {

// A kind whose own tooltip part answers a chosen result.
struct TipKindOp : TestKindOp {
  int tipResult = 1;

 protected:
  int GetTipInfoImp(const AcDbObjectId&, std::string& title, std::string&, std::string&, std::string&) override {
    title = "own";
    return tipResult;
  }
};

}  // namespace

TEST_F(GjOpTest, TipOfAKindWhoseOwnPartFails) {
  TipKindOp op;
  const AcDbObjectId a = AddLine(0);
  op.accepted = {a};
  op.comIds = {{a, 4}};
  std::string title, attributes, description, quota;
  op.tipResult = 0;
  EXPECT_EQ(op.GetTipInfo(a, title, attributes, description, quota), 0);
  EXPECT_EQ(title, "own");  // as the kind left it
  op.tipResult = 2;  // any other answer keeps the kind's texts without defaults
  EXPECT_EQ(op.GetTipInfo(a, title, attributes, description, quota), 1);
  EXPECT_EQ(attributes, "");
}

TEST_F(GjOpTest, ShapedDataOfAnObjectThatDoesNotReadIsNotHandedOut) {
  SporadicLineKind kind;
  CGjLineTypeData* data = nullptr;
  EXPECT_EQ(kind.GetData(AddLine(0), data), 0);  // not a component entity
  EXPECT_EQ(data, nullptr);
  delete data;
  EXPECT_EQ(kind.GetData(AddApron(-1), data), 1);
  ASSERT_NE(data, nullptr);
  delete data;

  // A creation slot that answers 1 without a data object: nothing is read,
  // and a format copy has nothing to copy.
  struct EmptyHanded : SporadicLineKind {
    int CreateLineTypeData(CGjLineTypeData*& d) override { d = nullptr; return 1; }
  } empty;
  const AcDbObjectId apron = AddApron(-1);
  data = nullptr;
  EXPECT_EQ(empty.GetData(apron, data), 0);
  CGjDataBase* base = nullptr;
  EXPECT_EQ(empty.CGjOp::GetData(apron, base), 0);
  EXPECT_EQ(base, nullptr);
  EXPECT_EQ(empty.CopyFormat({AddApron(-1)}, apron), 1);
}

namespace {

// Dragging an end of a polyline moves that vertex and sets the bulge of the
// end segment; a polyline of fewer than two vertices has no end segment and
// is left as it was.
TEST_F(GjOpTest, FlexMovesTheEndVertexOfTheEndSegment) {
  auto polyline = [&](int n) {
    auto* pl = new AcDbPolyline;
    for (int i = 0; i < n; ++i) pl->addVertexAt(static_cast<unsigned>(i), AcGePoint2d(1000.0 * i, 0));
    return Append(pl);
  };
  auto shape = [](const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbPolyline> pl(id, AcDb::kForRead);
    std::string text;
    for (unsigned i = 0; pl && i < pl->numVerts(); ++i) {
      AcGePoint2d p;
      double bulge = 0;
      pl->getPointAt(i, p);
      pl->getBulgeAt(i, bulge);
      text += fmt::format("({},{},{})", p.x, p.y, bulge);
    }
    return text;
  };
  TestKindOp op;
  struct Case {
    const char* what;
    int vertices;
    int atStart;
    int result;
    std::string after;
  } cases[] = {
      {"start of three", 3, 1, 1, "(100,200,0.5)(1000,0,0)(2000,0,0)"},
      {"end of three: bulge of segment 1", 3, 0, 1, "(0,0,0)(1000,0,0.5)(100,200,0)"},
      {"end of two", 2, 0, 1, "(0,0,0.5)(100,200,0)"},
      {"one vertex, start", 1, 1, 0, "(0,0,0)"},
      {"one vertex, end", 1, 0, 0, "(0,0,0)"},
      {"no vertex", 0, 1, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId id = polyline(c.vertices);
    EXPECT_EQ(op.UpdateByGjFlex(id, AcGePoint2d(100, 200), 0.5, c.atStart), c.result);
    EXPECT_EQ(shape(id), c.after);
  }
  EXPECT_EQ(op.UpdateByGjFlex(AddLine(), AcGePoint2d(100, 200), 0.5, 1), 0);
  EXPECT_EQ(op.UpdateByGjFlex(AcDbObjectId(), AcGePoint2d(100, 200), 0.5, 1), 0);
}

}  // namespace
