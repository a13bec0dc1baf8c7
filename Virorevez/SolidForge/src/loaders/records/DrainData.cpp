/*
 * Reads a drain's real shape parameters by exact name, H apart from h1 to h5. VectorID comes from
 * the component's attribute, not from a row.
 */
#include "SolidForge/DrainData.h"

#include "ShapeRecordRows.h"

int CDrainData::GetDrainData(int comId)
{
    using Rec = CDrainData;
    static const shaperows::Field<Rec> kFields[] = {
        SHAPE_REAL(H),  SHAPE_REAL(h1), SHAPE_REAL(h2), SHAPE_REAL(h3), SHAPE_REAL(h4), SHAPE_REAL(h5), SHAPE_REAL(B),
        SHAPE_REAL(b1), SHAPE_REAL(b2), SHAPE_REAL(b3), SHAPE_REAL(b4), SHAPE_REAL(b5), SHAPE_REAL(b6), SHAPE_REAL(c),
    };
    VectorID = shaperows::ReadVectorID(comId);
    return shaperows::Fill(comId, *this, kFields);
}
