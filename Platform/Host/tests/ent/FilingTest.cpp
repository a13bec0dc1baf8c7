// Filing of every entity kind: DWG filer round trips (exact), DXF round
// trips, damaged data, class registration, and a drawing saved and reopened.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "EntTestUtil.h"
#include "Host/AcDbDatabase.h"
#include "Host/AcDbSymbolTable.h"
#include "TestKit/TestKit.h"

namespace {

using namespace enttest;

// The items a class files after those of AcDbEntity.
std::vector<AcDbMemFiler::Item> ownItems(const AcDbEntity& e) {
  // The qualified call bypasses virtual dispatch and files the AcDbEntity part alone. Its item
  // count is then the length of the prefix to drop, which relies on each class filing its base's
  // fields first.
  AcDbMemFiler base;
  e.AcDbEntity::dwgOutFields(&base);
  auto all = filedItems(e);
  return std::vector<AcDbMemFiler::Item>(all.begin() + static_cast<std::ptrdiff_t>(base.items().size()), all.end());
}

// Items with ids replaced by their handles, so that two databases compare.
std::vector<AcDbMemFiler::Item> byHandle(std::vector<AcDbMemFiler::Item> items) {
  // Object ids belong to one open database, whereas handles are stored in the drawing. sameItems
  // compares both `i` and `id`, so the handle goes into `i` and the id is set to null.
  for (auto& item : items) {
    if (!AcDbMemFiler::isIdKind(item.kind)) continue;
    item.i = static_cast<std::int64_t>(item.id.handle().value());
    item.id = AcDbObjectId::kNull;
  }
  return items;
}

// One entity of each kind with every field away from its default.
std::vector<std::unique_ptr<AcDbEntity>> samples() {
  // Values such as 1.0 / 3 have no exact binary form, so a field that lost precision on the way
  // would show up in the bitwise comparison. Normals off the Z axis bring the object coordinate
  // systems into play.
  std::vector<std::unique_ptr<AcDbEntity>> v;
  auto line = std::make_unique<AcDbLine>(AcGePoint3d(1.0 / 3, 2, 3), AcGePoint3d(4, 5.5, -6));
  line->setNormal(AcGeVector3d(0, 0.6, 0.8));
  line->setThickness(2.5);
  v.push_back(std::move(line));

  auto arc = std::make_unique<AcDbArc>(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 0, 0), 7.25, 0.1, 4.0);
  arc->setThickness(-1);
  v.push_back(std::move(arc));

  auto circle = std::make_unique<AcDbCircle>(AcGePoint3d(-1, 0.7, 9), AcGeVector3d(0, 1, 0), 3.125);
  circle->setThickness(0.5);
  v.push_back(std::move(circle));

  v.push_back(std::make_unique<AcDbEllipse>(AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, 1), AcGeVector3d(3, 4, 0),
                                            0.4, 0.3, 5.0));

  auto pl = bulgedSquare(0.7);
  pl->setWidthsAt(1, 0.5, 1.5);
  pl->setNormal(AcGeVector3d(0, 0, -1));
  pl->setElevation(12.5);
  pl->setThickness(3);
  pl->setPlinegen(true);
  v.push_back(std::move(pl));

  auto p3 = std::make_unique<AcDb3dPolyline>(AcDb::k3dSimplePoly,
                                             AcGePoint3dArray{{0, 0, 0}, {1.5, 2, 3}, {-4, 5, 6.25}}, true);
  v.push_back(std::move(p3));

  // The string mixes Chinese characters with ASCII, so the text has to survive as more than
  // single-byte characters.
  auto text = std::make_unique<AcDbText>(AcGePoint3d(5, 6, 7), "外墙 QN-1", AcDbObjectId::kNull, 3.5, 0.4);
  text->setAlignmentPoint(AcGePoint3d(9, 6, 7));
  text->setHorizontalMode(AcDb::kTextRight);
  text->setVerticalMode(AcDb::kTextTop);
  text->setWidthFactor(0.8);
  text->setOblique(0.2);
  text->mirroredInY(true);
  text->setThickness(1.0);
  v.push_back(std::move(text));

  auto point = std::make_unique<AcDbPoint>(AcGePoint3d(-3, 4, 1e-7));
  point->setEcsRotation(0.3);
  point->setThickness(2);
  v.push_back(std::move(point));

  // These two fields belong to AcDbEntity, so setting them here gives the shared part of the data
  // non-default values too.
  for (auto& e : v) {
    e->setColorIndex(4);
    e->setLineWeight(AcDb::kLnWt050);
  }
  return v;
}

