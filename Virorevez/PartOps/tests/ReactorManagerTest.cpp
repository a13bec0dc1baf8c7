// The library's own component register: floor names, plan boxes, overlap
// relations and rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Host/AcDbPolyline.h"
#include "OpsFixture.h"
#include "DrawingStore/QNDWG_GJInfo.h"
#include "PartOps/CQNReactorManager.h"
#include "ShapeKinds/ComponentEntities.h"
#include "ShapeKinds/CustomEntPubFun.h"
#include "Win/Paths.h"

namespace {

namespace fs = std::filesystem;

// The register under test is a member, so each test starts with no floors. The drawing and the
// project come from the base fixture.
class ReactorManagerTest : public OpsTest {
 protected:
  // The base step comes first because it creates the drawing. The component can be made only once
  // the project is open.
  void SetUp() override {
    OpsTest::SetUp();
    OpenFreshProject();
    comId = NewComponent(804, "SS1");
  }

  AcDbObjectId Rect(int id, double x0, double y0, double x1, double y1) {
    auto* ent = new QnAcDbFloor;
    const AcGePoint2d c[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) ent->addVertexAt(i, c[i]);
    ent->setClosed(true);
    // The component id is set before the entity is appended, so it is in place when a register
    // reads the drawing.
    CustomEntPubFun::SetComId(ent, id);
    return Append(ent);
  }
  // Looks in the current floor only, and gives null both when no floor is current and when the
  // entity has no record.
  CQNReactorData_GJInfo* Record(const AcDbObjectId& id) {
    CQNReactorData_GJInfo* r = nullptr;
    CQNReactorData_FloorInfo* floor = reg.GetCurFloor();
    return floor && floor->FindData_GJInfo(id, r) ? r : nullptr;
  }
  // An entity without a record also gives an empty list, so a test that expects no relations
  // should check the record first.
  std::vector<AcDbObjectId> Related(const AcDbObjectId& id) {
    std::vector<CQNReactorData_GJInfo*> related;
    std::vector<AcDbObjectId> ids;
    if (CQNReactorData_GJInfo* r = Record(id)) r->GetRelationGjInfoArr(related);
    for (CQNReactorData_GJInfo* r : related) ids.push_back(r->m_objId);
    return ids;
  }
  size_t RecordCount() {
    std::vector<CQNReactorData_GJInfo*> all;
    if (CQNReactorData_FloorInfo* floor = reg.GetCurFloor()) floor->GetData_AllGJInfo(all);
    return all.size();
  }

  int comId = 0;
  CQNReactorManager reg;
};

// One drawing is one floor however its path is written; drawings of the
// same file name in different folders are two floors.
TEST_F(ReactorManagerTest, FloorsAreKeyedByTheResolvedPath) {
  const fs::path project = qntest::MakeDir("floors");
  for (const char* folder : {"Floors", "Other"}) {
    fs::create_directories(project / folder);
    // The files only give the paths something to resolve to; the entities are read from the
    // database passed to the register.
    std::ofstream(project / folder / "F1.dwg") << "{}";
  }
  qnwin::AddCaseInsensitiveRoot(project.string());
  const std::string onDisk = (project / "Floors" / "F1.dwg").generic_string();
  // Differs from the path on disk in the case of folder, name and extension, and in its
  // separators.
  std::string spelled = (project / "floors" / "f1.DWG").generic_string();
  std::replace(spelled.begin(), spelled.end(), '/', '\\');
  const std::string other = (project / "Other" / "F1.dwg").generic_string();
  Rect(comId, 0, 0, 1000, 1000);

  ASSERT_EQ(reg.NotifyActiveCurDataBase(db.get(), onDisk, 0), 1);
  CQNReactorData_FloorInfo* first = reg.GetCurFloor();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_floorName, onDisk);
  // The same database under another path makes a second floor: the path decides, not the drawing.
  ASSERT_EQ(reg.NotifyActiveCurDataBase(db.get(), other, 0), 1);
  EXPECT_NE(reg.GetCurFloor(), first);
  EXPECT_EQ(reg.GetCurFloor()->m_floorName, other);
  ASSERT_EQ(reg.NotifyActiveCurDataBase(db.get(), spelled, 0), 1);
  // The same pointer proves that the floor was found again under the other spelling and not
  // replaced.
  EXPECT_EQ(reg.GetCurFloor(), first);  // the same drawing: kept, not built again
  EXPECT_NE(reg.GetData()->FindFloorInfo(onDisk), nullptr);
  EXPECT_NE(reg.GetData()->FindFloorInfo(other), nullptr);
}

