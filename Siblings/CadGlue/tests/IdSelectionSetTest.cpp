// Selection sets made from object ids.
#include "CadGlue/QnFun.h"
#include "DrawingFixture.h"
#include "Host/AcDbLine.h"
#include "Host/AcEdSelectionSet.h"

namespace {

using cadgluetest::DrawingTest;

// Turns id lists and single ids into selection sets and reads them back in order. Each set made is
// freed by the test, and the number of open sets is compared at the end with the number at the
// start, so a refused list must not leave a half-built set behind.
class IdSelectionSetTest : public DrawingTest {};

TEST_F(IdSelectionSetTest, IdsBecomeASetInOrderAndBadIdsMakeNone)
{
    const AcDbObjectId a = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
    const AcDbObjectId b = Append(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
    const std::size_t before = qned::OpenSelectionSetCount();

    ads_name ss = {0, 0};
    // b goes first, against the order of creation, so a set sorted by age would fail.
    ASSERT_EQ(QnFun::cad::ChangeID2SS(AcDbObjectIdArray{b, a}, ss), RTNORM);
    EXPECT_EQ(qned::SelectionSetIds(ss), (std::vector<AcDbObjectId>{b, a}));
    acedSSFree(ss);
    ASSERT_EQ(QnFun::cad::ChangeID2SS(a, ss), RTNORM);
    EXPECT_EQ(qned::SelectionSetIds(ss), (std::vector<AcDbObjectId>{a}));
    acedSSFree(ss);

    {
        AcDbObjectPointer<AcDbLine> gone(b, AcDb::kForWrite);
        ASSERT_EQ(gone->erase(), Acad::eOk);
    }
    // No ids, a live id beside an erased one, and a null id: one bad id refuses the whole list.
    for (const AcDbObjectIdArray& ids : {AcDbObjectIdArray{}, AcDbObjectIdArray{a, b}, AcDbObjectIdArray{AcDbObjectId()}}) {
        SCOPED_TRACE(ids.size());
        EXPECT_EQ(QnFun::cad::ChangeID2SS(ids, ss), RTERROR);
    }
    EXPECT_EQ(qned::OpenSelectionSetCount(), before);
}

}  // namespace
