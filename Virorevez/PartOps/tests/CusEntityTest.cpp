// Custom-entity operation bases and component data on the component
// entities of a small project, checked again after the drawing is saved and
// read back; band outlines of line components.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

#include "AreaGeom/GeArea.h"
#include "Host/AcDbPolyline.h"
#include "OpsFixture.h"
#include "PartOps/CCusOpBases.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// Runs the shared line, point and area operation bases through three stub kinds on component
// entities in the working drawing. The stubs replace only the type check and the selection filter,
// so the answers tested come from the bases and the data classes. Add builds an entity and stores
// it, and static data functions then write elevations into it. Reopen sends the drawing through a
// file and renews the ids in place, so the same variables serve for a second round of checks on
// what was really saved. The last two tests turn centre lines with widths into outlines.
struct LineKind : CCusLinetypeOpBase {
  // Accepts any type number, so a refusal in these tests never comes from the type check.
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override { f = nullptr; return 0; }
};
struct DotKind : CCusDotTypeOpBase {
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override { f = nullptr; return 0; }
};
struct AreaKind : CCusAreatypeOpBase {
  int CheckComType(int) override { return 1; }
  int GetFilter(resbuf*& f) override { f = nullptr; return 0; }
};

struct Vertex {
  double x, y, bulge;
};

class CusEntityTest : public OpsTest {
 protected:
  // The component id is set before Append, so the entity is complete when it enters the drawing.
  // Callers keep only the returned id, not the pointer.
  template <class Ent>
  AcDbObjectId Add(Ent* ent, std::initializer_list<Vertex> vertices, int comId, bool closed = false) {
    unsigned i = 0;
    for (const Vertex& v : vertices) ent->addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
    ent->setClosed(closed);
    ent->SetComId(comId);
    return Append(ent);
  }

  // Saves the drawing, reads it back as the working drawing, and gives the
  // ids of the same objects.
  void Reopen(std::vector<AcDbObjectId*> ids) {
    const auto file = (qntest::MakeDir("dwg") / "floor.dwg").string();
    // An object id is valid only for its own database, while the handle is saved with the object.
    // The handles must be taken while the old database is still open; they are what finds the same
    // objects after rereading.
    std::vector<AcDbHandle> handles;
    for (AcDbObjectId* id : ids) handles.push_back(id->handle());
    ASSERT_EQ(db->saveAs(file.c_str()), Acad::eOk) << acdbLastDrawingError();
    // The first argument false leaves out the default drawing contents, as a database that
    // readDwgFile is to fill requires.
    auto reread = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(reread->readDwgFile(file.c_str()), Acad::eOk) << acdbLastDrawingError();
    // The host is switched to the new database before the assignment to `db` lets go of the old
    // one; otherwise its working database would for a moment be one that is gone.
    acdbHostApplicationServices()->setWorkingDatabase(reread.get());
    db = std::move(reread);
    for (size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db->getAcDbObjectId(*ids[i], false, handles[i]), Acad::eOk);
  }

  // Gives -1, which no check expects, when the id cannot be opened as this class.
  static int TextColor(const AcDbObjectId& id) {
    AcDbObjectPointer<QnAcDbPLEntBase> ent(id, AcDb::kForRead);
    return ent ? ent->GetTextColor() : -1;
  }
  static const char* ClassName(const AcDbObjectId& id) {
    AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForRead);
    // The name belongs to the class description, not to the entity, so the pointer stays good
    // after the entity is closed.
    return ent ? ent->isA()->name() : "";
  }
};

}  // namespace

TEST_F(CusEntityTest, ComIdMinusTwoFailsForLineAndAreaKinds) {
  LineKind line;
  DotKind dot;
  AreaKind area;
  AcDbObjectId l = Add(new QnAcDbTcq, {{0, 0, 0}, {1000, 0, 0}}, -2);
  AcDbObjectId p = Add(new QnAcDbPole, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, -2, true);
  AcDbObjectId a = Add(new QnAcDbFloor, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, -2, true);
  AcDbObjectId plain = AddLine();
  // The first pass looks at the entities as built, the second at the same ones read back from the
  // file.
  for (int pass = 0; pass < 2; ++pass) {
    int comId = 0;
    EXPECT_EQ(line.GetComId(l, comId), 0);
    EXPECT_EQ(area.GetComId(a, comId), 0);
    // Unlike the line and area kinds, the point kind treats -2 as an ordinary answer and hands it
    // out.
    EXPECT_EQ(dot.GetComId(p, comId), 1);
    EXPECT_EQ(comId, -2);
    CCusGjLineTypeData data;
    // Reading the data does not fail on -2 either: the data object hands out the number that
    // LineKind's GetComId withholds.
    ASSERT_EQ(data.GetDataFrom(l), 1);
    EXPECT_EQ(data.GetComIdFromEnt(comId), 1);
    EXPECT_EQ(comId, -2);
    EXPECT_EQ(data.ComIdNeedTrans(), 1);
    // Each kind accepts its own entities only.
    EXPECT_EQ(line.CheckId(l) + line.CheckId(p) + line.CheckId(a) + line.CheckId(plain), 1);
    EXPECT_EQ(dot.CheckId(p) + dot.CheckId(l) + dot.CheckId(plain), 1);
    EXPECT_EQ(area.CheckId(a) + area.CheckId(l) + area.CheckId(plain), 1);
    std::string name;
    EXPECT_EQ(line.GetGjNameByComId(l, 5, 0, name), 0);
    EXPECT_STREQ(ClassName(l), "QnAcDbTcq");
    if (pass == 0) Reopen({&l, &p, &a, &plain});
  }
}

