// Strip foundation bodies (501, 502): the displayed body, the body the rules
// measure, and the walls and strip-top solids from the cushion's bottom up to
// the floor height.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CQNVectorEntityInfo.h"
#include "ProjectDb/CSLComponentManager.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewBase.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "SectionOutline.h"
#include "StripJoints.h"
#include "ViewBagValues.h"

namespace stripbody {

// The floor height of the strip's floor: its text read as a number, 3000
// when the text is empty or "0".
double FloorTop(CCalEntity* strip)
{
    std::string text;
    CProjectFloorOpr::GetFloorCg(strip->GetFloorID(), text);
    if (text.empty() || text == "0") return 3000.0;
    return viewbag::TextNumber(text);
}

bool HasFloor(CCalEntity* strip)
{
    double elevation = 0.0;
    return strip && strip->GetPropW() && CCalAlgMethodBase().GetFloorElevation(strip, elevation);
}

AcGeVector3d StartDir(CComProp* bag)
{
    AcGeVector3d dir(0, 0, 0);
    viewbag::Vector(bag, "v_startDir", dir);
    return dir;
}

// The first rule id of the item, 0 without one.
int FirstRule(CCalItem* item)
{
    if (!item || item->GetCalAlgRuleCount() < 1) return 0;
    CCalAlgRule* rule = nullptr;
    int id = 0;
    item->GetCalAlgRule(rule, id, 0);
    return id;
}

// The outline points of the component's first simple body, which must be a
// section; false otherwise.
bool FirstSectionPoints(int comId, AcGePoint3dArray& points)
{
    std::vector<double> bulges;
    return sfsection::FirstSection(comId, points, bulges);
}

// The span of the points lying at the highest z (within the library's
// tolerance): the largest distance between two of them, so that an outline
// drawn from a point inside its top edge spans the whole edge too.
double TopWidth(const AcGePoint3dArray& points)
{
    double zmax = points.front().z;
    for (const AcGePoint3d& p : points)
        if (p.z > zmax) zmax = p.z;
    std::vector<AcGePoint3d> top;
    for (const AcGePoint3d& p : points)
        if (qncommon::CompareDbl(p.z, zmax) == 0) top.push_back(p);
    double width = 0.0;
    for (std::size_t i = 0; i < top.size(); ++i)
        for (std::size_t j = i + 1; j < top.size(); ++j) width = std::max(width, top[i].distanceTo(top[j]));
    return width;
}

}  // namespace stripbody

int CModelViewBase::CreateTTJ_BodySolid(int comId, int)
{
    using namespace stripbody;
    CCalEntity* entity = m_pCalEntity;
    CComProp* bag = GetPropW();
    if (!entity || !bag) return 0;
    const bool own = FirstRule(sfearth::LastItem(entity, {50101, 50201})) == 1024;
    AcGePoint3d start = sfbag::Point(bag, own ? "Pt_StartPtOfZx" : "ExtendLiangSolidStartpoint");
    start.z = sfbag::Number(bag, "d_jdbg");
    const AcGeVector3d dir = StartDir(bag);
    AcDbPolyline* path = viewbag::Polyline(bag, own ? "Pl_Path" : "ExtendLiangSolidPath");
    // Without a direction the section has no plane to stand in.
    if (!path || dir.isZeroLength()) return 0;
    const double s = sfbag::Integer(bag, "n_nPxSet") != 0 ? -1.0 : 1.0;
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(comId, start, dir * s, sections) || sections.empty() ||
        sections[0].GetPtArr().empty())
        return 0;
    // The section faces s * dir but is swept along dir itself.
    AcDbEntity* body = CEntityFactory::Instance()->extrudeAlongPath(
        sections[0].GetPtArr(), AcGeDoubleArray(sections[0].GetBulgeArr()), dir, path);
    if (!body) return 0;
    body->setColorIndex(0, true);
    AddSolid(body);
    return 1;
}

