#pragma once
// The model view of slabs. Its body comes with the slab's own builders; here
// the slab solid slot and the cutting prisms of neighbouring components.
#include "QuantCore/ModelView.h"

class AcDbEntity;

class CModelViewBoard : public CModelView {
    DECLARE_DYNCREATE(CModelViewBoard)
public:
    CModelViewBoard();
    ~CModelViewBoard() override;

    // The slab solid without openings and stair cuts, built on the first
    // call that succeeds and kept until ReleaseSolids, in every solid service
    // mode alike; the view owns it. Null when it cannot be built.
    AcDbEntity* GetBoardSolid();

    // Frees the slab solid, then the base's solids.
    void ReleaseSolids() override;

    // The part of the slab outline's prism from `low` to `high` that lies
    // above (side 1) or below (side 0) the slab's top surface: a new solid
    // the caller owns, or null (the base gives none). The engine's slab cuts
    // subtract it from a neighbour's solid.
    virtual AcDbEntity* GetPrismCutByTopFace(double low, double high, int side);
    // The same against the body of a spiral slab; null for other slabs (the
    // base gives none).
    virtual AcDbEntity* GetPrismCutBySpiralBoard(double low, double high, int side);

protected:
    // A new slab solid, or null; the base builds none.
    virtual AcDbEntity* CreateBoardSolid();

private:
    AcDbEntity* m_pBoardSolid = nullptr;
};
