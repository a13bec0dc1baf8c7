#include "SolidForge/ModelViewBoard.h"

#include <cmath>
#include <memory>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcGePlane.h"
#include "SolidForge/CalAlgMethodBoard.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewTiming.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "EntityModeBag.h"
#include "SlabOutline.h"

namespace sfboardview {

using sfbag::Number;
using sfbag::Point;
using sfbag::Value;

constexpr int kStairRule = 3035;
// How far an opening's prism reaches beyond the slab's own elevations.
constexpr double kOpeningMargin = 1.0;
// A top surface whose unit normal rises less than this stands vertical.
constexpr double kVertical = 1e-9;

// The slab solid of the kind in "BANTYPE", without openings and stair cuts,
// or null (a spiral slab whose top is not above its bottom has none).
AcDbEntity* BuildSlab(CComProp* prop)
{
    const CPropVariant* kind = Value(prop, "BANTYPE");
    const CPropVariant* width = Value(prop, "Width");
    if (!kind || !width) return nullptr;
    const double w = width->GetAsDouble();
    const AcDbPolyline* outline = sfslab::Outline(prop, "JMPOLY");
    switch (kind->GetAsInteger()) {
    case 0:
        return outline ? sfslab::OutlinePrism(outline, Number(prop, "TOPBG") - w, w) : nullptr;
    case 1:
        if (!outline) return nullptr;
        return sfslab::SlopedPlate(outline, Point(prop, "PTBASE1"), Point(prop, "PTBASE2"), Point(prop, "PTBASE3"),
                                   Point(prop, "PTTOPMOST").z, Point(prop, "PTBOTTOMMOST").z, w);
    case 2: {
        std::unique_ptr<AcDbPolyline> copy = sfslab::Copy(outline);
        if (!copy) return nullptr;
        return CCreate3DEntity::CreateGB(Point(prop, "GBAN_PTBEGIN"), Point(prop, "GBAN_PTEND"),
                                         Number(prop, "GBAN_GG"), Number(prop, "GBAN_BULGE"),
                                         Point(prop, "GBAN_PTFAR"), Point(prop, "GBAN_PTNEAR"), w, copy.get(), 1);
    }
    case 3:
        return CCreate3DEntity::CreateQB(Point(prop, "PTINSERT"), Number(prop, "RADIUS"), Number(prop, "GG"), w, 0);
    case 4: {
        const double top = Number(prop, "TOPBG");
        const double bottom = Number(prop, "DOWNBG");
        if (qncommon::CompareDbl(top, bottom) != 1) return nullptr;
        return CCreate3DEntity::CreateLXB(Point(prop, "PTINSERT"), Point(prop, "LXBAN_PTBEGIN"),
                                          Number(prop, "ANGLE"), sfbag::Integer(prop, "HANDINESS"), top, bottom, w,
                                          Number(prop, "LXBAN_WIDTH"));
    }
    case 6: {
        std::unique_ptr<AcDbPolyline> a = sfslab::Copy(sfslab::Outline(prop, "Arc1"));
        std::unique_ptr<AcDbPolyline> b = sfslab::Copy(sfslab::Outline(prop, "Arc2"));
        if (!a || !b) return nullptr;
        AcDbCurve* curveA = a.get();
        AcDbCurve* curveB = b.get();
        return CCalAlg_Common::CreateSkinBetweenCurves(curveA, curveB, Number(prop, "BG1"), Number(prop, "BG2"),
                                                       Number(prop, "BG3"), Number(prop, "BG4"), w, 0, 8);
    }
    default:
        return nullptr;
    }
}

// Cuts the openings out with prisms that reach through the slab's whole
// elevation range, whatever kind and elevation the slab has.
void CutOpenings(AcDbEntity*& slab, CComProp* prop)
{
    AcDbExtents extents;
    if (!CEntityFactory::Instance()->GetExtents(slab, extents)) return;
    const double low = extents.minPoint().z - kOpeningMargin;
    const double high = extents.maxPoint().z + kOpeningMargin;
    sfslab::SubtractOpenings(slab, prop, [&](const AcDbPolyline& opening, double& base, double& height) {
        base = low - opening.elevation();
        height = high - low;
    });
}

}  // namespace sfboardview

IMPLEMENT_DYNCREATE(CModelViewBoard, CModelView)

CModelViewBoard::CModelViewBoard() = default;

CModelViewBoard::~CModelViewBoard() { CModelViewBoard::ReleaseSolids(); }

int CModelViewBoard::DoGenModelView(AcDbObjectId, int, int)
{
    CModelViewTiming timing("CModelViewBoard");
    CComProp* prop = GetPropW();
    AcDbEntity* slab = sfboardview::BuildSlab(prop);
    if (!slab) return 0;
    sfboardview::CutOpenings(slab, prop);
    double volume = 0.0, area = 0.0;
    try {
        CCalAlgMethodBoard::SubtractStairs(GetCalEntity(), slab, prop, sfboardview::kStairRule, volume, area);
    } catch (...) {
        delete slab;
        throw;
    }
    if (!slab) return 0;
    AddSolid(slab);
    return 1;
}

AcDbEntity* CModelViewBoard::GetBoardSolid()
{
    if (!m_pBoardSolid) m_pBoardSolid = CreateBoardSolid();
    return m_pBoardSolid;
}

AcDbEntity* CModelViewBoard::CreateBoardSolid()
{
    return sfboardview::BuildSlab(GetPropW());
}