AcDbEntity* CModelViewBase::CreateTTJ_NormalSolid(CCalEntity* strip, int pathMode)
{
    using namespace stripbody;
    if (!HasFloor(strip)) return nullptr;
    CComProp* bag = strip->GetPropW();
    const bool extended = pathMode == 1;
    AcGePoint3d start = sfbag::Point(bag, extended ? "ExtendLiangSolidStartpoint" : "Pt_StartPtOfZx");
    start.z = sfbag::Number(bag, "d_jdbg");
    AcDbPolyline* path = viewbag::Polyline(bag, extended ? "ExtendLiangSolidPath" : "Pl_Path");
    const AcGeVector3d dir = StartDir(bag);
    if (!path || dir.isZeroLength()) return nullptr;
    // The section faces dir here whatever "n_nPxSet" says.
    return sfearth::ByBlock(CCreate3DEntity::CreateEntity_JM(strip->GetComID(), start, path, dir));
}

AcDbEntity* CModelViewBase::CreateTTJ_TopBand(CCalEntity* strip, const AcGePoint3d& left, const AcGePoint3d& right,
                                              double width, AcDbPolyline* path)
{
    if (!path || (left - right).isZeroLength()) return nullptr;
    CComProp* bag = strip->GetPropW();
    const AcGeVector3d a = (left - right).normal();
    const AcGePoint3d m = left + (right - left) * 0.5;
    const AcGeVector3d d = a.crossProduct(AcGeVector3d::kZAxis);
    const AcGePoint3d l = m + a * (width / 2), r = m - a * (width / 2);
    double cushionWidth = 0.0, depth = 0.0;
    CCalAlgMethodBase().GetDCWidthDepth(strip, cushionWidth, depth);
    const double z0 = sfbag::Number(bag, "d_jdbg") + depth;
    const double zt = stripbody::FloorTop(strip);
    const AcGePoint3dArray section = {AcGePoint3d(r.x, r.y, z0), AcGePoint3d(l.x, l.y, z0), AcGePoint3d(l.x, l.y, zt),
                                      AcGePoint3d(r.x, r.y, zt)};
    return sfearth::Hidden(sfearth::Sweep(section, d, path));
}

AcDbEntity* CModelViewBase::CreateTTJ_WallSolid(CCalEntity* strip)
{
    if (!stripbody::HasFloor(strip)) return nullptr;
    CComProp* bag = strip->GetPropW();
    const CPropVariant* widths = sfbag::Value(bag, "dArr_WidthOfWallOnMe");
    if (!widths) return nullptr;
    double width = 0.0;
    for (double w : widths->GetAsDoubleArray()) width = std::max(width, w);
    if (width < 0.03) return nullptr;
    return CreateTTJ_TopBand(strip, sfbag::Point(bag, "ExtendWallSolidJMLeftPoint"),
                             sfbag::Point(bag, "ExtendWallSolidJMRightPoint"), width,
                             viewbag::Polyline(bag, "ExtendWallSolidPath"));
}

AcDbEntity* CModelViewBase::CreateTTJ_LiangSolid(CCalEntity* strip)
{
    using namespace stripbody;
    if (!HasFloor(strip)) return nullptr;
    CComProp* bag = strip->GetPropW();
    AcGePoint3dArray points;
    if (!FirstSectionPoints(strip->GetComID(), points)) return nullptr;
    CCalAlg_Common::TransformPoints(points, sfbag::Point(bag, "ExtendSolidStartpoint"), StartDir(bag), 0.0);
    return CreateTTJ_TopBand(strip, sfbag::Point(bag, "ExtendSolidJMLeftPoint"),
                             sfbag::Point(bag, "ExtendSolidJMRightPoint"), TopWidth(points),
                             viewbag::Polyline(bag, "ExtendSolidPath"));
}

