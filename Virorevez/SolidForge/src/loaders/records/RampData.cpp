/*
 * Reads a ramp's shape parameters, turning the percent values N, N1 and N2 into fractions, so "8"
 * becomes 0.08.
 */
#include "SolidForge/RampData.h"

#include "ShapeRecordRows.h"

int CRampData::GetRampData(int comId)
{
    using Rec = CRampData;
    // Some names share a field: B fills A, B1 fills A1 and N1 fills N. When both names occur, the
    // later row wins, whatever their order here.
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(A),
        SHAPE_REAL_AS("B", A, nullptr),
        SHAPE_REAL(A1),
        SHAPE_REAL_AS("B1", A1, nullptr),
        SHAPE_REAL(W),
        SHAPE_REAL(W1),
        SHAPE_REAL(W2),
        SHAPE_REAL(W3),
        SHAPE_REAL(W4),
        SHAPE_REAL(W5),
        SHAPE_REAL(W6),
        SHAPE_REAL(QB),
        SHAPE_REAL(LGH),
        SHAPE_REAL_AS("N", N, shaperows::Percent),
        SHAPE_REAL_AS("N1", N, shaperows::Percent),
        SHAPE_REAL(H),
        SHAPE_REAL(h1),
        SHAPE_REAL(h2),
        SHAPE_REAL_AS("N2", N2, shaperows::Percent),
        SHAPE_REAL(B2),
        SHAPE_REAL(B3),
        SHAPE_REAL(B4),
    };
    VectorID = shaperows::ReadVectorID(comId);
    return shaperows::Fill(comId, *this, kFields);
}
