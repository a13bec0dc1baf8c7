// The service side: singleton, modes, body counts, copies and the hand-over
// of display solids to a drawing.
#include "Host/AcDbDatabase.h"
#include "Host/AcDbHostApplicationServices.h"
#include "Host/AcDbSymbolTable.h"
#include "SolidMaker/Custom3dEnt.h"
#include "SolidMaker/EntityCreateModeCtl.h"
#include "SolidTestUtil.h"
#include "TestKit/TestKit.h"

namespace {

using namespace soltest;

// Each scope sets the mode and puts back the former one at its end, so the checks after the
// closing braces test the restoring. A scope made without an argument sets mode 0.
TEST(Service, ModeScopesNest) {
  EXPECT_EQ(CEntityFactory::GetMode(), 0);
  {
    CEntityCreateModeCtl display(1);
    EXPECT_EQ(CEntityFactory::Instance()->GetMode(), 1);
    {
      CEntityCreateModeCtl calc;
      EXPECT_EQ(CEntityFactory::GetMode(), 0);
      CEntityFactory::Release();  // the mode is not the singleton's
      EXPECT_EQ(CEntityFactory::GetMode(), 0);
    }
    EXPECT_EQ(CEntityFactory::GetMode(), 1);
  }
  EXPECT_EQ(CEntityFactory::GetMode(), 0);
}

TEST(Service, CountsBodiesAlive) {
  // The count covers the whole process, so the checks compare with this start value instead of
  // fixed numbers.
  const int before = CEntityFactory::GetEntNum();
  Body a(box(0, 0, 0, 1, 1, 1));
  Body b(factory()->clone(a.get()));
  ASSERT_TRUE(b);
  EXPECT_TRUE(CCustom3dEnt::cast(b.get())) << "a copy keeps the class";
  EXPECT_EQ(CEntityFactory::GetEntNum(), before + 2);
  EXPECT_GE(CEntityFactory::GetEntityMaxCount(), before + 2);
  b.reset();
  CEntityFactory::ClearUpMemory();
  EXPECT_EQ(CEntityFactory::GetEntNum(), before + 1);
  // The maximum is a high-water mark: it stays when a body goes, while the live count has dropped
  // by one.
  EXPECT_GE(CEntityFactory::GetEntityMaxCount(), before + 2);
  EXPECT_EQ(factory()->clone(nullptr), nullptr);
}

TEST(Service, DisplaySolidsGoToTheDrawing) {
  AcDbDatabase db;
  // A plain host solid, not yet a CCustom3dEnt, so that the conversion is tested along with the
  // hand-over.
  auto* own = new AcDb3dSolid();
  ASSERT_EQ(own->createBox(10, 10, 10), Acad::eOk);
  own->setColorIndex(5);
  std::vector<AcDbEntity*> list = {box(0, 0, 0, 1, 2, 3), nullptr, own};
  std::vector<AcDbObjectId> ids;
  // Taken after the box was made, which is therefore counted already; the one extra body below can
  // only come from the host solid.
  const int before = CEntityFactory::GetEntNum();
  EXPECT_EQ(factory()->AddEntityToDbs(list, &db, &ids), 2);
  // The drawing owns the bodies now, and the cleared entries keep the caller from deleting them.
  // The null entry is skipped, so ids[1] belongs to list[2].
  EXPECT_EQ(list[0], nullptr);
  EXPECT_EQ(list[2], nullptr);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(CEntityFactory::GetEntNum(), before + 1) << "the host solid became a display solid";
  for (const AcDbObjectId& id : ids) {
    AcDbObjectPointer<CCustom3dEnt> ent(id, AcDb::kForRead);
    ASSERT_EQ(ent.openStatus(), Acad::eOk);
    double v, a;
    EXPECT_EQ(factory()->getMassProp(ent.object(), v, a), 1);
    EXPECT_GT(v, 0);
  }
  {
    AcDbObjectPointer<CCustom3dEnt> second(ids[1], AcDb::kForRead);
    EXPECT_EQ(second->colorIndex(), 5);
  }
  // The display solids come back from the drawing file as display solids.
  const std::string path = (qntest::MakeDir("dwg") / "AllFloor.Dwg").string();
  ASSERT_EQ(db.saveAs(path.c_str()), Acad::eOk);
  AcDbDatabase back(false);
  ASSERT_EQ(back.readDwgFile(path.c_str()), Acad::eOk) << acdbLastDrawingError();
  AcDbObjectId again;
  // Object ids hold only within one open database; the handle is what the file keeps, so it finds
  // the solid again.
  ASSERT_EQ(back.getAcDbObjectId(again, false, ids[1].handle()), Acad::eOk);
  AcDbObjectPointer<CCustom3dEnt> reread(again, AcDb::kForRead);
  ASSERT_EQ(reread.openStatus(), Acad::eOk);
  EXPECT_NEAR(massOf(reread.object()).volume, 1000, 1e-9);
  // Without a working database nothing is taken.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  std::vector<AcDbEntity*> more = {box(0, 0, 0, 1, 1, 1)};
  EXPECT_EQ(factory()->AddEntityToDbs(more), 0);
  // What was not taken still belongs to the caller, hence the delete.
  EXPECT_NE(more[0], nullptr);
  delete more[0];
}

TEST(Service, DisplaySolidClassIsRegistered) {
  AcRxClass* c = acrxFindClass("CCustom3dEnt");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isDerivedFrom(AcDb3dSolid::desc()));
  EXPECT_STREQ(c->appName(), "SolidMaker");
  // create hands over a new object, which the test must free.
  std::unique_ptr<AcRxObject> made(c->create());
  EXPECT_TRUE(CCustom3dEnt::cast(made.get()));
}

}  // namespace