TEST_F(CusEntityTest, OwnAndDefaultTopElevationsWithTheirColour) {
  OpenFreshProject();
  const int infill = NewComponent(306, "TCQ1"), finish = NewComponent(704, "QM1"),
            apron = NewComponent(804, "SS1"), zero = NewComponent(301, "Q0");
  // The default top elevation sits under another parameter name for each type: one from WallParam
  // for 306, one from Zs for 704 and one from Lxgj for 804.
  AddParm(infill, GjParam::WallParam::strDbg, "3000");
  AddParm(finish, GjParam::Zs::strJdbg, "2800");
  AddParm(apron, GjParam::Lxgj::strJdbg, "-450");
  AcDbObjectId ids[4] = {Add(new QnAcDbTcq, {{0, 0, 0}, {1000, 0, 0}}, infill),
                         Add(new QnAcDbWallDerocate, {{0, 0, 0}, {1000, 0, 0}}, finish),
                         Add(new CQnDbSS, {{0, 0, 0}, {1000, 0, 0}}, apron),
                         Add(new QnAcDbTcq, {{0, 0, 0}, {1000, 0, 0}}, zero)};
  for (AcDbObjectId& id : ids) ASSERT_EQ(CCusGjLineTypeData::SetDingbg(id, 1200, 1500), 1);
  Reopen({&ids[0], &ids[1], &ids[2], &ids[3]});
  for (AcDbObjectId& id : ids) {
    double s = 0, e = 0;
    int flag = -1;
    ASSERT_EQ(CCusGjLineTypeData::GetDingbg(id, s, e, flag), 1);
    // Flag 0 means elevations of the entity's own, 1 the default of its type. The text colour
    // follows: 160 for own ones, 256 once the default is switched on.
    EXPECT_EQ(flag, 0);
    // Start and end differ, 1200 and 1500, so swapped ends would show.
    EXPECT_DOUBLE_EQ(s, 1200);
    EXPECT_DOUBLE_EQ(e, 1500);
    EXPECT_EQ(TextColor(id), 160);
    EXPECT_EQ(CCusGjLineTypeData::SetUseDefaultDingbg(id, 1), 1);
    EXPECT_EQ(TextColor(id), 256);
  }
  Reopen({&ids[0], &ids[1], &ids[2], &ids[3]});
  const double defaults[3] = {3000, 2800, -450};
  for (int i = 0; i < 3; ++i) {
    double s = 0, e = 0;
    int flag = -1;
    ASSERT_EQ(CCusGjLineTypeData::GetDingbg(ids[i], s, e, flag), 1) << i;
    EXPECT_EQ(flag, 1);
    // The default is a single number and serves both ends; the 1200 and 1500 set before no longer
    // come through.
    EXPECT_DOUBLE_EQ(s, defaults[i]);
    EXPECT_DOUBLE_EQ(e, defaults[i]);
    EXPECT_EQ(TextColor(ids[i]), 256);
  }
  double s = 7, e = 7;
  int flag = -1;
  EXPECT_EQ(CCusGjLineTypeData::GetDingbg(ids[3], s, e, flag), 0);  // 301 has no default
  // The flag is filled in even though the call fails, while `s` keeps its 7.
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(s, 7);
  EXPECT_EQ(CCusGjLineTypeData::GetDingbg(AcDbObjectId(), s, e, flag), 0);
}

