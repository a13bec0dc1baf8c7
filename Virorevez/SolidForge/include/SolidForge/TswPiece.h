#pragma once
// One steel-wire mesh strip on a wall face: the path it follows and the two
// legs of its cross-section, which meet at the path's start. A plain value;
// copies take every field.
#include <vector>

#include "Host/AcGePoint3d.h"

struct TswPiece {
    // The path from ptStart to ptEnd with dBulge (a polyline bulge; 0 for a
    // straight path). An upright strip runs upwards: ptStart.z is its bottom
    // and ptEnd.z its top.
    AcGePoint3d ptStart;
    AcGePoint3d ptEnd;
    double dBulge = 0.0;
    // The legs run from ptStart to ptLeg1 (bulge dBulge1) and to ptLeg2
    // (bulge dBulge2); the cross-section is ptLeg1 -> ptStart -> ptLeg2.
    double dBulge1 = 0.0;
    AcGePoint3d ptLeg1;
    double dBulge2 = 0.0;
    AcGePoint3d ptLeg2;

    // Every point at the origin, every bulge 0.
    TswPiece() = default;

    // Moves the start to `p`; the legs move with it and keep their offsets.
    void MoveStartTo(const AcGePoint3d& p)
    {
        const AcGeVector3d by = p - ptStart;
        ptStart = p;
        ptLeg1 += by;
        ptLeg2 += by;
    }
};

// The pieces of one wall face. The mesh loops walk it by index and read its
// size again before every step, so that a piece appended while a loop runs
// (a piece split in two) is visited by the same loop.
using TswPieceArray = std::vector<TswPiece>;
