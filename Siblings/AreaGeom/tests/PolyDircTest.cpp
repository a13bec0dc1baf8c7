// The direction of a closed outline: z > 0 counter-clockwise seen from above.
#include <gtest/gtest.h>

#include <vector>

#include "AreaGeom/PolyDirc.h"
#include "Host/AcDbPolyline.h"

namespace {

struct DircCase {
  const char* name;
  std::vector<AcGePoint2d> pts;
  std::vector<double> bulges;
  AcGeVector3d normal;
  int sign;  // expected sign of z, 0 for the zero vector
};

}  // namespace

TEST(PolyDircTest, SignOfTheOutline) {
  const AcGeVector3d up(0, 0, 1), down(0, 0, -1);
  const DircCase cases[] = {
      {"ccw square", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {}, up, 1},
      {"cw square", {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}, {}, up, -1},
      // Two half circles, counter-clockwise: no area in the chords at all.
      {"ccw circle", {{0, 0}, {2000, 0}}, {1, 1}, up, 1},
      {"cw circle", {{0, 0}, {2000, 0}}, {-1, -1}, up, -1},
      // Clockwise chords, outweighed by the half circle closing them.
      {"arc decides", {{0, 0}, {0, 10}, {1000, 10}, {1000, 0}}, {0, 0, 0, 1}, up, 1},
      {"ccw seen from below", {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, {}, down, -1},
      {"collinear", {{0, 0}, {1000, 0}, {2000, 0}}, {}, up, 0},
      {"one vertex", {{5, 5}}, {}, up, 0},
  };
  for (const DircCase& c : cases) {
    AcDbPolyline pl;
    pl.setNormal(c.normal);
    for (std::size_t i = 0; i < c.pts.size(); ++i)
      pl.addVertexAt(static_cast<unsigned int>(i), c.pts[i], i < c.bulges.size() ? c.bulges[i] : 0.0);
    pl.setClosed(true);
    AcGeVector3d dir;
    EXPECT_EQ(QnPoly::GetPolyDirc(&pl, dir), c.sign != 0 ? 1 : 0) << c.name;
    if (c.sign > 0) {
      EXPECT_GT(dir.z, 0) << c.name;
    } else if (c.sign < 0) {
      EXPECT_LT(dir.z, 0) << c.name;
    } else {
      EXPECT_EQ(dir.length(), 0) << c.name;
    }
    EXPECT_EQ(QnPoly::GetPolyDirc(&pl).z, dir.z) << c.name;
  }
  AcGeVector3d dir(1, 1, 1);
  EXPECT_EQ(QnPoly::GetPolyDirc(nullptr, dir), 0);
  EXPECT_EQ(dir.length(), 0);
}
