// Floor translation: the move vector, what moves with it, and mirrors.
#include <gtest/gtest.h>

#include <cmath>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/QNTran3DEntityService.h"
#include "ViewsFixture.h"

namespace {
// Each point only widens the extents, so any two opposite corners give the same flat box at z 0.
AcDbExtents Box(double x1, double y1, double x2, double y2) {
  AcDbExtents e;
  e.addPoint(AcGePoint3d(x1, y1, 0));
  e.addPoint(AcGePoint3d(x2, y2, 0));
  return e;
}
}  // namespace

// The base fixture releases the translation service in TearDown, so floor extents gathered by one
// test never reach the next.
class TranslationTest : public ViewsTest {
 protected:
  // Fetched on every call and not kept, because the first test releases the service halfway and
  // then carries on with a new one.
  CQNTran3DEntityService* svc() { return CQNTran3DEntityService::Instance(); }
};

TEST_F(TranslationTest, MoveVectorIsMinusTheCentreAndUnknownFloorsAnswerZero) {
  // The two boxes of floor 7 join to (1000, 2000)-(3000, 6000). The centre is (2000, 4000), so the
  // vector is (-2000, -4000, 0).
  const AcDbExtents a = Box(1000, 2000, 2000, 3000), b = Box(2500, 5000, 3000, 6000);
  svc()->AddExtents(7, &a);
  svc()->AddExtents(7, &b);
  // The odd start value shows that a failed lookup leaves the caller's vector as it was.
  AcGeVector3d v(9, 9, 9);
  EXPECT_EQ(svc()->GetFloorMoveVer(8, v), 0);
  EXPECT_EQ(v, AcGeVector3d(9, 9, 9));
  EXPECT_EQ(svc()->BuildTranInfo(8), 0);
  EXPECT_EQ(svc()->MoveEntityParm2Zero(8), 0);
  ASSERT_EQ(svc()->BuildTranInfo(7), 1);
  ASSERT_EQ(svc()->GetFloorMoveVer(7, v), 1);
  EXPECT_EQ(v, AcGeVector3d(-2000, -4000, 0));

  // Release must drop the gathered extents too. With b alone the centre is (2750, 5500); had a
  // survived, the answer would still be (-2000, -4000, 0).
  CQNTran3DEntityService::Release();
  svc()->AddExtents(7, &b);
  svc()->BuildTranInfo(7);
  svc()->GetFloorMoveVer(7, v);
  EXPECT_EQ(v, AcGeVector3d(-2750, -5500, 0));
}

TEST_F(TranslationTest, AShortVectorIsNeitherAppliedNorAnswered) {
  const AcDbExtents near0 = Box(-40, -50, 100, 110);  // centre (30, 30)
  svc()->AddExtents(1, &near0);
  svc()->BuildTranInfo(1);
  AcGeVector3d v(1, 1, 1);
  // A floor this close to the origin (about 42 units) still counts as known: the call answers 1,
  // but with a zero vector in place of (-30, -30, 0).
  ASSERT_EQ(svc()->GetFloorMoveVer(1, v), 1);
  EXPECT_EQ(v, AcGeVector3d(0, 0, 0));
  // The line is never appended to a drawing, so the test owns it and deletes it at the end.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  std::vector<AcDbEntity*> solids{line};
  EXPECT_EQ(svc()->MoveSolidEntity2Back(1, solids), 1);
  EXPECT_EQ(line->startPoint(), AcGePoint3d(0, 0, 0));
  delete line;
}

