// The relation query cache: when it selects the drawing, what its queries
// return for stale and empty entries, and its lifetime.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Host/AcApDocManager.h"
#include "Host/AcDbPolyline.h"
#include "Host/HostSession.h"
#include "Host/AdsDef.h"
#include "OpsFixture.h"
#include "PartOps/CCusOpBases.h"
#include "PartOps/CRelateOp.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// Area components of one colour; counts its selections (filter requests).
struct ColourKind : CCusAreatypeOpBase {
  explicit ColourKind(int colour, int comType) : colour(colour), comType(comType) {}
  int CheckComType(int type) override { return type == comType ? 1 : 0; }
  int GetFilter(resbuf*& f) override {
    ++selections;
    if (refuse) return 0;
    f = acutBuildList(62, colour, 0);
    return f ? 1 : 0;
  }
  int colour, comType;
  int selections = 0;
  bool refuse = false;
};

using Ids = AcDbObjectIdArray;

class RelateOpTest : public OpsTest {
 protected:
  void SetUp() override {
    OpsTest::SetUp();
    CRelateOp::Release();
    cache = CRelateOp::Instance();
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpSlab, &slabs), 1);
    ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpRoom, &rooms), 1);
  }
  void TearDown() override {
    CRelateOp::Release();
    OpsTest::TearDown();
  }

  AcDbObjectId Rect(double x0, double y0, double x1, double y1, int colour) {
    auto* ent = new QnAcDbFloor;
    const AcGePoint2d c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) ent->addVertexAt(i, c[i]);
    ent->setClosed(true);
    ent->setColorIndex(static_cast<std::int16_t>(colour));
    // Drawn into the working database: the fixture's drawing or a document's.
    AcDbBlockTableRecord* ms = nullptr;
    EXPECT_EQ(acdbOpenObject(ms, acdbHostApplicationServices()->workingDatabase()->modelSpaceId(),
                             AcDb::kForWrite),
              Acad::eOk);
    AcDbObjectId id;
    ms->appendAcDbEntity(id, ent);
    ent->close();
    ms->close();
    return id;
  }
  static void Square(AcDbPolyline& pl, double x0, double y0, double x1, double y1) {
    const AcGePoint2d c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) pl.addVertexAt(i, c[i]);
    pl.setClosed(true);
  }
  void Erase(const AcDbObjectId& id) {
    AcDbEntity* ent = nullptr;
    ASSERT_EQ(acdbOpenObject(ent, id, AcDb::kForWrite), Acad::eOk);
    ent->erase();
    ent->close();
  }

  ColourKind slabs{1, 501};
  ColourKind rooms{3, 601};
  CRelateOp* cache = nullptr;
};

TEST_F(RelateOpTest, QueriesSelectOnceAndReuseTheList) {
  const AcDbObjectId near = Rect(0, 0, 1000, 1000, 1);
  const AcDbObjectId far = Rect(5000, 0, 6000, 1000, 1);
  Rect(0, 0, 1000, 1000, 3);  // a room: another kind
  AcDbPolyline around, farOff;
  Square(around, 500, 500, 1500, 1500);
  Square(farOff, 5500, 500, 5600, 600);

  Ids ids = {AcDbObjectId()};  // emptied first
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_EQ(ids, Ids{near});
  EXPECT_EQ(slabs.selections, 1);
  cache->GetObjIn(farOff, CRegistOpSingle::eOpSlab, ids, 0);
  EXPECT_EQ(ids, Ids{far});
  EXPECT_EQ(slabs.selections, 1);

  // Drawn after the rebuild: not returned until the entry is rebuilt.
  const AcDbObjectId later = Rect(900, 900, 1200, 1200, 1);
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_EQ(ids, Ids{near});
  // Erased since the rebuild: dropped, though still cached.
  Erase(near);
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_TRUE(ids.empty());
  Ids cached;
  cache->GetObjBy(CRegistOpSingle::eOpSlab, cached);
  EXPECT_EQ(cached, (Ids{near, far}));

  Ids rebuilt = {far};  // appended to
  cache->ReGet(CRegistOpSingle::eOpSlab, rebuilt);
  EXPECT_EQ(rebuilt, (Ids{far, far, later}));
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_EQ(ids, Ids{later});
  EXPECT_EQ(slabs.selections, 2);
}

TEST_F(RelateOpTest, EmptyOrRefusedEntriesAreSelectedAgain) {
  AcDbPolyline around;
  Square(around, 0, 0, 1000, 1000);
  Ids ids;
  // No room drawn: every query selects again; the cache gives nothing.
  cache->GetObjIn(around, &rooms, ids, 0);
  cache->GetObjIn(around, &rooms, ids, 0);
  EXPECT_EQ(rooms.selections, 2);
  cache->GetObjBy(CRegistOpSingle::eOpRoom, ids);
  EXPECT_TRUE(ids.empty());

  // A refused filter keeps the list it had and leaves the output.
  const AcDbObjectId slab = Rect(0, 0, 500, 500, 1);
  cache->ReGet(&slabs);
  slabs.refuse = true;
  Ids out = {slab};
  cache->ReGet(&slabs, out);
  EXPECT_EQ(out, Ids{slab});
  cache->GetObjBy(CRegistOpSingle::eOpSlab, ids);
  EXPECT_EQ(ids, Ids{slab});
}

