// The earthwork companions of a foundation beam's view: the cushion (widened
// and of the beam's own width), the brick mould walls, the tamping face, the
// excavation variants the rules ask for and the shoring, with the two
// earthwork sweeps the beam rules also call directly.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/PropVariant.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"
#include "EntityModeBag.h"
#include "EarthworkParts.h"
#include "UnitedParts.h"
#include "ViewBagValues.h"

namespace griderearthwork {

const std::initializer_list<int> kCushionItems{10403, 10703, 11303};
const std::initializer_list<int> kExcavationItems{10405, 10705, 11305};
const std::initializer_list<int> kShoringItems{10406, 10706, 11306};
const std::initializer_list<int> kBrickMouldItems{10407, 10707, 11307};
const std::initializer_list<int> kTampingItems{10408, 10708, 11308};

using sfearth::FirstItem;
using sfearth::Items;

bool HasRule(CCalItem* item, int wanted)
{
    for (int i = 0; i < item->GetCalAlgRuleCount(); ++i) {
        CCalAlgRule* rule = nullptr;
        int id = 0;
        item->GetCalAlgRule(rule, id, i);
        if (id == wanted) return true;
    }
    return false;
}

AcGeVector3d VectorOf(CComProp* prop, const std::string& key)
{
    AcGeVector3d v(0, 0, 0);
    viewbag::Vector(prop, key, v);
    return v;
}

using sfearth::ByBlock;
using sfearth::EitherNumber;
using sfearth::Sweep;

// The unit normal of the plane through three points, turned to point up.
AcGeVector3d UpwardNormal(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    AcGeVector3d n = (b - a).crossProduct(c - a).normal();
    if (n.z < 0) n.negate();
    return n;
}

// The path extension writes the extended cushion and tamping families once
// per component; they are read right after.
void EnsurePathFamilies(CCalEntity* owner)
{
    CCalAlgMethodGirder rule;
    rule.CreateNewPathPolyLine(owner);
}

// What an earthwork item asks for: its parameters over the items of its id,
// the width with the working face (and the cushion's outward width when
// the item says so), and the owner's cushion.
struct Dig {
    double workFace = 0.0, slope = 0.0, width = 0.0, cushionWidth = 0.0, cushionDepth = 0.0;
    std::string depth;
    int pitTop = 1;
};

Dig DigOf(CCalEntity* owner, CCalItem* item)
{
    CCalAlgMethodGirder rule;
    Dig dig;
    rule.GetWTFParams(owner, item, dig.workFace, dig.slope, dig.depth, dig.pitTop);
    rule.GetDCWidthDepth(owner, dig.cushionWidth, dig.cushionDepth);
    dig.width = rule.AddWorkFaceByMethod(owner, item, dig.workFace, dig.cushionWidth);
    return dig;
}

}  // namespace griderearthwork

CComProp* CModelViewGrider::EarthworkBag(CCalEntity* owner, bool extended)
{
    CComProp* prop = owner->GetPropW();
    double elevation = 0.0;
    CCalAlgMethodGirder rule;
    if (!prop || !rule.GetFloorElevation(GetCalEntity(), elevation)) return nullptr;
    if (extended) griderearthwork::EnsurePathFamilies(owner);
    return prop;
}

// --- cushion, brick mould and tamping ---

AcDbEntity* CModelViewGrider::GetCushionSolid(CCalEntity*, CCalEntity* owner)
{
    if (!owner) return nullptr;
    return m_companions.GetOrBuildKeepNull("垫层实体", [&] { return CreateCushionSolid(owner); });
}

AcDbEntity* CModelViewGrider::GetCushionSolidNoExtend(CCalEntity* owner)
{
    if (!owner) return nullptr;
    return m_companions.GetOrBuildKeepNull("垫层实体无扩张", [&] { return CreateCushionSolidNoExtend(owner); });
}

AcDbEntity* CModelViewGrider::GetBrickMouldSolid(CCalEntity*, CCalEntity* owner)
{
    if (!owner) return nullptr;
    return m_companions.GetOrBuildKeepNull("砖台模实体", [&] { return CreateBrickMouldSolid(owner); });
}

