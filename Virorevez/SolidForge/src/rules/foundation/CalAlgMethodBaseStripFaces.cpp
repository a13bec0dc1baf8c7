// Strip items measured as faces and layers of the section: the formwork of
// the flagged section edges, the cushion and its side faces, and the brick
// strip's layer below its top and its side faces.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodBase.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnCommon.h"

#include "EdgeAttribute.h"
#include "EntityModeBag.h"
#include "RuleErrorLine.h"
#include "SectionOutline.h"
#include "StripItemParts.h"

namespace stripfaces {

using namespace stripitems;

// The strip's end transform: the turn from the start to the end direction
// about the path's first vertex, then the move to its second vertex.
struct EndTransform {
    AcGeMatrix3d matrix;
    AcGePoint3d operator()(const AcGePoint3d& p) const { return matrix * p; }
};

// The turn is about the start vertex, so a section standing there pivots in place before it is
// carried to the end.
EndTransform EndOf(const AcGePoint3d& p0, const AcGeVector3d& startDir, const AcGePoint3d& p1,
                   const AcGeVector3d& endDir, double bulge)
{
    AcGeMatrix3d move, turn;
    CCalAlg_Common::GetRotationMatrix(p0, startDir, p1, endDir, bulge, move, turn);
    // The right-hand factor acts on a point first, so the order turn, then move must be kept.
    return {move * turn};
}

// The face of the section edge a-b swept from a to its image at the end,
// along an arc of the path's first bulge; null when it cannot be made.
AcDbEntity* EdgeFace(const AcDbPolyline* path, const EndTransform& end, const AcGePoint3d& a, const AcGePoint3d& b,
                     double bulge, const AcGeVector3d& dir)
{
    // The path runs through the edge's own point and not along the strip's axis, so on an arc an
    // edge beside the axis gets a radius of its own. It is needed only while the face is built and
    // is freed on return.
    std::unique_ptr<AcDbPolyline> sweep(CCalAlg_Common::CreateTwoPointPolyline(path, a, end(a)));
    if (!sweep) return nullptr;
    return CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath({a, b}, {bulge}, Unit(dir), sweep.get());
}

}  // namespace stripfaces

// Tells the user why the item has no quantity, marks the rule as not calculated and returns 0, so
// that a caller can return the call itself.
int CCalAlgMethodBase::StripKeysMissing(CCalEntity* entity, CCalItem* item, int ruleId, const std::string& note)
{
    SL_UIFunction::sendErrorMsg(sferrline::Text(entity, item, ruleId, note), 1000);
    MarkNoCalculation();
    return 0;
}

