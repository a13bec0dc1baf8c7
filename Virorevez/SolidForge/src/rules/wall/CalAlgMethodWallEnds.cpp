// The end formwork of walls: faces over the two end edge lines.
#include <cmath>
#include <string>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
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

namespace sfwallends {

// The face body thickness given to the slanted builder.
constexpr double kFace = 0.03;

// An item attribute held as text, as a number; 0 when missing.
double ItemText(CCalItem* item, const char* key)
{
    const CPropVariant* v = sfbag::ItemValue(item, key);
    return v ? viewbag::TextNumber(v->GetAsString()) : 0.0;
}

// The component's width from the project.
double ProjectWidth(int comId)
{
    std::string width;
    CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::Width, width);
    return viewbag::TextNumber(width);
}

// The middle of the border moved sideways by `dist` along `dir`.
AcGePoint3d SideMiddle(const CGeBorder& border, const AcGeVector3d& dir, double dist)
{
    CGeBorder moved(border);
    moved.MoveByZoom(dir, dist);
    return moved.GetPointLCent();
}

// The end face of a tapered slanted wall: the end line widened to the top
// thickness when shorter, swept along the lean, then cut between the wall's
// two slanted side faces.
AcDbEntity* TaperedEndFace(double bulge, AcGePoint3d a, AcGePoint3d e, double H, double W, double Tq,
                           const AcGeVector3d& lean, const AcGePoint3d& p1, const AcGePoint3d& p2)
{
    const CGeBorder centre(p1, p2);
    const AcGeVector3d v = centre.GetVectorLCent();
    const AcGeVector3d u(-v.y, v.x, 0);
    const AcGePoint3d l1 = SideMiddle(centre, u, W / 2), r1 = SideMiddle(centre, -u, W / 2);
    CGeBorder top(centre);
    top.TransformBy(AcGeMatrix3d::translation(lean));
    const AcGePoint3d l2 = SideMiddle(top, u, Tq / 2), r2 = SideMiddle(top, -u, Tq / 2);
    const AcGeVector3d leftNormal = -((l2 - l1).crossProduct(v));
    const AcGeVector3d rightNormal = (r2 - r1).crossProduct(v);

    const double chord = a.distanceTo(e);
    if (qncommon::CompareDbl(Tq, chord) == 1 && chord > 0.0) {
        const AcGeVector3d along = (e - a).normal() * ((Tq - chord) / 2);
        a -= along;
        e += along;
    }
    AcDbEntity* face = CCreate3DEntity::CreateXQiang(bulge, a, e, H, H, kFace, lean);
    viewbag::Slice(face, l1, leftNormal);
    viewbag::Slice(face, r1, rightNormal);
    return face;
}

}  // namespace sfwallends

int CCalAlgMethodWall::CalEndBxMoBan(CCalEntity* entity, CCalItem* item, CComProp* prop)
{
    using namespace sfwallends;
    if (!entity || !item || !prop) return 0;
    AcDbPolyline* lines[] = {viewbag::Polyline(prop, "BeginBxOfWall"), viewbag::Polyline(prop, "EndBxOfWall")};
    const double tS = sfbag::Number(prop, "d_BgOfStartPt"), tE = sfbag::Number(prop, "d_BgOfEndPt");
    const double bS = sfbag::Number(prop, "d_dStartDibg"), bE = sfbag::Number(prop, "d_dEndDibg");
    const AcGePoint3d p1 = sfbag::Point(prop, "Pt_StartPtOfZx");

    const double T = std::max(tS, tE);
    double Z0 = std::min(bS, bE);
    double H = T - Z0;
    // A top at or below the bottom leaves no end to cover.
    if (qncommon::CompareDbl(H, 0.0) <= 0) return 0;

    // Over-height formwork counts only above its start elevation.
    if (sfbag::IsOneOf(item->GetCalItemID(), {30203, 30303, 30803})) {
        const double B = ItemText(item, "底层底标高(mm)");
        const double C = ItemText(item, "超高模板起算高度(mm)");
        const double S = entity->GetFloorID() == 1 ? B + C : C;
        if (S >= T) return 0;
        Z0 = S;
        H = T - S;
    }

    CEntityFactory* factory = CEntityFactory::Instance();
    int result = 1;
    for (AcDbPolyline* line : lines) {
        if (!line) continue;
        AcGePoint3d a, e;
        // An end line without points gives no face; the other end still
        // gets its own.
        if (line->getStartPoint(a) != Acad::eOk || line->getEndPoint(e) != Acad::eOk) {
            result = 0;
            continue;
        }
        double bulge = 0.0;
        line->getBulgeAt(0, bulge);

        const CPropVariant* flag = sfbag::Value(prop, "n_nIsXQiang");
        const bool slanted = flag && flag->GetAsInteger() != 0;
        AcDbEntity* face = nullptr;
        AcGeVector3d move(0, 0, Z0);
        if (!slanted) {
            face = CCreate3DEntity::CreateFaceEnt(bulge, a, e, H, H, H);
        } else {
            const double W = ProjectWidth(entity->GetComID());
            const AcGeVector3d lean = sfbag::Value(prop, "vctDir") ? sfbag::Value(prop, "vctDir")->GetAsVector3d()
                                                                   : AcGeVector3d(0, 0, 0);
            // A lean without length or without rise cannot place the face.
            if (!(lean.length() > 0.0)) continue;
            const double cosA = std::cos(lean.angleTo(AcGeVector3d::kZAxis));
            if (!(std::fabs(cosA) > 1e-9)) continue;
            move = lean.normal() * (Z0 / cosA);
            const double Tq = sfbag::Number(prop, "d_dTopQH");
            if (qncommon::CompareDbl(Tq, 0.0) == 0 || qncommon::CompareDbl(Tq, W) == 0)
                face = CCreate3DEntity::CreateXQiang(bulge, a, e, H, H, kFace, lean);
            else
                face = TaperedEndFace(bulge, a, e, H, W, Tq, lean, p1, sfbag::Point(prop, "Pt_EndPtOfZx"));
        }
        if (!face) continue;
        viewbag::Move(face, move);

        try {
            CCalAlg_Common::SliceByTopDownVector(face, prop, p1, bS, tS);
            if (face) CCalAlg_Common::CutBySlopeBoard(entity, face, item, prop);
            if (face) CCalAlg_Common::CutBySpiralBoard(entity, face, item, prop);
        } catch (...) {
            delete face;
            throw;
        }
        if (!face) continue;
        double volume = 0.0, area = 0.0;
        factory->getMassProp(face, volume, area);
        m_dVolume += volume;
        m_dArea += area;
        item->AddCalSolid(face);
    }
    return result;
}