AcDbEntity* CModelViewGrider::GetTampingSolid(CCalEntity*, CCalEntity* owner)
{
    if (!owner) return nullptr;
    return m_companions.GetOrBuildKeepNull("原土打夯实体", [&] { return CreateTampingSolid(owner); });
}

AcDbEntity* CModelViewGrider::CreateCushionSolid(CCalEntity* owner)
{
    CComProp* prop = EarthworkBag(owner, true);
    if (!prop) return nullptr;
    AcDbPolyline* path = viewbag::Polyline(prop, "ExtendDCPath");
    const AcGeVector3d dir = griderearthwork::VectorOf(prop, "JMDir");
    CCalAlgMethodGirder rule;
    sfparts::UnitedParts layers;
    for (CCalItem* item : griderearthwork::Items(owner, griderearthwork::kCushionItems)) {
        AcGePoint3dArray corners;
        // A layer without a section (one thinner than 0.03) adds nothing;
        // the other layers still stand.
        if (!rule.GetDCStartSection(owner, item, corners)) continue;
        AcDbEntity* layer = griderearthwork::Sweep(corners, dir, path);
        if (!layer) return nullptr;
        layers.Add(layer);
    }
    return layers.Unite();
}

AcDbEntity* CModelViewGrider::CreateCushionSolidNoExtend(CCalEntity* owner)
{
    CComProp* prop = EarthworkBag(owner, true);
    CCalItem* item = prop ? griderearthwork::FirstItem(owner, griderearthwork::kCushionItems) : nullptr;
    if (!item) return nullptr;
    const double z0 = sfbag::Point(prop, "ExtendDCStartpoint").z;
    const double thick = sfbag::CushionThickness(owner, item);
    const AcGePoint3d l = sfbag::PlanPoint(prop, "ExtendDCJMLeftPoint", z0);
    const AcGePoint3d r = sfbag::PlanPoint(prop, "ExtendDCJMRightPoint", z0);
    const AcGeVector3d down(0, 0, thick);
    return griderearthwork::Sweep({l, r, r - down, l - down}, griderearthwork::VectorOf(prop, "JMDir"),
                                  viewbag::Polyline(prop, "ExtendDCPath"));
}

AcDbEntity* CModelViewGrider::CreateBrickMouldSolid(CCalEntity* owner)
{
    CComProp* prop = EarthworkBag(owner, false);
    if (!prop) return nullptr;
    CCalItem* item = nullptr;
    for (CCalItem* candidate : griderearthwork::Items(owner, griderearthwork::kBrickMouldItems))
        if (candidate->GetUnit() != "m2") {
            item = candidate;
            break;
        }
    if (!item) return nullptr;
    const bool endWalls = griderearthwork::HasRule(item, 2028);

    const AcGePoint3d s = sfbag::Point(prop, "startpoint");
    const AcGeVector3d dir = griderearthwork::VectorOf(prop, "JMDir");
    const double h = sfearth::MouldHeight(item, sfbag::Number(prop, "JMHeight"));
    const double t = griderearthwork::EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)");

    // The left wall stands outside the section's left bottom corner; the
    // right one is its copy outside the right corner.
    const AcGePoint3d l3 = sfbag::PlanPoint(prop, "JMLeftPoint", s.z);
    const AcGePoint3d r3 = sfbag::PlanPoint(prop, "JMRightPoint", s.z);
    const AcGeVector3d outLeft = (l3 - r3).normal(), outRight = (r3 - l3).normal();
    const AcGePoint3d o1 = l3 + outLeft * t;
    const AcGeVector3d n = griderearthwork::UpwardNormal(o1, l3, l3 + dir * 100.0);
    sfparts::UnitedParts walls;
    AcDbEntity* left = griderearthwork::Sweep({o1 + n * h, l3 + n * h, l3, o1}, dir, viewbag::Polyline(prop, "path"));
    if (!left) return nullptr;
    left->setColorIndex(0, true);
    walls.Add(left);
    AcDbEntity* right = CEntityFactory::Instance()->clone(left);
    if (right) viewbag::Move(right, (r3 - l3) + outRight * t);
    walls.Add(right);

    if (endWalls) {
        const AcGePoint3d o = l3 + outLeft * t, p2 = r3 + outRight * t;
        const AcGeVector3d d = dir.normal();
        const AcGePoint3dArray foot{o - d * t, p2 - d * t, p2, o};
        const AcGeVector3d n2 = griderearthwork::UpwardNormal(foot[0], foot[1], foot[2]);
        AcDbEntity* start =
            CEntityFactory::Instance()->extrude(foot, AcGeDoubleArray(foot.size(), 0.0), foot[0], n2, n2 * h, 1.0, 0.0);
        if (!start) return nullptr;
        AcDbEntity* end = CEntityFactory::Instance()->clone(start);
        if (sfbag::Integer(prop, "iNeedMoBanStart") == 1)
            walls.Add(start);
        else
            delete start;
        if (end && sfbag::Integer(prop, "iNeedMoBanEnd") == 1) {
            // Turned from the start direction to the end direction about the
            // start point, then carried to the end and past it by t.
            const AcGePoint3d e = sfbag::Point(prop, "endpoint");
            const AcGeVector3d endDir = griderearthwork::VectorOf(prop, "JMDirEnd");
            const AcGeVector3d axis = dir.crossProduct(endDir);
            if (!axis.isZeroLength()) end->transformBy(AcGeMatrix3d::rotation(dir.angleTo(endDir), axis.normal(), s));
            viewbag::Move(end, (e - s) + endDir.normal() * t);
            walls.Add(end);
        } else {
            delete end;
        }
    }
    return walls.Unite();
}

