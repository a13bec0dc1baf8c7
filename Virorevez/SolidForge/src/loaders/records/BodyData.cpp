/*
 * Reads ten real shape parameters into the record; without a parameter set it returns 0 and leaves
 * the fields as they were.
 */
#include "SolidForge/BodyData.h"

#include "ShapeRecordRows.h"

int CBodyData::GetBodyData(int comId)
{
    using Rec = CBodyData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(A),  SHAPE_REAL(A1), SHAPE_REAL(A2), SHAPE_REAL(B),  SHAPE_REAL(B1),
        SHAPE_REAL(B2), SHAPE_REAL(C),  SHAPE_REAL(H),  SHAPE_REAL(H1), SHAPE_REAL(H2),
    };
    return shaperows::Fill(comId, *this, kFields);
}
