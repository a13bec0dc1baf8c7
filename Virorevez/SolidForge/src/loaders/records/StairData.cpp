/*
 * Reads a stair's shape parameters into the record and then settles the gzcd lengths. VectorID
 * comes from the component's attribute, the rest from its rows, with N1, N2 and N3 as integers.
 * The gzcd step has to follow Fill, since it overwrites what the gzcd1 and gzcd2 rows gave: rows
 * of 50, 30 and 40 for gzcd, gzcd1 and gzcd2 leave 50 in all three.
 */
#include "SolidForge/StairData.h"

#include "ShapeRecordRows.h"
#include "SolidForge/CalAlg_Common.h"

int CStairData::GetStairData(int comId)
{
    using Rec = CStairData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(D1),    SHAPE_REAL(D2),    SHAPE_REAL(D3),    SHAPE_REAL(K1),    SHAPE_REAL(K2),
        SHAPE_REAL(K3),    SHAPE_REAL(lhg),   SHAPE_INT(N1),     SHAPE_INT(N2),     SHAPE_INT(N3),
        SHAPE_REAL(fsjb),  SHAPE_REAL(tjg),   SHAPE_REAL(tl1b),  SHAPE_REAL(tl1h),  SHAPE_REAL(tl2b),
        SHAPE_REAL(tl2h),  SHAPE_REAL(tl3b),  SHAPE_REAL(tl3h),  SHAPE_REAL(tl4b),  SHAPE_REAL(tl4h),
        SHAPE_REAL(tl5b),  SHAPE_REAL(tl5h),  SHAPE_REAL(tl6b),  SHAPE_REAL(tl6h),  SHAPE_REAL(H1),
        SHAPE_REAL(H2),    SHAPE_REAL(H3),    SHAPE_REAL(tbk1),  SHAPE_REAL(tbg1),  SHAPE_REAL(tbk2),
        SHAPE_REAL(tbg2),  SHAPE_REAL(tbk3),  SHAPE_REAL(tbg3),  SHAPE_REAL(gzcd),  SHAPE_REAL(gzcd1),
        SHAPE_REAL(gzcd2), SHAPE_REAL(tbh1),  SHAPE_REAL(tbh2),  SHAPE_REAL(tbh3),  SHAPE_REAL(ptbc1),
        SHAPE_REAL(ptbh1), SHAPE_REAL(ptbc2), SHAPE_REAL(ptbh2), SHAPE_REAL(ptbc3), SHAPE_REAL(ptbh3),
        SHAPE_REAL(bgzcd), SHAPE_REAL(tjk),   SHAPE_REAL(R),     SHAPE_REAL(JD),    SHAPE_REAL(LH),
        SHAPE_REAL(LW),    SHAPE_REAL(W1),    SHAPE_REAL(W2),    SHAPE_REAL(CDK),
    };
    VectorID = shaperows::ReadVectorID(comId);
    // Kept until the end because the gzcd step also runs when no parameter set was found, on the
    // values the record already held.
    const int read = shaperows::Fill(comId, *this, kFields);
    // A non-zero gzcd stands for gzcd1 and gzcd2, whatever their rows gave.
    if (CCalAlg_Common::CompareWithPrecision(gzcd, 0.0, 6) != 0) gzcd1 = gzcd2 = gzcd;
    return read;
}
