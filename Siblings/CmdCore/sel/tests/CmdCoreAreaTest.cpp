#include "../src/CmdCoreArea.h"
#include "Host/AcDbPolyline.h"
#include "OpsFixture.h"
#include "PartOps/SLPubFun.h"
#include "PartOps/SubCallBack.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

class CmdCoreAreaTest : public OpsTest {
 protected:
  AcDbObjectId Rect(AcDbPolyline* ent, double x0, double y0, double x1, double y1) {
    const AcGePoint2d corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (unsigned i = 0; i < 4; ++i) ent->addVertexAt(i, corners[i]);
    ent->setClosed(true);
    return Append(ent);
  }
};

}  // namespace

// The overlap-area object is there while the library is loaded; emptied out
// of the registry before the unload, it is not deleted a second time.
TEST_F(CmdCoreAreaTest, OverlapAreaObjectWhileLoaded) {
  SubCallBack::CQnObject* object = nullptr;
  ASSERT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, object), 1);
  auto* core = dynamic_cast<SubCallBack::CCmdCoreObject*>(object);
  ASSERT_NE(core, nullptr);
  const AcDbObjectId a = Rect(new AcDbPolyline, 0, 0, 1000, 1000);
  const AcDbObjectId b = Rect(new AcDbPolyline, 600, 200, 2000, 700);
  double area = -1;
  EXPECT_EQ(core->GetIntersectArea(a, b, area), 1);
  EXPECT_NEAR(area, 400.0 * 500, 1e-6);
  EXPECT_EQ(SLPubFun::GetIntersectArea(b, a, area), 1);
  EXPECT_NEAR(area, 400.0 * 500, 1e-6);

  SubCallBack::CHoldMapPtr::RemoveAllPtr();
  EXPECT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, object), 0);
  // Loaded again, the library registers a new object, and its unload takes
  // that one out; the next load registers again.
  cmdcore::RegisterCmdCoreArea();
  ASSERT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, object), 1);
  EXPECT_EQ(SLPubFun::GetIntersectArea(b, a, area), 1);
  cmdcore::UnregisterCmdCoreArea();
  EXPECT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, object), 0);
  cmdcore::RegisterCmdCoreArea();
  EXPECT_EQ(SubCallBack::CHoldMapPtr::Get(SubCallBack::CHoldMapPtr::CMD_CORE, object), 1);
}
