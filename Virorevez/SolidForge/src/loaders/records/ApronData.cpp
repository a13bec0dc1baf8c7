/*
 * Reads an apron's real shape parameters by case-sensitive name, so B and b stay apart; VectorID
 * is set even without rows.
 */
#include "SolidForge/ApronData.h"

#include "ShapeRecordRows.h"

int CApronData::GetApronData(int comId)
{
    using Rec = CApronData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(H), SHAPE_REAL(h1), SHAPE_REAL(h2), SHAPE_REAL(B), SHAPE_REAL(b1), SHAPE_REAL(b), SHAPE_REAL(pd),
    };
    VectorID = shaperows::ReadVectorID(comId);
    return shaperows::Fill(comId, *this, kFields);
}