// Pairs the section's edges with the flags stored for the component, sweeps the edges flagged "3"
// to the strip's end and sums their masses. Nothing reaches the item until every such face exists.
int CCalAlgMethodBase::CalTTJ_MoBan(CCalEntity* entity, CCalItem* item)
{
    using namespace stripfaces;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const AcDbPolyline* path = Path(prop, "Pl_Path");
    if (!path) return StripKeysMissing(entity, item, RunningRule(), "条形基础缺少路径，未计算");
    const AcGePoint3d origin = sfbag::PlanPoint(prop, "Pt_StartPtOfZx", sfbag::Number(prop, "d_jdbg"));
    // The same sign as for the strip's body, so the outline is placed on the same side and the
    // faces lie on that body.
    const double sign = sfbag::Integer(prop, "n_nPxSet") != 0 ? -1.0 : 1.0;
    const AcGeVector3d dir = Vector(prop, "v_startDir");
    AcGePoint3d p0, p1;
    path->getPointAt(0, p0);
    path->getPointAt(1, p1);
    // Only the first two vertices and the first bulge count, so the path is taken as a single line
    // or arc.
    const EndTransform end = EndOf(p0, dir, p1, Vector(prop, "v_endDir"), FirstBulge(path));

    std::string text;
    if (!sfedge::ReadEdgeText(entity->GetComID(), text)) return 0;
    std::vector<std::string> flags;
    // One flag per edge, in the order of the section's points: "3|0|3|1" on a four-point section
    // gives faces on the first and third edges.
    CalPubFun::SplitString(text, flags, '|');
    AcGePoint3dArray points;
    std::vector<double> bulges;
    if (!sfsection::FirstSection(entity->GetComID(), points, bulges)) return 0;
    // The outline comes in section coordinates and must be moved to the strip's start before its
    // edges are swept, because the end transform turns about a point of the path.
    CCalAlg_Common::TransformPoints(points, origin, dir * sign, 0.0);
    // Flags are matched by index alone, so with unequal counts an edge could take another edge's
    // flag or read beyond the list.
    if (points.size() != flags.size()) {
        SL_UIFunction::sendErrorMsg(fmt::format("截面PolyLine与数据库不同步{},{}", points.size(), flags.size()), 1000);
        return 0;
    }

    // All flagged faces or none: a formwork short of a face it cannot sweep
    // is no result, and the run is told.
    std::vector<std::unique_ptr<AcDbEntity>> faces;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (flags[i] != "3") continue;
        const AcGePoint3d& a = points[i];
        // The last point joins back to the first, so the closing edge is covered too.
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        // An edge without length cannot give a face, and its failure would cancel the whole
        // formwork.
        if (a.distanceTo(b) <= 0.0001) continue;
        faces.emplace_back(EdgeFace(path, end, a, b, i < bulges.size() ? bulges[i] : 0.0, dir));
        // The faces made so far are still held by the list and are freed on this return.
        if (!faces.back()) return StripKeysMissing(entity, item, RunningRule(), "条形基础模板面无法生成，未计算");
    }
    // Runs only once all faces are built; release passes each one to the item, so the list no
    // longer deletes it. With no edge flagged the sums stay zero and the item still counts as
    // handled.
    double volume = 0.0, area = 0.0;
    for (std::unique_ptr<AcDbEntity>& face : faces) {
        AddMass(face.get(), volume, area);
        Colour(face.get());
        item->AddCalSolid(face.release());
    }
    SetVolume(volume);
    SetArea(area);
    const double length = Length(path);
    // A face's area counts both its sides, hence the halving. Two faces 0.5 m high on a 10 m path
    // record 20 m2, and 20 / 10 / 2 gives a developed height of 1 m.
    SetCalFormula(Num(Per(area, length) / 2.0, "m") + "*" + Num(length, "m"));
    return 1;
}

// Sweeps the cushion's start section along the path. Volume and area are those recorded by the
// builder during the sweep and are not measured again on the solid.
int CCalAlgMethodBase::CalTTJ_DC(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripfaces;
    CComProp* prop = entity->GetPropW();
    const bool own = ruleId == 1024;
    AcDbPolyline* path = Path(prop, own ? "Pl_Path" : "ExtendDCPath");
    if (!path) return StripKeysMissing(entity, item, ruleId, "条形基础缺少垫层路径，未计算");
    AcGePoint3dArray corners;
    // The section mode must follow the path chosen above: the strip's own points go with its own
    // path, the extended points with the extended path.
    if (!GetDCStartSection(entity, item, own ? 2 : 0, corners)) return 0;
    AcGeDoubleArray bulges(corners.size(), 0.0);
    CreateEntityPubFun::CEntityinfo info;
    AcDbEntity* solid = CCreate3DEntity::CreateEntity_JM_Path(corners, bulges, Vector(prop, "v_startDir"), path, info);
    if (!solid) return 0;
    Colour(solid);
    item->AddCalSolid(solid);
    const double volume = info.GetValue("Volume");
    SetVolume(volume);
    SetArea(info.GetValue("Area"));
    const double length = Length(path);
    // Volume over length is the mean section: 1.2 m3 on 10 m gives 0.12 m2.
    SetCalFormula(Num(Per(volume, length), "m2") + "*" + Num(length, "m"));
    return 1;
}