TEST(EntityFiling, DwgRoundTripIsExactForEveryKind) {
  for (const auto& e : samples()) {
    Acad::ErrorStatus es;
    std::unique_ptr<AcDbEntity> copy = refiled(*e, &es);
    // refiled() returns null before it writes the status, so `es` may be read only once the copy
    // is known to exist.
    ASSERT_TRUE(copy) << e->isA()->name();
    ASSERT_EQ(es, Acad::eOk) << e->isA()->name();
    EXPECT_EQ(copy->isA(), e->isA());
    EXPECT_TRUE(sameItems(filedItems(*copy), filedItems(*e))) << e->isA()->name();
    EXPECT_EQ(copy->colorIndex(), 4);
    // The geometry the copy answers is the original's.
    AcDbExtents a, b;
    ASSERT_EQ(e->getGeomExtents(a), Acad::eOk) << e->isA()->name();
    ASSERT_EQ(copy->getGeomExtents(b), Acad::eOk);
    // The tolerance is zero: extents computed from bit-identical fields must come out identical as
    // well.
    EXPECT_TRUE(near3(a.minPoint(), b.minPoint(), 0.0)) << e->isA()->name();
    EXPECT_TRUE(near3(a.maxPoint(), b.maxPoint(), 0.0)) << e->isA()->name();
    // clone() goes the same way.
    std::unique_ptr<AcDbEntity> cl(AcDbEntity::cast(e->clone()));
    ASSERT_TRUE(cl);
    EXPECT_TRUE(sameItems(filedItems(*cl), filedItems(*e))) << e->isA()->name();
  }
}

TEST(EntityFiling, DxfRoundTripKeepsTheGeometry) {
  for (const auto& e : samples()) {
    AcDbDxfMemFiler f;
    ASSERT_EQ(e->dxfOutFields(&f), Acad::eOk) << e->isA()->name();
    // Writing leaves the filer at its end, so it has to go back to the first group before the copy
    // reads.
    f.rewind();
    std::unique_ptr<AcDbEntity> copy(AcDbEntity::cast(e->isA()->create()));
    ASSERT_EQ(copy->dxfInFields(&f), Acad::eOk) << e->isA()->name();
    // Angles go through degrees, so compare what the entities answer.
    AcDbExtents a, b;
    e->getGeomExtents(a);
    copy->getGeomExtents(b);
    EXPECT_TRUE(near3(a.minPoint(), b.minPoint(), 1e-9)) << e->isA()->name();
    EXPECT_TRUE(near3(a.maxPoint(), b.maxPoint(), 1e-9)) << e->isA()->name();
    // Two curves can share a bounding box and still follow different paths, so their total lengths
    // are compared too. Texts and points are not curves; for them the cast gives null and this
    // step is skipped.
    if (auto* c = AcDbCurve::cast(e.get())) {
      double l0 = 0, l1 = 0, t0, t1;
      c->getEndParam(t0);
      c->getDistAtParam(t0, l0);
      // The copy is measured at its own end parameter, since for arcs that is an angle and may
      // differ slightly after passing through degrees.
      AcDbCurve::cast(copy.get())->getEndParam(t1);
      AcDbCurve::cast(copy.get())->getDistAtParam(t1, l1);
      EXPECT_NEAR(l0, l1, 1e-9) << e->isA()->name();
    }
  }
  auto pl = bulgedSquare(0.7);
  pl->setWidthsAt(2, 0.25, 0.5);
  AcDbDxfMemFiler f;
  pl->dxfOutFields(&f);
  f.rewind();
  AcDbPolyline back;
  ASSERT_EQ(back.dxfInFields(&f), Acad::eOk);
  // A bulge is filed as a plain number, so the polyline's own fields can be held to bitwise
  // equality, unlike the arcs above.
  EXPECT_TRUE(sameItems(ownItems(back), ownItems(*pl)));  // no angles: exact
}

TEST(EntityFiling, TruncatedDataIsRefusedAndChangesNothing) {
  for (const auto& e : samples()) {
    AcDbMemFiler f;
    e->dwgOutFields(&f);
    // The class's own fields follow those of AcDbEntity, so the item removed is the last of the
    // class's own, and the entity part stays complete.
    f.items().pop_back();
    f.rewind();
    std::unique_ptr<AcDbEntity> target(AcDbEntity::cast(e->isA()->create()));
    EXPECT_NE(target->dwgInFields(&f), Acad::eOk) << e->isA()->name();
    // AcDbEntity's fields (read before the damage) may change; the class's own
    // fields may not.
    std::unique_ptr<AcDbEntity> expected(AcDbEntity::cast(e->isA()->create()));
    // The same shortened data is read a second time, so the position and the error status left by
    // the failed read must be cleared first.
    f.rewind();
    f.resetFilerStatus();
    // Reading the entity part alone into a new object builds the expected state: AcDbEntity's
    // fields as filed, the class's own fields still at their defaults.
    ASSERT_EQ(expected->AcDbEntity::dwgInFields(&f), Acad::eOk);
    EXPECT_TRUE(sameItems(filedItems(*target), filedItems(*expected))) << e->isA()->name();
  }
  // A vertex count far beyond the data ends in an error, not an allocation.
  auto pl = bulgedSquare(0.0);
  AcDbMemFiler f;
  pl->dwgOutFields(&f);
  // Searching from the back finds the last 32-bit item, and the break keeps earlier ones in the
  // entity part unchanged.
  for (auto it = f.items().rbegin(); it != f.items().rend(); ++it)
    if (it->kind == AcDbMemFiler::Kind::kUInt32) {  // the vertex count, after the entity fields
      // Claims 4294967295 vertices while the data holds four. The reader has to fail and leave the
      // target with no vertices.
      it->i = 0xFFFFFFFF;
      break;
    }
  f.rewind();
  AcDbPolyline target;
  EXPECT_NE(target.dwgInFields(&f), Acad::eOk);
  EXPECT_EQ(target.numVerts(), 0u);
}