AcDbEntity* CModelViewGrider::CreateTampingSolid(CCalEntity* owner)
{
    CComProp* prop = EarthworkBag(owner, true);
    CCalItem* item = prop ? griderearthwork::FirstItem(owner, griderearthwork::kTampingItems) : nullptr;
    if (!item) return nullptr;
    AcDbPolyline* path = viewbag::Polyline(prop, "ExtendYTDHPath");
    if (!path) return nullptr;
    const griderearthwork::Dig dig = griderearthwork::DigOf(owner, item);
    const double z = sfbag::Point(prop, "ExtendYTDHStartpoint").z - dig.cushionDepth;
    const AcGePoint3d l = sfbag::PlanPoint(prop, "ExtendYTDHJMLeftPoint", z);
    const AcGePoint3d r = sfbag::PlanPoint(prop, "ExtendYTDHJMRightPoint", z);
    const AcGePoint3dArray segment{l + (l - r).normal() * dig.width, r + (r - l).normal() * dig.width};
    return CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath(segment, AcGeDoubleArray{0.0},
                                                                       griderearthwork::VectorOf(prop, "JMDir"), path);
}

// --- excavation and shoring ---

AcDbEntity* CModelViewGrider::CreateEarthworkPathSolid(CCalEntity* owner, const std::string& depth, double width,
                                                       double cushionDepth, double slope, int fromCushionBottom,
                                                       int cutTop)
{
    CComProp* prop = owner ? owner->GetPropW() : nullptr;
    const AcDbPolyline* path = viewbag::Polyline(prop, "path");
    if (!path || path->numVerts() < 2) return nullptr;
    const AcGeVector3d dir = griderearthwork::VectorOf(prop, "JMDir");
    AcGePoint3d p0, p1;
    path->getPointAt(0, p0);
    path->getPointAt(1, p1);
    AcGePoint3d l = sfbag::PlanPoint(prop, "JMLeftPoint", p0.z);
    AcGePoint3d r = sfbag::PlanPoint(prop, "JMRightPoint", p0.z);
    // Square to the path and to the section's width: up for a left point
    // lying to the left of the direction. Without it there is no section.
    const AcGeVector3d up = dir.crossProduct(l - r).normal();
    if (up.isZeroLength()) return nullptr;
    l -= up * cushionDepth;
    r -= up * cushionDepth;

    double floor = 0.0;
    if (!CProjectFloorOpr::GetFloorLDMBG(CCalEntitesManager::Instance()->GetCurCalFloorID(), floor)) return nullptr;

    const AcGeVector3d outLeft = (l - r).normal(), outRight = (r - l).normal();
    const AcGePoint3d a = l + outLeft * width, b = r + outRight * width;
    const bool fromBottom = fromCushionBottom != 0;
    AcGePoint3dArray section;
    if (fromBottom) {
        section = {a, b};
        p0 -= up * cushionDepth;
        p1 -= up * cushionDepth;
    } else if (cushionDepth > 0.0001) {
        section = {a + up * cushionDepth, a, b, b + up * cushionDepth};
    } else {
        section = {a, b};
    }

    const double zmin = std::min(p0.z, p1.z);
    double rise = 0.0;
    if (depth == sfbag::kToNaturalGround) {
        double natural = 0.0;
        if (!CProjectInfoOpr::GetProjectZRDPG(natural)) return nullptr;
        const double ground = natural - floor;
        rise = ground - zmin;
        CCalAlgMethodGirder rule;
        rule.SetWTFHeight(prop, ground, zmin, zmin + cushionDepth);
    } else {
        rise = viewbag::TextNumber(depth);
    }
    if (!(rise > 0.0001)) return nullptr;
    // The rise along `up`, lengthened so that a sloped path still reaches
    // the depth's height.
    const double plan = std::hypot(p1.x - p0.x, p1.y - p0.y);
    if (!(plan > 0.0)) return nullptr;
    const double k = std::fabs(rise) * p0.distanceTo(p1) / plan;
    if (!(k > 0.0001)) return nullptr;
    const double run = slope * k;
    const AcGeVector3d lift = up * (fromBottom ? k : cushionDepth + k);
    l += lift;
    r += lift;
    section.push_back(r + outRight * (run + width));
    section.push_back(l + outLeft * (run + width));

    AcDbEntity* solid =
        CEntityFactory::Instance()->extrudeAlongPath(section, AcGeDoubleArray(section.size(), 0.0), dir, path);
    if (!solid) return nullptr;
    if (cutTop != 0) {
        AcGePoint3d through = l;
        through.z = zmin + rise;
        viewbag::Slice(solid, through, AcGeVector3d(0, 0, -1));
    }
    return solid;
}

