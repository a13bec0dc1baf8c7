// Transforming a selection set in place.
#include "EditorTestKit.h"
#include "Host/AcDbLine.h"
#include "Host/AcDbObject.h"
#include "Host/AcEdSelectionSet.h"
#include "Host/AcGeMatrix3d.h"

namespace {

using qnedtest::EditorTest;

class XformSSTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    a = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    b = Append(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(0, 10, 0)));
    ads_name ea, eb;
    acdbGetAdsName(ea, a);
    acdbGetAdsName(eb, b);
    ASSERT_EQ(acedSSAdd(ea, nullptr, ss), RTNORM);
    ASSERT_EQ(acedSSAdd(eb, ss, ss), RTNORM);
  }
  void TearDown() override {
    acedSSFree(ss);
    EditorTest::TearDown();
  }
  static int Xform(const ads_name set, const AcGeMatrix3d& m) {
    ads_matrix raw;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) raw[i][j] = m.entry[i][j];
    return acedXformSS(set, raw);
  }
  static AcGePoint3d End(AcDbObjectId id) {
    AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
    return line->endPoint();
  }

  AcDbObjectId a, b;
  ads_name ss = {0, 0};
};

TEST_F(XformSSTest, AUniformScaleAboutAPointMovesEveryEntity) {
  // Scale 2 about (1, 0, 0): x -> 2x - 1, y -> 2y.
  ASSERT_EQ(Xform(ss, AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 0, 0))), RTNORM);
  EXPECT_TRUE(End(a).isEqualTo(AcGePoint3d(19, 0, 0)));
  EXPECT_TRUE(End(b).isEqualTo(AcGePoint3d(-1, 20, 0)));
}

TEST_F(XformSSTest, RefusedMatricesAndSetsChangeNothing) {
  AcGeMatrix3d stretch;
  stretch.entry[0][0] = 2.0;  // x doubled, y kept: not uniform
  AcGeMatrix3d flat = AcGeMatrix3d::scaling(0.0);
  AcGeMatrix3d perspective;
  perspective.entry[3][2] = 0.5;
  for (const AcGeMatrix3d* m : {&stretch, &flat, &perspective}) EXPECT_EQ(Xform(ss, *m), RTERROR);
  const ads_name unknown = {ss[0] + 1000, ss[1]};
  EXPECT_EQ(Xform(unknown, AcGeMatrix3d::scaling(2.0)), RTERROR);
  {
    // An entity held open for write cannot be transformed: the set is
    // refused before the other one moves.
    AcDbObjectPointer<AcDbLine> held(b, AcDb::kForWrite);
    ASSERT_EQ(held.openStatus(), Acad::eOk);
    EXPECT_EQ(Xform(ss, AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0))), RTERROR);
  }
  EXPECT_TRUE(End(a).isEqualTo(AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(End(b).isEqualTo(AcGePoint3d(0, 10, 0)));
}

}  // namespace
