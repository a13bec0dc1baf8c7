// The notification object class, the scoped entity open and the model view's
// solid caches and display hand-over.
#include <gtest/gtest.h>

#include <memory>

#include "CadGlue/QnAcDbOpenAction.h"
#include "Host/AcDbDictionary.h"
#include "Host/AcDbLine.h"
#include "Host/AcRxObject.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ModelView.h"
#include "QuantCore/ModelView3DEntToNotify.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidMaker/EntityFactory.h"
#include "ViewsFixture.h"

TEST_F(ViewsTest, NotificationClassRegistersOnceWithItsValues) {
  // The class can be looked up by name only once it has been registered, so this comes first.
  CModelView3DEntToNotify::rxInit();
  AcRxClass* cls = acrxFindClass("CModelView3DEntToNotify");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, CModelView3DEntToNotify::desc());
  EXPECT_EQ(cls->dwgVersion(), 29);
  EXPECT_EQ(cls->maintenanceVersion(), 63);
  EXPECT_EQ(cls->proxyFlags(), 0);
  EXPECT_STREQ(cls->dxfName(), "CModelView3DEntToNotify");
  EXPECT_STREQ(cls->appName(), "QuantCore");
  EXPECT_STREQ(cls->myParent()->name(), "AcDbObject");
  // A repeated registration must keep the existing descriptor, or class pointers taken earlier
  // would no longer match.
  CModelView3DEntToNotify::rxInit();
  EXPECT_EQ(acrxFindClass("CModelView3DEntToNotify"), cls);

  // Created by name, as a drawing that holds one reads it.
  std::unique_ptr<AcRxObject> obj(cls->create());
  EXPECT_NE(CModelView3DEntToNotify::cast(obj.get()), nullptr);
}

// With no filer to work on, each of the four filing methods must hand the error back and not
// report success. The object lives on the stack and never enters a database.
TEST_F(ViewsTest, NotificationObjectPassesOnAFailedFiling) {
  CModelView3DEntToNotify obj;
  EXPECT_EQ(obj.dwgInFields(nullptr), Acad::eNullObjectPointer);
  EXPECT_EQ(obj.dwgOutFields(nullptr), Acad::eNullObjectPointer);
  EXPECT_EQ(obj.dxfInFields(nullptr), Acad::eNullObjectPointer);
  EXPECT_EQ(obj.dxfOutFields(nullptr), Acad::eNullObjectPointer);
}