namespace stripjoints {

namespace {

constexpr double kPlanTol = 0.03;
constexpr double kMinCornerAngle = M_PI / 6;  // sharper corners are left open

// The ends of a strip's own path, and whether it is one straight segment.
struct Straight {
    AcGePoint3d p, q;
    bool found = false;
    bool ok = false;
};

Straight Path(CCalEntity* strip)
{
    Straight s;
    const AcDbPolyline* path = viewbag::Polyline(strip ? strip->GetPropW() : nullptr, "Pl_Path");
    if (!path || path->numVerts() < 2) return s;
    path->getPointAt(0, s.p);
    path->getPointAt(path->numVerts() - 1, s.q);
    s.found = true;
    double bulge = 0.0;
    s.ok = path->numVerts() == 2 && path->getBulgeAt(0, bulge) == Acad::eOk && std::fabs(bulge) < 1e-9 &&
           std::hypot(s.q.x - s.p.x, s.q.y - s.p.y) > kPlanTol;
    return s;
}

bool Meet(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::fabs(a.x - b.x) < kPlanTol && std::fabs(a.y - b.y) < kPlanTol;
}

AcGeVector3d PlanUnit(const AcGePoint3d& from, const AcGePoint3d& to)
{
    return AcGeVector3d(to.x - from.x, to.y - from.y, 0).normal();
}

}  // namespace

void CloseCorners(CCalEntity* strip, AcDbEntity*& body)
{
    CComProp* bag = strip ? strip->GetPropW() : nullptr;
    const Straight own = Path(strip);
    if (!bag || !body || !own.ok) return;
    // The section as the displayed body places it at the path's start.
    AcGePoint3d start = sfbag::Point(bag, "Pt_StartPtOfZx");
    start.z = sfbag::Number(bag, "d_jdbg");
    const AcGeVector3d dir = PlanUnit(own.p, own.q);
    const double s = sfbag::Integer(bag, "n_nPxSet") != 0 ? -1.0 : 1.0;
    std::vector<CreateEntityPubFun::CSectioninfo> sections;
    if (!CreateEntityPubFun::GetSectionPolyLine(strip->GetComID(), start, dir * s, sections) || sections.empty() ||
        sections[0].GetPtArr().empty())
        return;
    const AcGePoint3dArray& section = sections[0].GetPtArr();
    const AcGeDoubleArray bulges(sections[0].GetBulgeArr());
    const AcGeVector3d across = AcGeVector3d::kZAxis.crossProduct(dir);
    double half = 0.0;
    for (const AcGePoint3d& pt : section) half = std::max(half, std::fabs((pt - start).dotProduct(across)));
    if (!(half > kPlanTol)) return;

    std::vector<CCalEntity*> related;
    CCalEntitesManager::Instance()->GetCalEntitys(strip, strip->GetComType(), related);
    CEntityFactory* factory = CEntityFactory::Instance();
    for (const bool atStart : {true, false}) {
        const AcGePoint3d joint = atStart ? own.p : own.q;
        // The one other strip that ends there, and its way away from it.
        int meeting = 0;
        bool straight = false;
        AcGeVector3d away;
        for (CCalEntity* other : related) {
            if (!other || other == strip) continue;
            const Straight o = Path(other);
            if (!o.found || (!Meet(o.p, joint) && !Meet(o.q, joint))) continue;
            ++meeting;
            straight = o.ok;
            away = Meet(o.p, joint) ? PlanUnit(o.p, o.q) : PlanUnit(o.q, o.p);
        }
        // An arc, or a joint of three or more, is left as it is.
        if (meeting != 1 || !straight) continue;
        const AcGeVector3d into = atStart ? dir : -dir;  // from the joint into this strip
        const double angle = std::acos(std::clamp(into.dotProduct(away), -1.0, 1.0));
        if (angle < kMinCornerAngle || angle > M_PI - 1e-6) continue;  // too sharp, or straight on
        // The section at the joint, carried out past it far enough for its
        // outer side to reach the halving plane.
        const double reach = half / std::tan(angle / 2) + 1.0;
        AcGePoint3dArray points;
        const AcGeVector3d shift(joint.x - own.p.x, joint.y - own.p.y, 0);
        for (const AcGePoint3d& pt : section) points.push_back(pt + shift);
        AcDbEntity* piece = factory->extrude(points, bulges, points[0], dir, -into * reach, 1.0, 0.0);
        if (!piece) continue;
        AcDbEntity* rest = nullptr;
        if (!factory->getSlice(joint, (into - away).normal(), piece, 0, rest) || !piece) {
            delete piece;
            continue;
        }
        piece->setColorIndex(0, true);
        if (!factory->booleanOper(CEntityFactory::kUnion, body, piece, 0, 0.01)) continue;
    }
}

}  // namespace stripjoints