TEST_F(TranslationTest, EveryGeometricKindOfTheBagMovesTwiceForTwoCalls) {
  OpenFreshProject();
  const AcDbExtents e = Box(1000, 2000, 3000, 6000);
  svc()->AddExtents(1, &e);
  svc()->BuildTranInfo(1);
  const AcGeVector3d v(-2000, -4000, 0);

  // Stores an entity whose bag holds one value of each geometric kind and one plain integer as a
  // control. The returned pointer is only borrowed, since the entity is handed to the manager that
  // TearDown releases.
  auto add = [](int type, const AcDbObjectId& id) {
    auto* ent = new CCalEntity();
    ent->SetComType(type);
    ent->SetAcdbID(id);
    auto* prop = new CComProp();
    CPropVariants& p = *prop->GetProps();
    AcGeMatrix3d rot;
    rot.setToRotation(M_PI / 2, AcGeVector3d(0, 0, 1));
    AcGeMatrix3d placed = rot;
    // Keeps the quarter turn of the copy and sets only its translation, so m0 and m1 differ in
    // nothing else.
    placed.setTranslation(AcGeVector3d(100, 0, 0));
    AcDbPolyline poly;
    poly.addVertexAt(0, AcGePoint2d(0, 0));
    poly.addVertexAt(1, AcGePoint2d(10, 0));
    p.AddValue("p2", CPropVariant(AcGePoint2d(1, 2)));
    p.AddValue("p3", CPropVariant(AcGePoint3d(1, 2, 3)));
    p.AddValue("pl", CPropVariant(poly));
    p.AddValue("pa", CPropVariant(AcGePoint3dArray{AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 5)}));
    p.AddValue("m0", CPropVariant(rot));
    p.AddValue("m1", CPropVariant(placed));
    p.AddValue("n", CPropVariant(7));
    ent->SetComProp(prop);
    ent->SetFinishInit();
    EXPECT_EQ(CCalEntitesManager::Instance()->AddCalEntity(ent, type), 1);
    return ent;
  };
  const AcDbObjectId id1 = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId id2 = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  // Same bag, different types: the wall's matrices are simply shifted, while the stair's are
  // conjugated by the move.
  CCalEntity* wall = add(201, id1);
  CCalEntity* stair = add(403, id2);

  ASSERT_EQ(svc()->MoveEntityParm2Zero(1), 1);
  // The move is not idempotent. Each call adds the vector again, so all values below are checked
  // against 2v = (-4000, -8000, 0); p2, for one, ends at (-3999, -7998).
  ASSERT_EQ(svc()->MoveEntityParm2Zero(1), 1);
  const AcGeVector3d v2 = v * 2;
  CPropVariants& w = *wall->GetPropW()->GetProps();
  CPropVariant* val = nullptr;
  w.GetValue("p2", val);
  EXPECT_EQ(val->GetAsPoint2d(), AcGePoint2d(1 + v2.x, 2 + v2.y));
  w.GetValue("p3", val);
  EXPECT_EQ(val->GetAsPoint3d(), AcGePoint3d(1, 2, 3) + v2);
  w.GetValue("pl", val);
  AcGePoint3d pt;
  val->GetAsPolyline()->getPointAt(1, pt);
  EXPECT_EQ(pt, AcGePoint3d(10, 0, 0) + v2);
  w.GetValue("pa", val);
  EXPECT_EQ(val->GetAsPoint3dArray().at(1), AcGePoint3d(5, 5, 5) + v2);
  w.GetValue("m0", val);
  // The wall's m0 started without translation, so after two calls it holds exactly 2v.
  EXPECT_EQ(val->GetAsMatrix3d().translation(), v2);
  w.GetValue("n", val);
  EXPECT_EQ(val->GetAsInteger(), 7);

  // A stair matrix turns about the moved origin; one without translation stays.
  CPropVariants& s = *stair->GetPropW()->GetProps();
  s.GetValue("m0", val);
  EXPECT_EQ(val->GetAsMatrix3d().translation(), AcGeVector3d(0, 0, 0));
  s.GetValue("m1", val);
  // The placed frame maps a point p to R p + (100, 0); conjugated by the move
  // it maps p to R (p - v) + (100, 0) + v, so the moved point v + (10, 0)
  // lands where (10, 0) landed, moved by v. Twice: by 2v.
  const AcGePoint3d moved = (AcGePoint3d(10, 0, 0) + v2).transformBy(val->GetAsMatrix3d());
  // In numbers, (10, 0) turns to (0, 10) and lands on (100, 10); with 2v that is (-3900, -7990).
  // The comparison takes a tolerance because the cosine of M_PI / 2 is not exactly zero.
  EXPECT_TRUE(moved.isEqualTo(AcGePoint3d(100, 10, 0) + v2)) << moved.x << "," << moved.y;

  // Display solids go back by the vector once.
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  // Subtracts the floor's vector once, however often the parameters were moved: 0 - (-2000) = 2000
  // in X.
  svc()->MoveSolidEntity2Back(1, {line});
  EXPECT_EQ(line->startPoint(), AcGePoint3d(2000, 4000, 0));
  delete line;
}

TEST_F(TranslationTest, RotationIsNoMirrorReflectionIs) {
  AcGeMatrix3d rot;
  rot.setToRotation(M_PI / 2, AcGeVector3d(0, 0, 1));
  AcGeMatrix3d mirror;
  // Mirroring in the plane X = 0 flips one axis, which makes the determinant -1; a rotation and
  // the identity both have +1.
  mirror.setToMirroring(AcGePlane(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)));
  EXPECT_FALSE(CQNTran3DEntityService::IsMirrorMatrix(rot));
  EXPECT_FALSE(CQNTran3DEntityService::IsMirrorMatrix(AcGeMatrix3d()));
  EXPECT_TRUE(CQNTran3DEntityService::IsMirrorMatrix(mirror));
}
