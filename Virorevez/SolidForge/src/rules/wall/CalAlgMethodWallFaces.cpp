// The face of a wall along its longer edge line, as the side-face items
// measure it.
#include <cmath>
#include <cstdlib>
#include <string>

#include "AreaGeom/GeBorder.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace sfwallfaces {

// The face body thickness given to the builders.
constexpr double kFace = 0.03;
// The item attribute text that keeps the wall's own bottoms.
constexpr const char* kOwnBottom = "随墙底标高";

double Length(const AcDbPolyline* line)
{
    double length = 0.0;
    if (line) QnFun::geo::GetLenth(line, length);
    return length;
}

// The straight border from a line's start to its end point.
CGeBorder Chord(const AcDbPolyline* line)
{
    AcGePoint3d a, e;
    line->getStartPoint(a);
    line->getEndPoint(e);
    return CGeBorder(a, e);
}

// The lean of the chosen side of a slanted wall: the side whose edge line
// passes through s1, falling back to the wall's own lean.
AcGeVector3d SideLean(CComProp* prop, const AcDbPolyline* left, const AcDbPolyline* right, const AcGePoint3d& s1,
                      const AcGeVector3d& lean)
{
    AcGeVector3d leftLean, rightLean;
    if (!left || !right || !viewbag::Vector(prop, "vctLeft", leftLean) ||
        !viewbag::Vector(prop, "vctRight", rightLean))
        return lean;
    const double dL = Chord(left).GetClosestDist(s1, 1);
    const double dR = Chord(right).GetClosestDist(s1, 1);
    switch (qncommon::CompareDbl(dL, dR)) {
    case 1: return rightLean;
    case -1: return leftLean;
    default: return lean;
    }
}

}  // namespace sfwallfaces

int CCalAlgMethodWall::IsLeftBxSide(const CGeBorder& border)
{
    if (border.IsArc()) return qncommon::CompareDbl(border.GetBulge(), 0.0) == 1 ? 1 : 0;
    // Above 45° up to 225° the right edge line: a line and its reverse, 180°
    // apart, always pick the same side of the wall.
    const double theta = AcGeVector3d::kXAxis.angleTo(border.GetVectorBegin(), AcGeVector3d::kZAxis);
    if (qncommon::CompareDbl(theta, M_PI / 4) == 1 && qncommon::CompareDbl(theta, 5 * M_PI / 4) <= 0) return 0;
    return 1;
}

AcDbEntity* CCalAlgMethodWall::GetLongerBxFaceSolid(CCalEntity* entity, CCalItem* item, CComProp* prop, int floorId,
                                                     std::string /*unit*/)
{
    using namespace sfwallfaces;
    if (!entity || !item || !prop) return nullptr;
    AcGePoint3d p1, p2;
    if (!viewbag::Point(prop, "Pt_StartPtOfZx", p1) || !viewbag::Point(prop, "Pt_EndPtOfZx", p2)) return nullptr;
    double bS = sfbag::Number(prop, "d_dStartDibg"), bE = sfbag::Number(prop, "d_dEndDibg");
    if (floorId == 1) {
        const CPropVariant* bottom = sfbag::ItemValue(item, "底层底标高(mm)");
        if (bottom && bottom->GetAsString() != kOwnBottom) bS = bE = std::atof(bottom->GetAsString().c_str());
    }
    const double tS = sfbag::Number(prop, "d_BgOfStartPt"), tE = sfbag::Number(prop, "d_BgOfEndPt");
    const double centreBulge = sfbag::Number(prop, "d_ZxBugle");
    const double Z0 = std::min(bS, bE);
    const double H = std::max(tS, tE) - Z0;
    if (qncommon::CompareDbl(H, 0.0) <= 0) return nullptr;

    AcDbPolyline* left = viewbag::Polyline(prop, "LeftBxOfWall");
    AcDbPolyline* right = viewbag::Polyline(prop, "RightBxOfWall");
    if (!left && !right) return nullptr;
    const double leftLength = Length(left), rightLength = Length(right);
    const double L = std::max(leftLength, rightLength);

    AcDbPolyline* chosen = nullptr;
    switch (qncommon::CompareDbl(leftLength, rightLength)) {
    case -1: chosen = right; break;
    case 1: chosen = left; break;
    default: chosen = IsLeftBxSide(CGeBorder(p1, p2, centreBulge)) ? left : right; break;
    }
    if (!chosen) return nullptr;
    AcGePoint3d s1, s2;
    if (chosen->getStartPoint(s1) != Acad::eOk || chosen->getEndPoint(s2) != Acad::eOk) return nullptr;
    double bulge = 0.0;
    chosen->getBulgeAt(0, bulge);

    const CPropVariant* flag = sfbag::Value(prop, "n_nIsXQiang");
    AcDbEntity* face = nullptr;
    AcGeVector3d move(0, 0, Z0);
    if (flag && flag->GetAsInteger() != 0) {
        AcGeVector3d lean;
        viewbag::Vector(prop, "vctDir", lean);
        const AcGeVector3d side = SideLean(prop, left, right, s1, lean);
        // A lean without length or without rise never reaches the top.
        if (!(side.length() > 0.0)) return nullptr;
        const double cosA = std::cos(side.angleTo(AcGeVector3d::kZAxis));
        if (!(std::fabs(cosA) > 1e-9)) return nullptr;
        face = CCreate3DEntity::CreateXQiang(bulge, s1, s2, H, H, kFace, side.normal() * (H / cosA));
        move = side.normal() * (Z0 / cosA);
    } else {
        face = CCreate3DEntity::CreateWall(bulge, s1, s2, H, H, kFace, H);
    }
    if (!face) return nullptr;
    viewbag::Move(face, move);

    try {
        AcGeVector3d normal;
        if (viewbag::Vector(prop, "TopVector", normal)) viewbag::Slice(face, AcGePoint3d(s1.x, s1.y, tS), normal);
        if (CCalAlg_Common::CompareWithPrecision(bS, bE, 3) != 0 && viewbag::Vector(prop, "DownVector", normal))
            viewbag::Slice(face, AcGePoint3d(s1.x, s1.y, bS), normal);
        if (face) CCalAlg_Common::CutBySlopeBoard(entity, face, item, prop);
        if (face) CCalAlg_Common::CutBySpiralBoard(entity, face, item, prop);
    } catch (...) {
        delete face;
        throw;
    }
    // The length is recorded with the face only.
    if (!face) return nullptr;

    m_dLength = L;
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(face, volume, area);
    const double Hf = L > 0.0 ? area / L / 2 : 0.0;
    m_strFormula = qncommon::SimpleStr(Hf / 1000, 3) + "*" + qncommon::SimpleStr(L / 1000, 3);
    return face;
}