AcDbEntity* CModelViewGrider::CreateEarthworkShellSolid(CCalEntity* owner, const std::string& depth, double width,
                                                        double cushionDepth, double slope, double thickness, int cutTop)
{
    AcDbEntity* outer = CreateEarthworkPathSolid(owner, depth, width + thickness, cushionDepth, slope, 1, cutTop);
    if (!outer) return nullptr;
    AcDbEntity* inner = CreateEarthworkPathSolid(owner, depth, width, cushionDepth, slope, 1, cutTop);
    if (!inner) {
        delete outer;
        return nullptr;
    }
    CEntityFactory::Instance()->booleanOper(CEntityFactory::kSubtract, outer, inner, 0, CEntityFactory::kDefaultTol);
    return outer;
}

AcDbEntity* CModelViewGrider::CreateItemExcavation(CCalEntity* owner, bool sloped)
{
    CCalItem* item = griderearthwork::FirstItem(owner, griderearthwork::kExcavationItems);
    if (!item) return nullptr;
    const griderearthwork::Dig dig = griderearthwork::DigOf(owner, item);
    return griderearthwork::ByBlock(CreateEarthworkPathSolid(owner, dig.depth, dig.width, dig.cushionDepth,
                                                             sloped ? dig.slope : 0.0, 1, dig.pitTop));
}

AcDbEntity* CModelViewGrider::CreateExcavationSolid(CCalEntity* owner) { return CreateItemExcavation(owner, true); }

AcDbEntity* CModelViewGrider::CreateTrenchSolid(CCalEntity* owner) { return CreateItemExcavation(owner, false); }

AcDbEntity* CModelViewGrider::CreateGroundTrench(CCalEntity* owner, bool cushionWide)
{
    CCalAlgMethodGirder rule;
    double cushionWidth = 0.0, cushionDepth = 0.0;
    rule.GetDCWidthDepth(owner, cushionWidth, cushionDepth);
    return griderearthwork::ByBlock(CreateEarthworkPathSolid(
        owner, sfbag::kToNaturalGround, cushionWide ? cushionWidth : 0.0, cushionDepth, 0.0, 1, 0));
}

AcDbEntity* CModelViewGrider::CreateBeamTrenchSolid(CCalEntity* owner) { return CreateGroundTrench(owner, false); }

