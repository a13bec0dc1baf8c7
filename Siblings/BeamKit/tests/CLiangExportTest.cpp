// The conversion flag of beams: only beams carry it, and it is saved with
// the drawing.
#include "../../ShapeKinds/tests/ShapeFixture.h"
#include "BeamKit/CLiangExport.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

using shapetest::ShapeTest;

TEST_F(ShapeTest, BeamFlagIsKeptWithTheDrawing)
{
    const AcDbObjectId beam = Append(new CQnDbLiang());
    const AcDbObjectId ring = Append(new CQnDbQuanLiang());  // a subclass counts as a beam
    const AcDbObjectId slab = Append(new CQnDbBan());

    EXPECT_EQ(CLiangExport::SetBanLiangZS(beam, 1), 1);
    EXPECT_EQ(CLiangExport::SetBanLiangZS(ring, 1), 1);
    EXPECT_EQ(CLiangExport::SetBanLiangZS(slab, 1), 0);
    EXPECT_EQ(CLiangExport::SetBanLiangZS(ring, 0), 1);

    const std::vector<AcDbObjectId> copy = SaveAndReopen();
    ASSERT_EQ(copy.size(), 3u);
    EXPECT_EQ(CLiangExport::IsBanLiangZS(copy[0]), 1);
    EXPECT_EQ(CLiangExport::IsBanLiangZS(copy[1]), 0);
    EXPECT_EQ(CLiangExport::IsBanLiangZS(copy[2]), 0);
}

}  // namespace
