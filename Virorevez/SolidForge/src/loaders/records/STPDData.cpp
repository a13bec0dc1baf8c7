/*
 * Reads the record's shape parameters as reals, with N turned from percent into a fraction: "12"
 * is stored as 0.12.
 */
#include "SolidForge/STPDData.h"

#include "ShapeRecordRows.h"

int CSTPDData::GetSTPDData(int comId)
{
    using Rec = CSTPDData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(W1),
        SHAPE_REAL(W2),
        SHAPE_REAL(W3),
        SHAPE_REAL(W),
        SHAPE_REAL(h1),
        SHAPE_REAL(h2),
        SHAPE_REAL_AS("N", N, shaperows::Hundredth),
        SHAPE_REAL(LGH),
    };
    return shaperows::Fill(comId, *this, kFields);
}