AcDbEntity* CModelViewGrider::CreateCushionTrenchSolid(CCalEntity* owner) { return CreateGroundTrench(owner, true); }

AcDbEntity* CModelViewGrider::CreateShoringShellSolid(CCalEntity* owner)
{
    CCalItem* item = griderearthwork::FirstItem(owner, griderearthwork::kShoringItems);
    if (!item) return nullptr;
    const griderearthwork::Dig dig = griderearthwork::DigOf(owner, item);
    const double thickness = sfbag::ItemNumber(item, "厚度(mm)");
    return griderearthwork::ByBlock(
        CreateEarthworkShellSolid(owner, dig.depth, dig.width, dig.cushionDepth, dig.slope, thickness, dig.pitTop));
}

int CModelViewGrider::GetExcavationRuleFlag(CCalItem* item) { return sfbag::DigsCushion(item); }

AcDbEntity* CModelViewGrider::GetFoundationBeamExcavationSolid(int flag, CCalEntity* owner)
{
    if (flag == 1) {
        const char* key = CEntityFactory::GetMode() == 1 ? "m_WTFSolidobjectID_DC" : "m_AmWTFSolidobjectID_DC";
        return m_companions.GetOrBuildKeepNull(key, [&] { return CreateBeamTrenchSolid(owner); });
    }
    return m_companions.GetOrBuildKeepNull("挖土方基础梁实体", [&] {
        sfparts::UnitedParts parts;
        parts.Add(CreateBeamTrenchSolid(owner));
        parts.Add(CreateCushionSolid(owner));
        return parts.Unite();
    });
}

AcDbEntity* CModelViewGrider::GetNormalWTFModelView(CCalEntity*, CCalItem* item, CCalEntity* owner)
{
    if (!owner) return nullptr;
    // The owner's body comes first: building it writes the path families.
    if (CModelView* view = owner->GetModelView()) view->GetSolidEntity();
    // Without an item, or one without rules, there is no rule to choose by:
    // say which item it is.
    if (!item) {
        SL_UIFunction::sendErrorMsg("CModelViewGrider::GetNormalWTFModelView::没有计算项目", 1000);
        return nullptr;
    }
    if (item->GetCalAlgRuleCount() == 0) {
        const std::string name = item->GetItemName();
        SL_UIFunction::sendErrorMsg(fmt::format("CModelViewGrider::GetNormalWTFModelView::计算项目没有计算规则,{}{}{}",
                                                item->GetCalItemID(), name.empty() ? "" : " ", name),
                                    1000);
        return nullptr;
    }
    int rule = 0;
    CCalAlgRule* first = nullptr;
    item->GetCalAlgRule(first, rule, 0);
    const int flag = GetExcavationRuleFlag(item);
    switch (rule) {
    case 1021:
    case 1041: return GetFoundationBeamExcavationSolid(flag, owner);
    case 1022:
    case 1042: return m_companions.GetOrBuildKeepNull("挖土方沟槽", [&] { return CreateTrenchSolid(owner); });
    case 1023:
    case 1040:
    case 1043: {
        const char* key = CEntityFactory::GetMode() == 1 && flag == 1 ? "m_WTFobjectID_DC" : "挖土方";
        return m_companions.GetOrBuildKeepNull(key, [&] { return CreateExcavationSolid(owner); });
    }
    case 1044: return m_companions.GetOrBuildKeepNull("挖土方垫层", [&] { return CreateCushionTrenchSolid(owner); });
    default:
        SL_UIFunction::sendErrorMsg(
            fmt::format("CModelViewGrider::GetNormalWTFModelView::没有找到指定的计算规则,{}", rule), 1000);
        return nullptr;
    }
}

AcDbEntity* CModelViewGrider::GetShoringSolid(CCalEntity*, CCalEntity* owner)
{
    if (!owner) return nullptr;
    return m_companions.GetOrBuildKeepNull("土方支护实体", [&] {
        sfparts::UnitedParts parts;
        AcDbEntity* first = CreateExcavationSolid(owner);
        if (!first) first = CreateBeamTrenchSolid(owner);
        parts.Add(first);
        parts.Add(CreateShoringShellSolid(owner));
        return parts.Unite();
    });
}