TEST_F(ReactorManagerTest, RecordsHoldRealBoxesAndRelateOnlyOverlaps) {
  const AcDbObjectId a = Rect(comId, 0, 0, 1000, 1000);
  const AcDbObjectId b = Rect(comId, 1000, 0, 2000, 1000);  // touches a
  const AcDbObjectId far = Rect(comId, 5000, 0, 6000, 1000);
  // Component id -1 means no component, so this entity gets no record: four entities, three
  // records.
  const AcDbObjectId none = Rect(-1, 0, 0, 1000, 1000);
  ASSERT_EQ(reg.NotifyActiveCurDataBase(db.get(), "C:\\p\\F1.dwg", 0), 1);
  ASSERT_NE(reg.GetCurFloor(), nullptr);
  EXPECT_EQ(reg.GetCurFloor()->m_floorName, CQNDWG_GJInfoManager::FloorKeyOf("C:\\p\\F1.dwg"));
  EXPECT_EQ(RecordCount(), 3u);
  EXPECT_EQ(Record(none), nullptr);
  ASSERT_NE(Record(far), nullptr);
  EXPECT_EQ(Record(far)->m_minPt, AcGePoint3d(5000, 0, 0));
  EXPECT_EQ(Record(far)->m_maxPt, AcGePoint3d(6000, 1000, 0));
  EXPECT_EQ(Record(far)->m_comType, 804);
  // Touching boxes overlap in the box index.
  EXPECT_EQ(Related(a), std::vector<AcDbObjectId>{b});
  EXPECT_EQ(Related(b), std::vector<AcDbObjectId>{a});
  EXPECT_TRUE(Related(far).empty());
  // A refresh builds the relations anew without doubling them: a still lists b once.
  EXPECT_EQ(reg.RefreshFloorRelation(reg.GetCurFloor()), 1);
  EXPECT_EQ(Related(a), std::vector<AcDbObjectId>{b});
  EXPECT_EQ(reg.RefreshFloorRelation(nullptr), 0);
}

TEST_F(ReactorManagerTest, RebuildFlagKeepsOrReplacesTheFloor) {
  Rect(comId, 0, 0, 1000, 1000);
  ASSERT_EQ(reg.NotifyActiveCurDataBase(db.get(), "F1.dwg", 0), 1);
  // Added after the floor was built, so that floor does not know it until it is rebuilt.
  const AcDbObjectId later = Rect(comId, 200, 200, 300, 300);
  EXPECT_EQ(reg.NotifyActiveCurDataBase(db.get(), "x\\F1.dwg", 0), 1);  // another floor name
  // A new floor name is built from the drawing as it is now, with both entities.
  EXPECT_EQ(RecordCount(), 2u);
  // Back to the first name with flag 0: the kept floor still holds its one record and misses the
  // later entity.
  EXPECT_EQ(reg.NotifyActiveCurDataBase(db.get(), "F1.dwg", 0), 1);
  EXPECT_EQ(RecordCount(), 1u);
  // Flag 1 replaces the kept floor, and the later entity appears.
  EXPECT_EQ(reg.NotifyActiveCurDataBase(db.get(), "F1.dwg", 1), 1);
  EXPECT_EQ(RecordCount(), 2u);
  EXPECT_NE(Record(later), nullptr);
  // No drawing: the build fails, the floor stays and none is current.
  EXPECT_EQ(reg.NotifyActiveCurDataBase(nullptr, "F1.dwg", 1), 0);
  EXPECT_NE(reg.GetData()->FindFloorInfo(CQNDWG_GJInfoManager::FloorKeyOf("F1.dwg")), nullptr);
  // Deleting a floor that was never registered gives 0.
  EXPECT_EQ(reg.GetData()->DelFloorInfo("F9.dwg"), 0);
}

}  // namespace