TEST_F(ViewsTest, ScopedEntityOpenRefusesADictionaryAndLeavesNothingOpen) {
  const AcDbObjectId dict = db->namedObjectsDictionaryId();
  const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  {
    // The inner block matters: the opener closes what it holds when it goes out of scope, and the
    // write opens below need that to have happened.
    TQnAcDbOpenAcTion<AcDbEntity> open;
    AcDbEntity* ent = nullptr;
    // The dictionary exists but is no entity, so the open is refused and the pointer stays null.
    // The same opener can then be used for the line.
    EXPECT_EQ(open.Open(ent, dict, AcDb::kForRead, false, __FILE__, __LINE__), Acad::eNotThatKindOfClass);
    EXPECT_EQ(static_cast<int>(Acad::eNotThatKindOfClass), 46);
    EXPECT_EQ(ent, nullptr);
    ASSERT_EQ(open.Open(ent, line, AcDb::kForWrite, false, __FILE__, __LINE__), Acad::eOk);
  }
  // Both closed: a write open succeeds again.
  AcDbObject* obj = nullptr;
  // A dictionary still open for read after the refusal would make this write open fail.
  ASSERT_EQ(acdbOpenObject(obj, dict, AcDb::kForWrite), Acad::eOk);
  obj->close();
  ASSERT_EQ(acdbOpenObject(obj, line, AcDb::kForWrite), Acad::eOk);
  obj->close();

  CModelView view;
  EXPECT_EQ(view.SetVisibility(line, 0), 1);
  EXPECT_EQ(view.SetVisibility(AcDbObjectId(), 0), 0);
  // A null id and an object that is not an entity both give 0; only the line is changed.
  EXPECT_EQ(view.SetVisibility(dict, 1), 0);
  AcDbEntity* ent = nullptr;
  ASSERT_EQ(acdbOpenObject(ent, line, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(ent->visibility(), AcDb::kInvisible);
  ent->close();
}

namespace {
// A kind that builds one line per call and counts its builds.
class CountingView : public CModelView {
 public:
  // The start point follows the build number, so the first build runs from x = 1 to 2 and the
  // second from 2 to 3. The arguments play no part.
  int DoGenModelView(AcDbObjectId, int, int) override {
    ++builds;
    AddSolid(new AcDbLine(AcGePoint3d(builds, 0, 0), AcGePoint3d(builds + 1, 0, 0)));
    return 1;
  }
  int builds = 0;
};
}  // namespace

TEST_F(ViewsTest, SolidsAreBuiltOncePerModeAndHandedOverOnlyWhenShown) {
  OpenFreshProject();
  CCalEntity entity;
  entity.SetComType(201);
  CountingView view;
  view.SetCalEntity(&entity);

  const std::vector<AcDbEntity*> first = view.GetSolidEntity();
  ASSERT_EQ(first.size(), 1u);
  // Comparing the pointers, not just the count, proves that the second call returns the cached
  // solids.
  EXPECT_EQ(view.GetSolidEntity(), first);
  EXPECT_EQ(view.builds, 1);
  {
    // The creation mode holds for this block only. Solids are cached per mode, so the view counts
    // as not generated here and builds again, while the first mode's solids are found intact after
    // the block.
    CEntityCreateModeCtl mode1(1);
    EXPECT_EQ(view.IsGenViewCreate(), 0);
    EXPECT_EQ(view.GetSolidEntity().size(), 1u);
    EXPECT_EQ(view.builds, 2);
  }
  EXPECT_EQ(view.IsGenViewCreate(), 1);
  // Generating the view also leaves the entity's component type in the project's run information.
  EXPECT_EQ(CProjectCal::Instance()->GetCalRunInfo().m_nRelComType, 201);

  // Show mode 0: nothing moves.
  std::vector<AcDbEntity*> out;
  EXPECT_EQ(view.GetNeedShowIDArr(out), 1);
  EXPECT_TRUE(out.empty());

  view.SetModelViewShowMode(1);
  view.SetModelViewShowMode(2);
  // Setting 2 after 1 leaves 1 in force.
  EXPECT_EQ(view.GetShowMode(), 1);
  view.AddSolid(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(1, 5, 0)));
  // Index 0 is the solid built for this mode and index 1 the line just added. With the one from
  // mode 1 there are three solids, of which two are visible.
  view.GetSolidEntity()[1]->setVisibility(AcDb::kInvisible);
  EXPECT_EQ(view.GetNeedShowIDArr(out), 1);
  ASSERT_EQ(out.size(), 2u);  // the mode-1 solid and the visible one; the invisible one deleted
  // Starts with a fallback name, which stands if the lookup sets no layer for type 201.
  std::string layer = "QN_3DENT";
  CProjectCal::Instance()->Get3DLayerName(201, layer);
  for (AcDbEntity* e : out) {
    EXPECT_EQ(e->layer(), layer);
    // The hand-over passes ownership to the caller, and these solids are in no database, so they
    // are deleted here.
    delete e;
  }
  out.clear();
  // The caches must be empty after a hand-over; otherwise the solids deleted above would be given
  // out again.
  EXPECT_EQ(view.GetNeedShowIDArr(out), 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(view.IsGenViewCreate(), 0);
}

TEST_F(ViewsTest, UnregisteredTypesGiveTheBaseViewWhichBuildsNothing) {
  std::unique_ptr<CModelView> view(CModelViewManager::Instance()->NewModelView(999));
  EXPECT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CModelView");
  CCalEntity none;  // type 0: nothing is built
  view->SetCalEntity(&none);
  EXPECT_TRUE(view->GetSolidEntity().empty());
  CModelViewManager::Release();
  // The second call finds no instance left and must cope with that.
  CModelViewManager::Release();
}

TEST_F(ViewsTest, NotificationObjectSavesAndReopensAsItself) {
  CModelView3DEntToNotify::rxInit();
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(dict, AcDb::kForWrite), Acad::eOk);
  auto* obj = new CModelView3DEntToNotify();
  AcDbObjectId id;
  ASSERT_EQ(dict->setAt("QN_NOTIFY", obj, id), Acad::eOk);
  // Once in the dictionary the object belongs to the database, so it is closed and not deleted.
  // Object and dictionary are both closed before saving.
  obj->close();
  dict->close();
  // Handles are stored in the drawing, whereas object ids hold only for the loaded database, so
  // the handle is what can be compared after reopening.
  const std::string handle = id.handle().text();

  const auto path = qntest::MakeDir("notify") / "floor.dwg";
  ASSERT_EQ(db->saveAs(path.string().c_str()), Acad::eOk);
  // Built without default contents, as readDwgFile expects of the database it fills.
  AcDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDwgFile(path.string().c_str()), Acad::eOk);
  ASSERT_EQ(reopened.getNamedObjectsDictionary(dict, AcDb::kForRead), Acad::eOk);
  CModelView3DEntToNotify* back = nullptr;
  ASSERT_EQ(dict->getAt("QN_NOTIFY", back, AcDb::kForRead), Acad::eOk);
  dict->close();
  ASSERT_NE(back, nullptr);
  // An exact class match shows that the object came back as itself and not as a proxy.
  EXPECT_EQ(back->isA(), CModelView3DEntToNotify::desc());
  EXPECT_EQ(back->objectId().handle().text(), handle);
  back->close();
}
