// The conversion flag of slabs: only slabs carry it, and it is saved with
// the drawing.
#include "../../ShapeKinds/tests/ShapeFixture.h"
#include "ShapeKinds/ComponentEntities.h"
#include "SlabKit/CBanExport.h"

namespace {

using shapetest::ShapeTest;

TEST_F(ShapeTest, SlabFlagIsKeptWithTheDrawing)
{
    const AcDbObjectId slab = Append(new CQnDbBan());
    const AcDbObjectId special = Append(new CQnDbYZBan());  // a subclass counts as a slab
    const AcDbObjectId beam = Append(new CQnDbLiang());
    const AcDbObjectId plain = Append(new CQnDbBan());

    EXPECT_EQ(CBanExport::IsBanLiangZS(slab), 0);
    EXPECT_EQ(CBanExport::SetBanLiangZS(slab, 1), 1);
    EXPECT_EQ(CBanExport::SetBanLiangZS(special, 1), 1);
    EXPECT_EQ(CBanExport::SetBanLiangZS(beam, 1), 0);
    EXPECT_EQ(CBanExport::SetBanLiangZS(AcDbObjectId(), 1), 0);
    EXPECT_EQ(CBanExport::IsBanLiangZS(beam), 0);

    const std::vector<AcDbObjectId> copy = SaveAndReopen();
    ASSERT_EQ(copy.size(), 4u);
    EXPECT_EQ(CBanExport::IsBanLiangZS(copy[0]), 1);
    EXPECT_EQ(CBanExport::IsBanLiangZS(copy[1]), 1);
    EXPECT_EQ(CBanExport::IsBanLiangZS(copy[2]), 0);
    EXPECT_EQ(CBanExport::IsBanLiangZS(copy[3]), 0);

    // Cleared flags stay cleared in the next copy.
    EXPECT_EQ(CBanExport::SetBanLiangZS(slab, 0), 1);
    EXPECT_EQ(CBanExport::SetBanLiangZS(plain, 0), 1);
    EXPECT_EQ(CBanExport::IsBanLiangZS(slab), 0);
    const std::vector<AcDbObjectId> again = SaveAndReopen();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(CBanExport::IsBanLiangZS(again[0]), 0);
    EXPECT_EQ(CBanExport::IsBanLiangZS(again[1]), 1);
}

}  // namespace
