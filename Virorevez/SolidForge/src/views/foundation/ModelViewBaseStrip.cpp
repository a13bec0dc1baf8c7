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

// The distance between the first and the last of the points lying at the
// highest z (within the library's tolerance), in outline order.
double TopWidth(const AcGePoint3dArray& points)
{
    double zmax = points.front().z;
    for (const AcGePoint3d& p : points)
        if (p.z > zmax) zmax = p.z;
    const AcGePoint3d* first = nullptr;
    const AcGePoint3d* last = nullptr;
    for (const AcGePoint3d& p : points) {
        if (qncommon::CompareDbl(p.z, zmax) != 0) continue;
        if (!first) first = &p;
        last = &p;
    }
    return first->distanceTo(*last);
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
