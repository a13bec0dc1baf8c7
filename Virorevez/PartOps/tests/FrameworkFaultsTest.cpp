// Component data inputs that once gave a non-number or a false success.
#include <gtest/gtest.h>

#include <cmath>

#include "OpsFixture.h"
#include "PartOps/CPropException.h"

namespace {

class FrameworkFaults : public OpsTest {};

// A sloped area whose three plane points span no plane, or an upright one,
// has no elevation at a point: the query fails and leaves the value alone.
TEST_F(FrameworkFaults, SlopedAreaWithoutAUsablePlane) {
  struct Case {
    const char* what;
    AcGePoint3d p1, p2, p3;
  } cases[] = {
      {"collinear", {0, 0, 300}, {100, 0, 400}, {200, 0, 500}},
      {"two points on one spot", {0, 0, 300}, {0, 0, 300}, {100, 100, 400}},
      {"upright", {0, 0, 300}, {100, 0, 400}, {0, 0, 500}},
  };
  for (const Case& c : cases) {
    auto* roof = new QnAcDbRoof;
    unsigned i = 0;
    for (const AcGePoint2d& v : {AcGePoint2d(0, 0), AcGePoint2d(100, 0), AcGePoint2d(100, 100)})
      roof->addVertexAt(i++, v, 0.0);
    roof->setClosed(true);
    roof->SetComId(6);
    const AcDbObjectId id = Append(roof);
    ASSERT_EQ(CCusGjAreaTypeData::SetBg(id, c.p1, c.p2, c.p3), 1) << c.what;
    double z = -7;
    EXPECT_EQ(CCusGjAreaTypeData::GetBgInAreaByPt(id, AcGePoint3d(50, 50, 0), z), 0) << c.what;
    EXPECT_EQ(z, -7) << c.what;
    double angle = -7;
    if (CCusGjAreaTypeData::GetAngle(id, angle)) {
      EXPECT_TRUE(std::isfinite(angle)) << c.what;
    }
  }
}

// A message asked into no buffer writes nowhere.
TEST(FrameworkFaultsMessage, NoBufferTakesNoMessage) {
  const CPropException e("BOOL", 0);
  EXPECT_EQ(e.GetErrorMessage(nullptr, 8), 0);
  EXPECT_EQ(e.GetErrorMessage(nullptr, 0u - 1u), 0);
}

}  // namespace