TEST(EntityClasses, RegisteredWithParentsAndNames) {
  struct Case {
    const char* name;
    const char* parent;
    const char* dxf;
  } cases[] = {
      {"AcDbCurve", "AcDbEntity", ""},          {"AcDbLine", "AcDbCurve", "LINE"},
      {"AcDbArc", "AcDbCurve", "ARC"},          {"AcDbCircle", "AcDbCurve", "CIRCLE"},
      {"AcDbEllipse", "AcDbCurve", "ELLIPSE"},  {"AcDbPolyline", "AcDbCurve", "LWPOLYLINE"},
      {"AcDb3dPolyline", "AcDbCurve", "POLYLINE"}, {"AcDbText", "AcDbEntity", "TEXT"},
      {"AcDbPoint", "AcDbEntity", "POINT"},     {"AcDb3dSolid", "AcDbEntity", "3DSOLID"},
  };
  for (const auto& c : cases) {
    AcRxClass* cls = acrxFindClass(c.name);
    ASSERT_TRUE(cls) << c.name;
    ASSERT_TRUE(cls->myParent()) << c.name;
    EXPECT_STREQ(cls->myParent()->name(), c.parent);
    EXPECT_TRUE(cls->isDerivedFrom(AcDbEntity::desc()));
    // An empty DXF name in the table marks the abstract class, which must refuse to create an
    // object. The others must create one whose isA() is the very descriptor that was looked up.
    if (*c.dxf) {
      EXPECT_STREQ(cls->dxfName(), c.dxf);
      std::unique_ptr<AcRxObject> obj(cls->create());
      ASSERT_TRUE(obj) << c.name;
      EXPECT_EQ(obj->isA(), cls);
    } else {
      EXPECT_EQ(cls->create(), nullptr);  // the abstract curve
    }
  }
  // cast() accepts an object of a derived class, and gives null for a sibling (a line as an arc)
  // or an unrelated branch (a text as a curve).
  AcDbLine line;
  EXPECT_TRUE(AcDbCurve::cast(&line));
  EXPECT_FALSE(AcDbArc::cast(&line));
  AcDbText text;
  EXPECT_FALSE(AcDbCurve::cast(&text));
}

TEST(EntityFiling, DrawingSavedAndReopenedKeepsEveryEntity) {
  const std::string file = (qntest::TempDir() / "entities.dwg").string();
  std::vector<std::vector<AcDbMemFiler::Item>> saved;
  std::vector<std::string> classes;
  {
    // This database lives only in the inner block, so it is gone before the file is read and the
    // comparison rests on what was saved.
    AcDbDatabase db;
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    auto all = samples();
    auto solid = std::make_unique<AcDb3dSolid>();
    // The solid joins the samples only if the box can be built; otherwise the test goes on with
    // the other kinds.
    if (solid->createBox(1, 2, 3) == Acad::eOk) {
      solid->transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d(0, 1, 1)));
      all.push_back(std::move(solid));
    }
    for (auto& e : all) {
      ASSERT_EQ(ms->appendAcDbEntity(e.get()), Acad::eOk);
      // A solid's shape files its modelling flags too; compare what it files
      // once read back.
      saved.push_back(byHandle(AcDb3dSolid::cast(e.get()) ? filedItems(*refiled(*e)) : filedItems(*e)));
      classes.push_back(e->isA()->name());
      // Once appended, the entity belongs to the database. The unique_ptr must let go of it
      // without deleting, and the entity is closed instead. This comes last because the lines
      // above still use the pointer.
      e.release()->close();
    }
    // Model space was opened for write and is closed before the drawing is saved.
    ms->close();
    ASSERT_EQ(db.saveAs(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  }
  // Passing false skips building a default drawing, as a database about to be filled by
  // readDwgFile needs.
  AcDbDatabase db(false);
  ASSERT_EQ(db.readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
  AcDbBlockTableRecordIterator it(db.modelSpaceId());
  size_t i = 0;
  // Entities are matched by position, so the drawing must also keep the order in which they were
  // appended.
  for (it.start(); !it.done(); it.step(), ++i) {
    AcDbEntity* e = nullptr;
    ASSERT_EQ(it.getEntity(e), Acad::eOk);
    // Stops the test before `saved[i]` would be read out of range if the drawing held extra
    // entities. The count after the loop catches missing ones.
    ASSERT_LT(i, saved.size());
    EXPECT_STREQ(e->isA()->name(), classes[i].c_str());
    EXPECT_TRUE(sameItems(byHandle(filedItems(*e)), saved[i])) << classes[i];
    e->close();
  }
  EXPECT_EQ(i, saved.size());
}

}  // namespace
