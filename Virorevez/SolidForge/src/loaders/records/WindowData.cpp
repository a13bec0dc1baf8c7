/*
 * Reads a window's shape parameters by exact name, so H1 and h1 are separate fields. The angles
 * ang1 and ang2 are given in degrees and stored in radians, 90 becoming about 1.5708; the other
 * values are stored unconverted.
 */
#include "SolidForge/WindowData.h"

#include "ShapeRecordRows.h"

int CWindowData::GetWindowData(int comId)
{
    using Rec = CWindowData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(a),
        SHAPE_REAL(b1),
        SHAPE_REAL(h2),
        SHAPE_REAL(H),
        SHAPE_REAL(h1),
        SHAPE_REAL(b),
        SHAPE_REAL(t1),
        SHAPE_REAL(t2),
        SHAPE_REAL(a1),
        SHAPE_REAL_AS("ang1", ang1, shaperows::Degrees),
        SHAPE_REAL_AS("ang2", ang2, shaperows::Degrees),
        SHAPE_REAL(W),
        SHAPE_REAL(x1),
        SHAPE_REAL(H1),
        SHAPE_REAL(dbh),
        SHAPE_REAL(cxqg),
        SHAPE_REAL(cqh),
        SHAPE_REAL(tcc),
        SHAPE_REAL(tck),
        SHAPE_REAL(ch),
        SHAPE_REAL(pg),
        SHAPE_REAL(R),
    };
    VectorID = shaperows::ReadVectorID(comId);
    return shaperows::Fill(comId, *this, kFields);
}
