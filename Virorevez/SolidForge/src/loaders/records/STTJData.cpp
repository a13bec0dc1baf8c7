/*
 * Reads the record's shape parameters as reals except N, an integer that drops any fraction: "8.5"
 * is stored as 8.
 */
#include "SolidForge/STTJData.h"

#include "ShapeRecordRows.h"

int CSTTJData::GetSTTJData(int comId)
{
    using Rec = CSTTJData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(W1), SHAPE_REAL(LGH), SHAPE_INT(N),    SHAPE_REAL(H),   SHAPE_REAL(B1),  SHAPE_REAL(H1),
        SHAPE_REAL(DB), SHAPE_REAL(W2),  SHAPE_REAL(LGJ), SHAPE_REAL(DC1), SHAPE_REAL(DC2),
    };
    return shaperows::Fill(comId, *this, kFields);
}
