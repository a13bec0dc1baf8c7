#pragma once
// The model view of slabs (flat, sloped, arched, dome, spiral and between two
// curves): the slab with its openings and stair cuts, the plain slab solid
// the slab rules work on, and the cutting prisms that neighbouring
// components ask of a sloped or spiral slab.
#include "QuantCore/ModelView.h"

class AcDbEntity;
class AcGePlane;

class CModelViewBoard : public CModelView {
    DECLARE_DYNCREATE(CModelViewBoard)
public:
    CModelViewBoard();
    ~CModelViewBoard() override;

    // Builds the slab, cuts its openings and the related stairs out of it and
    // hands it over: 1; 0 when nothing was built (a spiral slab whose top
    // is not above its bottom included).
    int DoGenModelView(AcDbObjectId objId, int comId, int comType) override;

    // The slab solid without openings and stair cuts, built on the first
    // call that succeeds and kept until ReleaseSolids, in every solid service
    // mode alike; the view owns it. Null when it cannot be built.
    AcDbEntity* GetBoardSolid();

    // Frees the slab solid, then the base's solids.
    void ReleaseSolids() override;

    // The part of the slab outline's prism from `low` to `high` that lies
    // above (side 1) or below (side 0) the top surface of a flat or sloped
    // slab: a new solid the caller owns. Null for other slabs, other sides,
    // missing properties and a top surface that stands vertical.
    virtual AcDbEntity* GetPrismCutByTopFace(double low, double high, int side);
    // The same against the body of a spiral slab: side 1 the part of the
    // prism from `low` up to the slab's top that lies above the spiral, any
    // other side the rest of the band from `low` to `high`. Null for other
    // slabs and missing properties.
    virtual AcDbEntity* GetPrismCutBySpiralBoard(double low, double high, int side);

    // A new solid: the part of `solid` above (side 1) or below (side 0) the
    // plane; `solid` is not changed. Null for a null solid, another side, a
    // vertical plane or a failed cut.
    static AcDbEntity* CutSolidByPlane(const AcDbEntity* solid, const AcGePlane& plane, int side);

protected:
    // A new slab solid of the slab's kind, without openings and stair cuts,
    // or null.
    virtual AcDbEntity* CreateBoardSolid();

private:
    AcDbEntity* m_pBoardSolid = nullptr;
};