// Sweeps the two vertical sides of the cushion's start section; its top and bottom get no face.
int CCalAlgMethodBase::CalTTJ_DCMoBan(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripfaces;
    CComProp* prop = entity->GetPropW();
    AcDbPolyline* path = Path(prop, ruleId == 1024 ? "Pl_Path" : "ExtendDCMoBanPath");
    if (!path) return StripKeysMissing(entity, item, ruleId, "条形基础缺少垫层模板路径，未计算");
    AcGePoint3dArray r;
    if (!GetDCStartSection(entity, item, 1, r)) return 0;
    const AcGeVector3d dir = Vector(prop, "v_startDir");
    CEntityFactory* factory = CEntityFactory::Instance();
    // Corners 0 and 3 are the top and bottom of the left side, 1 and 2 those of the right, as
    // GetDCStartSection orders them.
    AcDbEntity* left = factory->CreateFaceBody_extrudeAlongPath({r[0], r[3]}, {0.0}, dir, path);
    if (!left) return 0;
    AcDbEntity* right = factory->CreateFaceBody_extrudeAlongPath({r[1], r[2]}, {0.0}, dir, path);
    double volume = 0.0, area = 0.0;
    // The masses are read while both faces are still held here, before HandPair passes them on.
    if (right) {
        AddMass(left, volume, area);
        AddMass(right, volume, area);
    }
    // Both faces or none: a formwork with one side is no result.
    if (!HandPair(item, left, right)) return 0;
    SetVolume(volume);
    SetArea(area);
    const double length = Length(path);
    // The height is the cushion's thickness in whole millimetres, so 100 mm on a 10 m path stands
    // for 0.1 times 2 sides times 10.
    SetCalFormula(Num(r[1].distanceTo(r[2]), "m") + "*2*" + Num(length, "m"));
    return 1;
}

// Builds the whole strip body and cuts away all but a slice 0.03 thick, whose underside lies 60
// below the top. The slice stands for a horizontal layer, so area is the quantity that its formula
// gives.
int CCalAlgMethodBase::CalTTJ_SliceLayer(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripfaces;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const bool own = ruleId == 1024;
    AcDbPolyline* path = Path(prop, own ? "Pl_Path" : "ExtendLiangSolidPath");
    if (!path) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径，未计算");
    const double bottom = sfbag::Number(prop, "d_jdbg");
    AcGePoint3d start = sfbag::Point(prop, own ? "Pt_StartPtOfZx" : "ExtendLiangSolidStartpoint");
    start.z = bottom;
    std::string heightText;
    CComponentsContainer::GetComAttribute(entity->GetComID(), CComParmsSet_ParmName::SL_ParmType,
                                          CComParmsSet_ParmName::Height, heightText);
    const double height = viewbag::TextNumber(heightText);
    // No layer 60 below the top of a strip that is not higher than that.
    if (height <= 60.0) return 1;
    AcDbEntity* slab = CCreate3DEntity::CreateEntity_JM(entity->GetComID(), start, path, Vector(prop, "v_startDir"));
    if (!slab) return 0;
    // With the bottom at -1500 and a height of 500 the top is at -1000, and the slice kept lies
    // between -1060 and -1059.97.
    const double z0 = bottom + height - 60.0;
    // The part on the side of the normal is kept, so the two cuts need opposite normals. A cut may
    // leave nothing and null the pointer, which is why it is tested before each further use.
    viewbag::Slice(slab, AcGePoint3d(start.x, start.y, z0), AcGeVector3d(0, 0, 1));
    if (slab) viewbag::Slice(slab, AcGePoint3d(start.x, start.y, z0 + 0.03), AcGeVector3d(0, 0, -1));
    double volume = 0.0, area = 0.0;
    if (slab) AddMass(slab, volume, area);
    // Written as "not greater than zero" so that a volume that is not a number is refused as well.
    if (!slab || !(volume > 0.0)) {
        delete slab;
        return 0;
    }
    Colour(slab);
    item->AddCalSolid(slab);
    SetVolume(volume);
    SetArea(area);
    const double lengthM = CCalAlg_Common::ConvertUnit(Length(path), "m");
    const std::string metres = CalPubFun::FormatDouble(lengthM, 3);
    // The area counts the slice's upper and lower side, so half of it per metre is the layer's
    // width: 600 mm on 10 m records about 12 m2 and gives 0.6.
    SetCalFormula(CalPubFun::FactorText(Per(CCalAlg_Common::ConvertUnit(area, "m2"), lengthM) / 2.0, metres) + "*" + metres);
    return 1;
}

