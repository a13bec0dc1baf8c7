#pragma once
// The model view of slabs; it builds what the base view builds until its own solids come.
#include "QuantCore/ModelView.h"

class AcDbEntity;

class CModelViewBoard : public CModelView {
    DECLARE_DYNCREATE(CModelViewBoard)
public:
    CModelViewBoard();
    ~CModelViewBoard() override = default;

    // The part of the slab outline's prism from `low` to `high` that lies
    // above (side 1) or below (side 0) the slab's top surface: a new solid
    // the caller owns, or null (the base gives none). The engine's slab cuts
    // subtract it from a neighbour's solid.
    virtual AcDbEntity* GetPrismCutByTopFace(double low, double high, int side);
    // The same against the body of a spiral slab; null for other slabs (the
    // base gives none).
    virtual AcDbEntity* GetPrismCutBySpiralBoard(double low, double high, int side);
};