TEST_F(CusEntityTest, AreaPlaneSlopeFlagFromThePoints) {
  AcDbObjectId flat = Add(new QnAcDbFloor, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 5, true);
  AcDbObjectId slope = Add(new QnAcDbRoof, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, 6, true);
  // The slope flag comes from the heights of the three points: 300, 300, 300 leaves it at 0, while
  // 300, 400, 400 sets it to 1.
  ASSERT_EQ(CCusGjAreaTypeData::SetBg(flat, {0, 0, 300}, {100, 0, 300}, {100, 100, 300}), 1);
  ASSERT_EQ(CCusGjAreaTypeData::SetBg(slope, {0, 0, 300}, {100, 0, 400}, {100, 100, 400}), 1);
  Reopen({&flat, &slope});
  CCusGjAreaTypeData a, b;
  ASSERT_EQ(a.GetDataFrom(flat), 1);
  ASSERT_EQ(b.GetDataFrom(slope), 1);
  EXPECT_EQ(a.m_nXb, 0);
  EXPECT_EQ(b.m_nXb, 1);
  EXPECT_DOUBLE_EQ(a.m_pt3.z, 300);
  EXPECT_DOUBLE_EQ(b.m_pt2.z, 400);
  EXPECT_EQ(TextColor(flat), 160);
  int mode = -1;
  double elevation = 0;
  AcGePoint3d p1, p2, p3;
  ASSERT_EQ(CCusGjAreaTypeData::GetBg(slope, mode, p1, p2, p3, elevation), 1);
  EXPECT_EQ(mode, 1);
  double z = 0;
  ASSERT_EQ(CCusGjAreaTypeData::GetBgInAreaByPt(slope, AcGePoint3d(50, 50, 0), z), 1);
  // The roof's plane is z = 300 + x, so x = 50 gives 350; the z of the point passed in plays no
  // part.
  EXPECT_NEAR(z, 350, 1e-9);
  // The slope flag set by hand marks the text; cleared, it goes back to the component's colour.
  ASSERT_EQ(CCusGjAreaTypeData::SetHasSetXb(flat, 1), 1);
  EXPECT_EQ(TextColor(flat), 160);
  ASSERT_EQ(CCusGjAreaTypeData::SetHasSetXb(slope, 0), 1);
  EXPECT_EQ(TextColor(slope), 256);
  Reopen({&flat, &slope});
  CCusGjAreaTypeData c, d;
  ASSERT_EQ(c.GetDataFrom(flat), 1);
  ASSERT_EQ(d.GetDataFrom(slope), 1);
  // The flags set by hand survive the file although they contradict the points given to SetBg: 1
  // on the level floor, 0 on the sloped roof. Reading therefore does not work them out again.
  EXPECT_EQ(c.m_nXb, 1);
  EXPECT_EQ(d.m_nXb, 0);
  EXPECT_EQ(CCusGjAreaTypeData::SetHasSetXb(AcDbObjectId(), 1), 0);
}

// Writing area data back keeps a component on its type's default
// elevation: retyping, copying the format and a plain round trip; an own
// flat elevation is copied as such.
TEST_F(CusEntityTest, AreaDataWritesKeepTheTypeDefault) {
  OpenFreshProject();
  const int dm1 = NewComponent(702, "DM1"), dm2 = NewComponent(702, "DM2");
  AddParm(dm1, GjParam::Zs::strDibg, "-300");
  AddParm(dm2, GjParam::Zs::strDibg, "-500");
  auto floor = [&](int comId) {
    return Add(new QnAcDbFloor, {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}}, comId, true);
  };
  const AcDbObjectId retyped = floor(dm1), painted = floor(dm1), own = floor(dm1), kept = floor(dm1);
  // The only one of the four floors with an elevation of its own; the others rely on DM1's -300.
  ASSERT_EQ(CCusGjAreaTypeData::SetBg(own, {0, 0, 200}, {100, 0, 200}, {100, 100, 200}), 1);
  auto elevation = [](const AcDbObjectId& id) {
    int mode = -1;
    // If GetBg left this untouched, 1e9 would come back and match no expected elevation.
    double z = 1e9;
    AcGePoint3d p1, p2, p3;
    EXPECT_EQ(CCusGjAreaTypeData::GetBg(id, mode, p1, p2, p3, z), 1);
    return z;
  };
  ASSERT_DOUBLE_EQ(elevation(retyped), -300);

  AreaKind kind;
  CPropVariants props = RetypeProps(dm1, retyped);
  AcDbObjectId none;
  ASSERT_EQ(kind.CreateCom(dm2, props, none), 1);
  EXPECT_DOUBLE_EQ(elevation(retyped), -500);  // DM2's default, not an own 0
  // The list holds the targets, the second argument is the source. `painted` goes from -300 to the
  // -500 of `retyped` here, and to the 200 of `own` at the end.
  ASSERT_EQ(kind.CopyFormat({painted}, retyped), 1);
  EXPECT_DOUBLE_EQ(elevation(painted), -500);
  CCusGjAreaTypeData data;
  ASSERT_EQ(data.GetDataFrom(kept), 1);
  // Writing back unchanged data must not turn the default into an own elevation; an own 0 would
  // show below in place of -300.
  ASSERT_EQ(data.SetDataTo(kept), 1);
  EXPECT_DOUBLE_EQ(elevation(kept), -300);
  ASSERT_EQ(kind.CopyFormat({painted}, own), 1);
  EXPECT_DOUBLE_EQ(elevation(painted), 200);
}