// Sweeps the edges of the outline stored on the entity, each as a straight edge, leaving out the
// top, the bottom and, unless asked for, the horizontal steps.
int CCalAlgMethodBase::CalTTJ_SideFaces(CCalEntity* entity, CCalItem* item, int ruleId)
{
    using namespace stripfaces;
    double floor = 0.0;
    if (!GetFloorElevation(entity, floor)) return 0;
    CComProp* prop = entity->GetPropW();
    const AcDbPolyline* path = Path(prop, ruleId == 1024 ? "Pl_Path" : "ExtendLiangSolidPath");
    const CPropVariant* outline = sfbag::Value(prop, "PtArr_JMPoint");
    if (!path || !outline) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径或截面点，未计算");
    const AcGePoint3dArray points = outline->GetAsPoint3dArray();
    if (points.size() < 2) return StripKeysMissing(entity, item, ruleId, "条形基础缺少路径或截面点，未计算");
    const double bottom = sfbag::Number(prop, "d_jdbg");
    const AcGeVector3d dir = Vector(prop, "v_startDir");
    const CPropVariant* steps = sfbag::ItemValue(item, "是否含大放脚水平边");
    const bool withSteps = steps && steps->GetAsInteger() != 0;
    AcGePoint3d p0, p1;
    path->getPointAt(0, p0);
    path->getPointAt(1, p1);
    // Both vertices are set to the section's level, so the end transform carries the edges along
    // the plan without lifting them.
    p0.z = p1.z = bottom;
    const EndTransform end = EndOf(p0, dir, p1, Vector(prop, "v_endDir"), FirstBulge(path));
    // The extremes tell top and bottom from steps. In an outline with corners at 0, 300 and 500,
    // level edges at 0 and 500 are left out, one at 300 depends on the item's setting, and the
    // upright ones are swept.
    double zmax = points.front().z, zmin = points.front().z;
    for (const AcGePoint3d& p : points) {
        zmax = std::max(zmax, p.z);
        zmin = std::min(zmin, p.z);
    }
    // Levels are compared with a tolerance, so rounding in the stored points does not turn a flat
    // edge into a side face.
    const auto level = [](double z0, double z1) { return qncommon::CompareDbl(z0, z1) == 0; };
    std::vector<std::unique_ptr<AcDbEntity>> faces;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const AcGePoint3d& a = points[i];
        const AcGePoint3d& b = points[(i + 1) % points.size()];
        // Skips repeated points, such as a last point equal to the first, which would give an edge
        // without length.
        if (a.isEqualTo(b)) continue;
        // Top and bottom are never side faces; the steps between them only
        // when the item asks for them.
        if (level(a.z, b.z) && (level(a.z, zmax) || level(a.z, zmin) || !withSteps)) continue;
        // All faces or none: the item gets nothing when one cannot be made.
        faces.emplace_back(EdgeFace(path, end, a, b, 0.0, dir));
        if (!faces.back()) return 0;
    }
    double volume = 0.0, area = 0.0;
    for (std::unique_ptr<AcDbEntity>& face : faces) {
        Colour(face.get());
        AddMass(face.get(), volume, area);
        item->AddCalSolid(face.release());
    }
    SetVolume(volume);
    SetArea(area);
    const double lengthM = CCalAlg_Common::ConvertUnit(Length(path), "m");
    const std::string metres = CalPubFun::FormatDouble(lengthM, 3);
    // Halved because a face counts on both sides: two sides 0.5 m high on 10 m record 20 m2 and
    // give a factor of 1.
    SetCalFormula(CalPubFun::FactorText(Per(CCalAlg_Common::ConvertUnit(area, "m2"), lengthM) / 2.0, metres) + "*" + metres);
    return 1;
}