void CModelViewBoard::ReleaseSolids()
{
    delete m_pBoardSolid;
    m_pBoardSolid = nullptr;
    CModelView::ReleaseSolids();
}

AcDbEntity* CModelViewBoard::CutSolidByPlane(const AcDbEntity* solid, const AcGePlane& plane, int side)
{
    if (!solid || (side != 0 && side != 1)) return nullptr;
    const double nz = plane.normal().z;
    if (!(std::fabs(nz) > sfboardview::kVertical)) return nullptr;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* part = factory->clone(solid);
    if (!part) return nullptr;
    // The slice keeps the side the normal points to; the other side comes
    // back separately when that is the one asked for.
    const bool normalSide = (nz > 0.0) == (side == 1);
    AcDbEntity* rest = nullptr;
    if (!factory->getSlice(plane, part, normalSide ? 0 : 1, rest)) {
        delete part;
        return nullptr;
    }
    if (normalSide) return part;
    delete part;
    return rest;
}

AcDbEntity* CModelViewBoard::GetPrismCutByTopFace(double low, double high, int side)
{
    using sfbag::Value;
    CComProp* prop = GetPropW();
    const CPropVariant* kind = Value(prop, "BANTYPE");
    const AcDbPolyline* outline = sfslab::Outline(prop, "JMPOLY");
    if (!kind || !outline || !Value(prop, "Width")) return nullptr;

    AcGePlane top;
    if (kind->GetAsInteger() == 0) {
        const CPropVariant* elevation = Value(prop, "TOPBG");
        if (!elevation) return nullptr;
        top.set(AcGePoint3d(0, 0, elevation->GetAsDouble()), AcGeVector3d::kZAxis);
    } else if (kind->GetAsInteger() == 1) {
        const CPropVariant* p1 = Value(prop, "PTBASE1");
        const CPropVariant* p2 = Value(prop, "PTBASE2");
        const CPropVariant* p3 = Value(prop, "PTBASE3");
        AcGeVector3d n;
        if (!p1 || !p2 || !p3 || !sfslab::PlaneNormal(p1->GetAsPoint3d(), p2->GetAsPoint3d(), p3->GetAsPoint3d(), n))
            return nullptr;
        top.set(p1->GetAsPoint3d(), n);
    } else {
        return nullptr;
    }

    AcDbEntity* prism = sfslab::OutlinePrism(outline, low, high - low);
    if (!prism) return nullptr;
    AcDbEntity* part = CutSolidByPlane(prism, top, side);
    delete prism;
    return part;
}

AcDbEntity* CModelViewBoard::GetPrismCutBySpiralBoard(double low, double high, int side)
{
    using sfbag::Value;
    CComProp* prop = GetPropW();
    const CPropVariant* kind = Value(prop, "BANTYPE");
    if (!kind || kind->GetAsInteger() != 4) return nullptr;
    for (const char* key : {"PTINSERT", "LXBAN_PTBEGIN", "ANGLE", "HANDINESS", "TOPBG", "DOWNBG", "LXBAN_WIDTH"})
        if (!Value(prop, key)) return nullptr;
    const AcDbPolyline* outline = sfslab::Outline(prop, "JMPOLY");
    if (!outline) return nullptr;

    const AcGePoint3d centre = sfbag::Point(prop, "PTINSERT");
    const AcGePoint3d start = sfbag::Point(prop, "LXBAN_PTBEGIN");
    const double top = sfbag::Number(prop, "TOPBG");
    // The band from `low` up to the slab's top, less a spiral slab as thick
    // as the whole band, keeps what lies above the spiral.
    const double rise = top - low > 0.0 ? top - low : 0.0;
    AcDbEntity* upper = sfslab::OutlinePrism(outline, low, rise);
    if (!upper) return nullptr;
    AcDbEntity* spiral = CCreate3DEntity::CreateLXB(centre, start, sfbag::Number(prop, "ANGLE"),
                                                    sfbag::Integer(prop, "HANDINESS"), top,
                                                    sfbag::Number(prop, "DOWNBG"), high - low,
                                                    sfbag::Number(prop, "LXBAN_WIDTH"));
    if (!spiral) {
        // Without the spiral there is no side to tell: nothing to subtract.
        delete upper;
        return nullptr;
    }
    CEntityFactory* factory = CEntityFactory::Instance();
    if (side == 1) {
        // Once more with the spiral moved 100 towards the axis, so that no
        // sliver of the slab's inner edge stays with the part above.
        factory->booleanOper(CEntityFactory::kSubtract, upper, spiral, 1, sfslab::kBoolTol);
        const AcGeVector3d inward = centre - start;
        if (inward.length() > 0.0)
            spiral->transformBy(AcGeMatrix3d::translation(inward / inward.length() * 100.0));
        factory->booleanOper(CEntityFactory::kSubtract, upper, spiral, 0, sfslab::kBoolTol);
        return upper;
    }
    // The rest of the band: the prism's part within the spiral, and all of
    // the band above the slab's top: built directly, since the band less the
    // part above the spiral would cut along faces the two share, which the
    // modeller leaves uncut.
    factory->booleanOper(CEntityFactory::kIntersect, upper, spiral, 0, sfslab::kBoolTol);
    if (high > top) {
        AcDbEntity* over = sfslab::OutlinePrism(outline, top, high - top);
        factory->booleanOper(CEntityFactory::kUnion, upper, over, 0, sfslab::kBoolTol);
    }
    return upper;
}
