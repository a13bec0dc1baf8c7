// The per-floor component register and its control object.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "DrawingStore/QNDWG_GJInfo.h"
#include "Host/AcDbEntity.h"
#include "StoreFixture.h"
#include "TestKit/TestKit.h"
#include "Win/Paths.h"

namespace fs = std::filesystem;

namespace {

// Checks how floors, typed component records and their relations are kept, ordered, looked up and
// deleted, both directly on the register data and through an installed control. Record takes a new
// record from the manager and sets its type, handle and id; the record belongs to the caller until
// a floor accepts it, so a refused one has to be deleted by hand. The two control classes stand
// between manager and data: the manager calls their InitFloorData to build a floor, and that adds
// it to the data under the given key. The manager is a shared singleton, which the fixture
// releases after each test.
CQNDWGData_GJInfo* Record(int type, std::uint64_t handle, int comId = 0) {
  auto* r = CQNDWG_GJInfoManager::Instance()->GetNewGJInfo();
  r->SetComType(type);
  r->SetHandle(AcDbHandle(handle));
  r->SetComID(comId);
  return r;
}

// A control that builds a floor of two records and relates every record of
// the floor to the first one.
class FakeControl : public CQNDWG_GJInfo_ControlBase {
 public:
  int inits = 0;
  int InitFloorData(AcDbDatabase*, const std::string& key) override {
    ++inits;
    // The old floor of this key has to go first, because AddFloorInfo refuses a second floor with
    // the same name. Without this, a forced rebuild would leave the old floor in place and the new
    // one without an owner.
    m_data->DelFloorInfo(key);
    auto* floor = CQNDWG_GJInfoManager::Instance()->GetNewFloorInfo();
    floor->SetDWGFileName(key);
    floor->AddData_GJInfo(Record(101, 0x20));
    floor->AddData_GJInfo(Record(302, 0x10));
    m_data->AddFloorInfo(floor);
    // An unusual result, so that the test can tell that NotifyActiveCurDataBase passed it through;
    // a known floor gives 1 and a missing control 0.
    return 7;
  }
  int RefreshFloorRelation(CQNDWGData_FloorInfo*) override { return 1; }
  int CreateGJInfo(AcDbEntity* ent, CQNDWGData_GJInfo*& record) override {
    record = Record(101, ent->objectId().handle().value());
    return 1;
  }
  // Ignores the asked type and handle and appends the whole floor, so the result shows only what
  // the manager makes of the records.
  int GetRelationHandles_3DShow(CQNDWGData_FloorInfo* floor, int, const AcDbHandle&,
                                std::vector<CQNDWGData_GJInfo*>& records) override {
    return floor->GetData_AllGJInfo(records);
  }
  int ClearRelation_3DShow(CQNDWGData_FloorInfo*, int, AcDbObjectId) override { return 5; }
};

class FloorRegister : public StoreFixture {
 protected:
  // The register is released while the base fixture is still set up, and its floors, records and
  // control do not carry over into the next test.
  void TearDown() override {
    CQNDWG_GJInfoManager::Release();
    StoreFixture::TearDown();
  }
  CQNDWG_GJInfoManager* mgr = CQNDWG_GJInfoManager::Instance();
};

TEST_F(FloorRegister, FloorsTypesAndRecordsInOrder) {
  CQNDWGData_FloorInfo* floor = mgr->GetNewFloorInfo();
  floor->SetDWGFileName("\\F1.dwg");
  ASSERT_EQ(mgr->GetQNDWG_GJData()->AddFloorInfo(floor), 1);
  CQNDWGData_FloorInfo* twin = mgr->GetNewFloorInfo();
  twin->SetDWGFileName("\\F1.dwg");
  EXPECT_EQ(mgr->GetQNDWG_GJData()->AddFloorInfo(twin), 0);  // refused, still ours
  delete twin;

  // Has the same type and handle as the record added on the next line, so the floor refuses it
  // further down and it stays the test's to delete.
  CQNDWGData_GJInfo* dup = Record(302, 0x30);
  EXPECT_EQ(floor->AddData_GJInfo(Record(302, 0x30)), 1);
  EXPECT_EQ(floor->AddData_GJInfo(Record(302, 0x05)), 1);
  EXPECT_EQ(floor->AddData_GJInfo(Record(101, 0x40)), 1);
  EXPECT_EQ(floor->AddData_GJInfo(dup), 0);
  delete dup;

  CQNDWGData_GJInfo* marker = Record(0, 0);
  // The marker shows that GetData_AllGJInfo appends to the vector and does not clear it. After it
  // come the groups by type, 101 before 302, and within a group the handles ascending: 0x40, then
  // 0x05 and 0x30, although 0x30 was added first.
  std::vector<CQNDWGData_GJInfo*> all{marker};
  floor->GetData_AllGJInfo(all);
  std::vector<std::uint64_t> handles;
  for (auto* r : all) handles.push_back(r->GetHandle().value());
  EXPECT_EQ(handles, (std::vector<std::uint64_t>{0, 0x40, 0x05, 0x30}));
  delete marker;

  // Relations: one per handle, listed by handle.
  CQNDWGData_ComTypeInfo* group = nullptr;
  ASSERT_EQ(floor->FindData_ComTypeInfo(302, group), 1);
  CQNDWGData_GJInfo *a = nullptr, *b = nullptr;
  ASSERT_EQ(group->FindData_GJInfo(AcDbHandle(0x30), a), 1);
  ASSERT_EQ(group->FindData_GJInfo(AcDbHandle(0x05), b), 1);
  // Starts with one entry to show that GetRelationGjInfoArr, unlike GetData_AllGJInfo, empties the
  // vector before filling it.
  std::vector<CQNDWGData_GJInfo*> rel{a};
  EXPECT_EQ(a->GetRelationGjInfoArr(rel), 1);
  EXPECT_TRUE(rel.empty());
  // Index 3 is the record with handle 0x30, which is a itself, so a record may be related to
  // itself. Adding b afterwards still lists b first, since 0x05 is below 0x30.
  EXPECT_EQ(a->AddRelationGJ(all[3]), 1);
  EXPECT_EQ(a->AddRelationGJ(b), 1);
  EXPECT_EQ(a->AddRelationGJ(b), 0);
  a->GetRelationGjInfoArr(rel);
  EXPECT_EQ(rel, (std::vector<CQNDWGData_GJInfo*>{b, all[3]}));
  EXPECT_EQ(mgr->GetQNDWG_GJData()->DelFloorInfo("\\F2.dwg"), 0);
}

TEST_F(FloorRegister, RemovingAFloorLeavesNoRelationIntoIt) {
  auto* data = mgr->GetQNDWG_GJData();
  CQNDWGData_FloorInfo* f1 = mgr->GetNewFloorInfo();
  CQNDWGData_FloorInfo* f2 = mgr->GetNewFloorInfo();
  f1->SetDWGFileName("\\F1.dwg");
  f2->SetDWGFileName("\\F2.dwg");
  data->AddFloorInfo(f1);
  data->AddFloorInfo(f2);
  CQNDWGData_GJInfo* keep = Record(101, 1);
  CQNDWGData_GJInfo* near = Record(101, 2);
  CQNDWGData_GJInfo* away = Record(101, 3);
  f1->AddData_GJInfo(keep);
  f1->AddData_GJInfo(near);
  f2->AddData_GJInfo(away);
  keep->AddRelationGJ(near);
  // This relation crosses floors. Deleting F2 also deletes away, so keep must lose its pointer to
  // it while the relation to near, on its own floor, stays.
  keep->AddRelationGJ(away);
  ASSERT_EQ(data->DelFloorInfo("\\F2.dwg"), 1);
  std::vector<CQNDWGData_GJInfo*> rel;
  keep->GetRelationGjInfoArr(rel);
  EXPECT_EQ(rel, std::vector<CQNDWGData_GJInfo*>{near});
}

TEST_F(FloorRegister, TheManagerWorksThroughItsControl) {
  AcDbObjectId ent = AddLine();
  EXPECT_EQ(mgr->NotifyActiveCurDataBase(db.get(), "C:\\proj\\F1.dwg", 0), 0);  // no control yet
  auto* control = new FakeControl();
  mgr->SetGJInfo_Control(control);
  EXPECT_EQ(control->GetQNDWG_GJData(), mgr->GetQNDWG_GJData());

  EXPECT_EQ(mgr->NotifyActiveCurDataBase(db.get(), "C:\\proj\\F1.dwg", 0), 7);
  EXPECT_EQ(mgr->NotifyActiveCurDataBase(db.get(), "C:\\proj\\F1.dwg", 0), 1);  // known floor, no rebuild
  EXPECT_EQ(control->inits, 1);
  // A last argument of 1 forces a rebuild of a known floor. The control replaces the floor under
  // the same key, which is why only two floors are counted after the E: drawing is added.
  EXPECT_EQ(mgr->NotifyActiveCurDataBase(db.get(), "C:\\proj\\F1.dwg", 1), 7);
  EXPECT_EQ(control->inits, 2);
  mgr->NotifyActiveCurDataBase(db.get(), "E:\\other\\F1.dwg", 0);  // the same name elsewhere: its own floor
  EXPECT_EQ(control->inits, 3);
  EXPECT_EQ(mgr->GetQNDWG_GJData()->Floors().size(), 2u);

  AcDbEntity* e = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(e, ent, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(mgr->AddDataCurFloor_GJInfo(e), 1);
  EXPECT_EQ(mgr->AddDataCurFloor_GJInfo(e), 0);  // a duplicate handle: the record is freed
  e->close();
  ASSERT_NE(mgr->GetCurQNDWGData_GJInfo(101, ent), nullptr);
  EXPECT_EQ(mgr->GetCurQNDWGData_GJInfo(302, ent), nullptr);

  // The null id put in beforehand must be gone afterwards: the expected size is 3, the two records
  // of InitFloorData plus the line.
  AcDbObjectIdArray ids{AcDbObjectId()};
  EXPECT_EQ(mgr->GetCurDWGRelationData_ObjId_3DShow(101, ent, ids), 1);
  ASSERT_EQ(ids.size(), 3u);  // 0x20 and the line in group 101, then 0x10 in 302
  EXPECT_TRUE(std::count(ids.begin(), ids.end(), ent) == 1);
  EXPECT_EQ(mgr->SetCurDWGRelationData_ObjId_3DShow2NULL(101, ent), 5);

  // The current floor deleted through the register data is no longer reached.
  mgr->GetQNDWG_GJData()->DelFloorInfo(CQNDWG_GJInfoManager::FloorKeyOf("e:/OTHER/f1.DWG"));
  EXPECT_EQ(mgr->GetCurFloor(), nullptr);
  CQNDWGData_GJInfo* refused = Record(1, 1);
  EXPECT_EQ(mgr->AddDataCurFloor_GJInfo(refused), 0);  // it stays the caller's
  delete refused;
}

// One drawing is one floor however its path is written; drawings of the same
// file name in different folders are different floors, each built from its
// own database.
TEST_F(FloorRegister, FloorsAreKeyedByTheResolvedPath) {
  fs::path project = qntest::MakeDir("register");
  fs::create_directories(project / "Floors");
  std::ofstream(project / "Floors" / "F1.dwg") << "{}";
  // Makes names below the project folder match in any case, so floors/f1.DWG finds Floors/F1.dwg.
  // The root is registered outside the fixture and is removed again at the end of the test.
  qnwin::AddCaseInsensitiveRoot(project.string());
  const std::string onDisk = (project / "Floors" / "F1.dwg").generic_string();
  std::string backslashed = (project / "floors" / "f1.DWG").generic_string();
  std::replace(backslashed.begin(), backslashed.end(), '/', '\\');

  EXPECT_EQ(CQNDWG_GJInfoManager::FloorKeyOf(backslashed), onDisk);
  EXPECT_EQ(CQNDWG_GJInfoManager::FloorKeyOf(onDisk + "/../F1.dwg"), onDisk);
  EXPECT_EQ(CQNDWG_GJInfoManager::FloorKeyOf("C:\\a\\F1.dwg"), qnwin::ResolvePath("C:\\a\\F1.dwg"));
  EXPECT_EQ(CQNDWG_GJInfoManager::FloorKeyOf("F1.dwg").front(), '/');  // made absolute

  // A control that records which database built which floor.
  struct Recorder : CQNDWG_GJInfo_ControlBase {
    std::map<std::string, AcDbDatabase*> builtFrom;
    int InitFloorData(AcDbDatabase* db, const std::string& key) override {
      builtFrom[key] = db;
      auto* floor = CQNDWG_GJInfoManager::Instance()->GetNewFloorInfo();
      floor->SetDWGFileName(key);
      m_data->AddFloorInfo(floor);
      return 1;
    }
    int RefreshFloorRelation(CQNDWGData_FloorInfo*) override { return 1; }
    int CreateGJInfo(AcDbEntity*, CQNDWGData_GJInfo*&) override { return 0; }
    int GetRelationHandles_3DShow(CQNDWGData_FloorInfo*, int, const AcDbHandle&,
                                  std::vector<CQNDWGData_GJInfo*>&) override { return 0; }
    int ClearRelation_3DShow(CQNDWGData_FloorInfo*, int, AcDbObjectId) override { return 0; }
  };
  auto* control = new Recorder();
  mgr->SetGJInfo_Control(control);
  AcDbDatabase other;
  ASSERT_EQ(mgr->NotifyActiveCurDataBase(db.get(), onDisk, 0), 1);
  CQNDWGData_FloorInfo* first = mgr->GetCurFloor();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDWGFileName(), onDisk);
  // The other spelling resolves to the same key, so the current floor is the same object and not a
  // rebuilt one.
  mgr->NotifyActiveCurDataBase(db.get(), backslashed, 0);
  EXPECT_EQ(mgr->GetCurFloor(), first);
  mgr->NotifyActiveCurDataBase(&other, "C:\\a\\F1.dwg", 0);
  mgr->NotifyActiveCurDataBase(&other, "E:\\b\\F1.dwg", 0);
  EXPECT_NE(mgr->GetCurFloor(), first);
  EXPECT_EQ(mgr->GetQNDWG_GJData()->Floors().size(), 3u);
  EXPECT_EQ(control->builtFrom.size(), 3u);
  // Notifying about the other drawings must not rebuild the first floor from their database.
  EXPECT_EQ(control->builtFrom[onDisk], db.get());
  EXPECT_EQ(control->builtFrom[qnwin::ResolvePath("E:\\b\\F1.dwg")], &other);
  qnwin::RemoveCaseInsensitiveRoot(project.string());
}

// Installing a second control deletes the first (the sanitizer build sees a
// leak otherwise); installing the same one again keeps it.
TEST_F(FloorRegister, ASecondControlReplacesTheFirst) {
  struct Counted : FakeControl {
    explicit Counted(int& alive) : alive(alive) { ++alive; }
    ~Counted() override { --alive; }
    // A reference to the test's local counter, so the control must be destroyed before that local
    // goes out of scope; the explicit Release at the end sees to it.
    int& alive;
  };
  int alive = 0;
  auto* first = new Counted(alive);
  mgr->SetGJInfo_Control(first);
  mgr->SetGJInfo_Control(first);
  EXPECT_EQ(alive, 1);
  // The new control is constructed before the old one is deleted, so the counter goes from 1 to 2
  // and back to 1.
  mgr->SetGJInfo_Control(new Counted(alive));
  EXPECT_EQ(alive, 1);
  CQNDWG_GJInfoManager::Release();
  EXPECT_EQ(alive, 0);
  // The old pointer is dangling after Release, so the fixture's member is fetched anew.
  mgr = CQNDWG_GJInfoManager::Instance();
}

}  // namespace