TEST_F(CusEntityTest, BandOutlines) {
  struct Case {
    const char* name;
    std::vector<Vertex> centre;
    bool closed;
    // `width` is the whole band and `left` the part to the left of the drawing direction. With 300
    // and 100, a line drawn east reaches 100 up and 200 down.
    double width, left;
    std::vector<Vertex> outline;
  };
  // An open outline runs forward along the right side and back along the left, so the returning
  // arc has the opposite bulge. A closed centre line gives only the outer ring here: the square is
  // drawn counterclockwise, its right side faces outwards, and each side moves out by 200.
  const std::vector<Case> cases = {
      {"open, left 100", {{0, 0, 0}, {1000, 0, 0}}, false, 300, 100,
       {{0, -200, 0}, {1000, -200, 0}, {1000, 100, 0}, {0, 100, 0}}},
      {"open, left 0", {{0, 0, 0}, {1000, 0, 0}}, false, 300, 0,
       {{0, -300, 0}, {1000, -300, 0}, {1000, 0, 0}, {0, 0, 0}}},
      {"half circle", {{0, 0, 1}, {2000, 0, 0}}, false, 300, 100,
       {{-200, 0, 1}, {2200, 0, 0}, {1900, 0, -1}, {100, 0, 0}}},
      {"closed", {{0, 0, 0}, {1000, 0, 0}, {1000, 1000, 0}, {0, 1000, 0}}, true, 300, 100,
       {{-200, -200, 0}, {1200, -200, 0}, {1200, 1200, 0}, {-200, 1200, 0}}},
  };
  LineKind op;
  for (const Case& c : cases) {
    auto* ent = new CQnDbLineCom;
    ent->dWidth = c.width;
    ent->dLeftWidth = c.left;
    unsigned i = 0;
    for (const Vertex& v : c.centre) ent->addVertexAt(i++, AcGePoint2d(v.x, v.y), v.bulge);
    ent->setClosed(c.closed);
    const AcDbObjectId id = Append(ent);

    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    ASSERT_EQ(op.GetBoundary(id, points, bulges), 1) << c.name;
    // The lengths are checked with ASSERT because the loop below indexes both results and the
    // expected outline by the same k.
    ASSERT_EQ(points.size(), c.outline.size()) << c.name;
    ASSERT_EQ(bulges.size(), c.outline.size()) << c.name;
    for (size_t k = 0; k < points.size(); ++k) {
      EXPECT_NEAR(points[k].x, c.outline[k].x, 1e-6) << c.name << " " << k;
      EXPECT_NEAR(points[k].y, c.outline[k].y, 1e-6) << c.name << " " << k;
      EXPECT_EQ(points[k].z, 0.0);
      // The bulge at k belongs to the segment that starts at point k.
      EXPECT_NEAR(bulges[k], c.outline[k].bulge, 1e-9) << c.name << " " << k;
    }
    if (std::string(c.name) == "half circle") {
      AcDbPolyline pl;
      ASSERT_EQ(op.GetBoundary(id, pl), 1);
      CGeArea area;
      ASSERT_EQ(area.ResignFrom(&pl), 1);
      // The arc has radius 1000 and its centre on the left, so the band lies between radius 900
      // and 1200. Half the ring is (1440000 - 810000) / 2 = 315000 times pi.
      EXPECT_NEAR(area.GetArea(), 315000 * std::numbers::pi, 1e-3);
    }
  }
}

TEST_F(CusEntityTest, ALineOfOneVertexHasNoBand) {
  LineKind op;
  // One vertex gives no direction to offset from, and closing the line does not change that.
  for (bool closed : {false, true}) {
    auto* ent = new CQnDbLineCom;
    ent->dWidth = 300;
    ent->dLeftWidth = 100;
    ent->addVertexAt(0, AcGePoint2d(0, 0));
    ent->setClosed(closed);
    const AcDbObjectId id = Append(ent);
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    EXPECT_EQ(op.GetBoundary(id, points, bulges), 0) << closed;
    // A failed call adds no points, so the caller is not left with half an outline.
    EXPECT_TRUE(points.empty()) << closed;
    AcDbPolyline pl;
    EXPECT_EQ(op.GetBoundary(id, pl), 0) << closed;
  }
}
