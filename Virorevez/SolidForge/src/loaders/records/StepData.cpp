/*
 * Reads a step's shape parameters by exact name, all as reals except the integer N. VectorID is
 * set first and stays set even when Fill finds no parameter set.
 */
#include "SolidForge/StepData.h"

#include "ShapeRecordRows.h"

int CStepData::GetStepData(int comId)
{
    using Rec = CStepData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(A),   SHAPE_REAL(W1),  SHAPE_REAL(W2), SHAPE_REAL(W3),  SHAPE_REAL(W4), SHAPE_REAL(QB1),
        SHAPE_REAL(QB2), SHAPE_REAL(LGH), SHAPE_INT(N),   SHAPE_REAL(LGJ), SHAPE_REAL(H),  SHAPE_REAL(H1),
        SHAPE_REAL(B1),  SHAPE_REAL(H2),  SHAPE_REAL(H3), SHAPE_REAL(DB),
    };
    VectorID = shaperows::ReadVectorID(comId);
    return shaperows::Fill(comId, *this, kFields);
}