TEST_F(RelateOpTest, TypeFormsAndTheirOrder) {
  const AcDbObjectId slab = Rect(0, 0, 1000, 1000, 1);
  const AcDbObjectId room = Rect(100, 100, 900, 900, 3);
  ColourKind lines{1, 701};
  ASSERT_EQ(CRegistOpSingle::RegistMe(CRegistOpSingle::eOpCentreLineWall, &lines), 1);
  AcDbPolyline around;
  Square(around, 0, 0, 2000, 2000);

  // The negative types are not part of the whole rebuild.
  cache->ReGetAll();
  EXPECT_EQ(slabs.selections, 1);
  EXPECT_EQ(rooms.selections, 1);
  EXPECT_EQ(lines.selections, 0);
  cache->ReGet(CRegistOpSingle::eOpCentreLineWall);
  EXPECT_EQ(lines.selections, 1);

  struct Case {
    const char* what;
    Ids got;
    Ids want;
  } cases[] = {
      {"type list in list order", {}, {room, slab}},
      {"component types, unknown skipped", {}, {slab, room}},
      {"all ordinary types ascending", {}, {room, slab}},
      {"by the room's own outline", {}, {room, slab}},
  };
  cache->GetObjIn(around, std::vector<CRegistOpSingle::EOpSingle_T>{CRegistOpSingle::eOpRoom, CRegistOpSingle::eOpError, CRegistOpSingle::eOpSlab},
                  cases[0].got, 0);
  cache->GetObjIn(around, std::vector<int>{501, 999, 601}, cases[1].got, 0);
  cache->GetObjIn(around, cases[2].got, 0);
  cache->GetObjIn(room, cases[3].got, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.got, c.want);
  }

  Ids by;
  cache->GetObjBy({CRegistOpSingle::eOpSlab, CRegistOpSingle::eOpWall, CRegistOpSingle::eOpRoom}, by);
  EXPECT_EQ(by, (Ids{slab, room}));
  // Component types rebuild the types of their operations.
  cache->ReGet(std::vector<int>{601, 999});
  EXPECT_EQ(rooms.selections, 2);
  EXPECT_EQ(slabs.selections, 1);
}

TEST_F(RelateOpTest, BadInputChangesNothing) {
  Rect(0, 0, 1000, 1000, 1);
  const AcDbObjectId plain = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)));
  AcDbPolyline around;
  Square(around, 0, 0, 2000, 2000);
  const AcDbObjectId kept = plain;
  struct Case {
    const char* what;
    AcDbObjectId id;
  } cases[] = {{"null id", AcDbObjectId()}, {"no operation accepts it", plain}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ids ids = {kept};
    cache->GetObjIn(c.id, ids, 0);
    EXPECT_EQ(ids, Ids{kept});
  }
  Ids ids = {kept};
  cache->ReGet(static_cast<CGjOp*>(nullptr), ids);
  cache->ReGet(CRegistOpSingle::eOpWall, ids);  // nothing registered
  cache->GetObjBy(CRegistOpSingle::eOpSlab, ids);  // never rebuilt: no entry
  EXPECT_EQ(ids, Ids{kept});
  cache->GetObjIn(around, CRegistOpSingle::eOpWall, ids, 0);
  EXPECT_EQ(ids, Ids{kept});
  EXPECT_EQ(slabs.selections, 0);
}

TEST_F(RelateOpTest, ReleaseGivesAFreshEmptyCache) {
  const AcDbObjectId slab = Rect(0, 0, 1000, 1000, 1);
  cache->ReGetAll();
  Ids ids;
  cache->GetObjBy(CRegistOpSingle::eOpSlab, ids);
  EXPECT_EQ(ids, Ids{slab});
  CRelateOp::Release();
  CRelateOp::Release();  // none: nothing happens
  ids.clear();
  CRelateOp::Instance()->GetObjBy(CRegistOpSingle::eOpSlab, ids);
  EXPECT_TRUE(ids.empty());
}

}  // namespace

namespace {

// Each drawing has lists of its own: after switching to another document a
// query selects that drawing, switching back finds the first drawing's list
// again, and closing a document leaves the other's list in place.
TEST_F(RelateOpTest, EachDrawingKeepsItsOwnLists) {
  qned::EndSession();
  AcApDocument* a = acDocManager->newDocument();
  ASSERT_NE(a, nullptr);
  const AcDbObjectId inA = Rect(0, 0, 1000, 1000, 1);
  AcApDocument* b = acDocManager->newDocument();
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), b->database());
  const AcDbObjectId inB = Rect(100, 100, 900, 900, 1);
  AcDbPolyline around;
  Square(around, 0, 0, 2000, 2000);

  ASSERT_EQ(acDocManager->setCurDocument(a), Acad::eOk);
  Ids ids;
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_EQ(ids, Ids{inA});
  ASSERT_EQ(acDocManager->setCurDocument(b), Acad::eOk);
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_EQ(ids, Ids{inB});
  Ids cached;
  cache->GetObjBy(CRegistOpSingle::eOpSlab, cached);
  EXPECT_EQ(cached, Ids{inB});
  EXPECT_EQ(slabs.selections, 2);

  ASSERT_EQ(acDocManager->closeDocument(b), Acad::eOk);
  ASSERT_EQ(acdbHostApplicationServices()->workingDatabase(), a->database());
  cache->GetObjIn(around, &slabs, ids, 0);
  EXPECT_EQ(ids, Ids{inA});
  EXPECT_EQ(slabs.selections, 2);  // A's list, not selected again
  // A document opened since has no list until it is selected.
  ASSERT_NE(acDocManager->newDocument(), nullptr);
  cached.clear();
  cache->GetObjBy(CRegistOpSingle::eOpSlab, cached);
  EXPECT_TRUE(cached.empty());
  qned::EndSession();
}

}  // namespace
