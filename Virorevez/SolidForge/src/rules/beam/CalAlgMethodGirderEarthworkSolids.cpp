// The earthwork solids of foundation beams: the cushion and its formwork,
// the excavation (split at the ground water), the shoring shell, the brick
// mould walls and the tamping face.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "CadGlue/QnFun.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewGrider.h"
#include "SolidMaker/EntityFactory.h"

#include "BoolFailure.h"
#include "EarthworkParts.h"
#include "EntityModeBag.h"
#include "GroundWaterSplit.h"
#include "RuleSolidGuards.h"
#include "ViewBagValues.h"

namespace girderearthsolids {

bool IsCushionItem(int id) { return sfbag::IsOneOf(id, {10403, 10703, 11303}); }

AcGeVector3d VectorOf(CComProp* prop, const std::string& key)
{
    AcGeVector3d v(0, 0, 0);
    viewbag::Vector(prop, key, v);
    return v;
}

double PathLength(const AcDbPolyline* path)
{
    double length = 0.0;
    if (path) QnFun::geo::GetLenth(path, length);
    return length;
}

// FD3 of a millimetre value in the unit.
std::string Fd3(double value, const char* unit)
{
    return CalPubFun::FormatDouble(CCalAlg_Common::ConvertUnit(value, unit), 3);
}

AcGePoint3d Away(const AcGePoint3d& p, const AcGePoint3d& from, double distance)
{
    AcGePoint3d out;
    CCreate3DEntity::ExcursionPoint(p, from, distance, out);
    return out;
}

// The open edge [a, b] swept along the path as a face body, coloured 1.
AcDbEntity* EdgeFace(const AcGePoint3d& a, const AcGePoint3d& b, const AcGeVector3d& dir, const AcDbPolyline* path)
{
    if (!path) return nullptr;
    AcDbEntity* face = CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath(AcGePoint3dArray{a, b},
                                                                                   AcGeDoubleArray{0.0}, dir, path);
    if (face) face->setColorIndex(1, true);
    return face;
}

// The section swept along the path with its reported volume and area.
AcDbEntity* SweepMeasured(const AcGePoint3dArray& points, const AcGeVector3d& dir, AcDbPolyline* path, double& volume,
                          double& area)
{
    volume = area = 0.0;
    if (!path) return nullptr;
    AcGePoint3dArray section(points);
    AcGeDoubleArray bulges(points.size(), 0.0);
    CreateEntityPubFun::CEntityinfo info;
    AcDbEntity* solid = CCreate3DEntity::CreateEntity_JM_Path(section, bulges, dir, path, info);
    if (solid) {
        volume = info.GetValue("Volume");
        area = info.GetValue("Area");
    }
    return solid;
}

// The excavation item's own parameters (not those of its id's other items).
struct DigAttrs {
    double workFace = 0.0, slope = 0.0;
    int pit = 1;
    std::string depth = sfbag::kToNaturalGround;
};

DigAttrs DigAttrsOf(CCalItem* item)
{
    DigAttrs d;
    d.workFace = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
    d.slope = sfbag::ItemNumber(item, "土方放坡系数");
    if (const CPropVariant* top = sfbag::ItemValue(item, "坑顶形式"); top && top->GetAsString() == "1") d.pit = 0;
    if (const CPropVariant* depth = sfbag::ItemValue(item, "挖土深度(mm)")) d.depth = depth->GetAsString();
    return d;
}

CModelViewGrider* ViewOf(CCalEntity* entity) { return dynamic_cast<CModelViewGrider*>(entity->GetModelView()); }

// The excavation the view sweeps along the beam's path (`width`, `thick`,
// `slope` and `opt` as the sweep takes them), split at the ground water;
// what is left goes to `solid` and its volume and area to the rule. 0 when
// there was no sweep or the split failed.
int DigAlongPath(CCalAlgMethodGirder& rule, CCalEntity* entity, CCalItem* item, const DigAttrs& d, double width,
                 double thick, double slope, int opt, AcDbEntity*& solid)
{
    CModelViewGrider* view = ViewOf(entity);
    sfguards::HeldBody dug(view ? view->CreateEarthworkPathSolid(entity, d.depth, width, thick, slope, opt, d.pit)
                                : nullptr);
    double volume = 0.0, area = 0.0;
    if (!dug.body || !rule.CutWTFByGroundWater(entity, item, dug.body)) return 0;
    if (dug.body) CEntityFactory::Instance()->getMassProp(dug.body, volume, area);
    rule.SetVolume(volume);
    rule.SetArea(area);
    solid = dug.Release();
    return 1;
}

}  // namespace girderearthsolids

int CCalAlgMethodGirder::CalDCSolid(CCalEntity* entity, CCalItem* item, int, AcDbEntity*& solid, int setValues)
{
    using namespace girderearthsolids;
    CComProp* prop = entity->GetPropW();
    AcDbPolyline* path = viewbag::Polyline(prop, "ExtendDCPath");
    AcGePoint3dArray c;
    if (!GetDCStartSection(entity, item, c)) return 0;
    double volume = 0.0, area = 0.0;
    AcDbEntity* made = SweepMeasured(c, VectorOf(prop, "JMDir"), path, volume, area);
    if (!made) return 0;
    made->setColorIndex(1, true);
    solid = made;
    if (setValues) {
        SetVolume(volume);
        SetArea(area);
    }
    const std::string length = Fd3(PathLength(path), "m");
    SetCalFormula(CalPubFun::FactorText(CCalAlg_Common::ConvertUnit(c[0].distanceTo(c[1]) * c[1].distanceTo(c[2]), "m2"),
                                        length) +
                  "*" + length);
    return 1;
}

int CCalAlgMethodGirder::CalDCMoBan(CCalEntity* entity, CCalItem* item, int, std::vector<AcDbEntity*>& list,
                                    int setValues)
{
    using namespace girderearthsolids;
    AcGePoint3dArray c;
    if (!GetDCStartSection(entity, item, c)) return 0;
    CComProp* prop = entity->GetPropW();
    const AcGeVector3d dir = VectorOf(prop, "JMDir");
    const AcDbPolyline* path = viewbag::Polyline(prop, "ExtendDCMoBanPath");
    sfguards::HeldBody left(EdgeFace(c[0], c[3], dir, path));
    if (!left.body) return 0;
    // Without the right face there is no formwork pair: nothing is handed over.
    AcDbEntity* right = EdgeFace(c[1], c[2], dir, path);
    if (!right) return 0;
    CEntityFactory* factory = CEntityFactory::Instance();
    double lv = 0.0, la = 0.0, rv = 0.0, ra = 0.0;
    factory->getMassProp(left.body, lv, la);
    factory->getMassProp(right, rv, ra);
    sfbool::OperOrThrow(CEntityFactory::kUnion, left.body, right);
    list.push_back(left.Release());
    if (setValues) {
        SetVolume(lv + rv);
        SetArea(la + ra);
    }
    SetCalFormula(Fd3(c[1].distanceTo(c[2]), "m") + "*2*" + Fd3(PathLength(path), "m"));
    return 1;
}

int CCalAlgMethodGirder::GetWTFOptionFlag(CCalEntity*, CCalItem* item) { return sfbag::DigsCushion(item); }

int CCalAlgMethodGirder::CutWTFByGroundWater(CCalEntity* entity, CCalItem* item, AcDbEntity*& solid)
{
    // The split is off: no level is needed, and every excavation stays whole.
    std::string mode = "0";
    CAccessProject_ProjectInfoTable().GetProjectInfo_ParmValue(CAccessProject_ProjectInfoTable::DXSWMode, mode);
    if (mode == "0") return 1;
    double floor = 0.0, ground = 0.0, water = 0.0;
    if (!CProjectFloorOpr::GetFloorLDMBG(CCalEntitesManager::Instance()->GetCurCalFloorID(), floor)) return 0;
    if (!CProjectInfoOpr::GetProjectZRDPG(ground) || !CProjectInfoOpr::GetProjectDXSW(water)) return 0;
    double width = 0.0, thick = 0.0;
    GetDCWidthDepth(entity, width, thick);
    const double bottom = sfbag::Point(entity->GetPropW(), "startpoint").z - thick;
    const bool wet = sfbag::ItemNumber(item, "土壤性质") != 0.0;
    sfwater::SplitAtWater(solid, wet, bottom, water * 1000.0 - floor, ground - floor);
    return 1;
}

int CCalAlgMethodGirder::CalWTF(CCalEntity* entity, CCalItem* item, int, AcDbEntity*& solid)
{
    using namespace girderearthsolids;
    double width = 0.0, thick = 0.0;
    GetDCWidthDepth(entity, width, thick);
    const DigAttrs d = DigAttrsOf(item);
    const int opt = GetWTFOptionFlag(entity, item);
    const double face = AddWorkFaceByMethod(entity, item, d.workFace, width);
    if (!DigAlongPath(*this, entity, item, d, face, thick, d.slope, opt, solid)) return 0;
    if (solid) solid->setColorIndex(1, true);
    return 1;
}

int CCalAlgMethodGirder::CalWTFByDCWidth(CCalEntity* entity, CCalItem* item, int, AcDbEntity*& solid)
{
    using namespace girderearthsolids;
    double width = 0.0, thick = 0.0;
    GetDCWidthDepth(entity, width, thick);
    return DigAlongPath(*this, entity, item, DigAttrsOf(item), width, thick, 0.0, 1, solid);
}

int CCalAlgMethodGirder::CalTFZH(CCalEntity* entity, CCalItem* item, int, std::vector<AcDbEntity*>& list)
{
    using namespace girderearthsolids;
    double width = 0.0, thick = 0.0;
    GetDCWidthDepth(entity, width, thick);
    const DigAttrs d = DigAttrsOf(item);
    const double shell = item->GetUnit() == "m3" ? sfbag::ItemNumber(item, "厚度(mm)") : 0.03;
    CModelViewGrider* view = ViewOf(entity);
    // The shoring always stands beyond the cushion's outward width.
    AcDbEntity* solid =
        view ? view->CreateEarthworkShellSolid(entity, d.depth, width + d.workFace, thick, d.slope, shell, d.pit)
             : nullptr;
    if (!solid) return 0;
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(solid, volume, area);
    SetVolume(volume);
    SetArea(area);
    list.push_back(solid);
    return 1;
}

int CCalAlgMethodGirder::CalZTM(CCalEntity* entity, CCalItem* item, int, std::vector<AcDbEntity*>& list,
                                int setValues)
{
    using namespace girderearthsolids;
    double elevation = 0.0;
    if (!GetFloorElevation(entity, elevation)) return 0;
    CComProp* prop = entity->GetPropW();
    const double z = sfbag::Point(prop, "startpoint").z;
    AcDbPolyline* path = viewbag::Polyline(prop, "path");
    if (!path || path->numVerts() < 2) return 0;
    const AcGeVector3d d = VectorOf(prop, "JMDir");
    const AcGeVector3d d2 = VectorOf(prop, "JMDirEnd");
    const double h = sfearth::MouldHeight(item, sfbag::Number(prop, "JMHeight"));
    const double v = item->GetUnit() == "m2" ? 0.03 : sfearth::EitherNumber(item, "砖胎膜厚度(mm)", "砖胎模厚度(mm)") - 0.03;

    // A point at the start carried to the end: turned from the start to the
    // end direction about the path's start, then moved to its end.
    AcGePoint3d p0, pn;
    double bulge = 0.0;
    path->getPointAt(0, p0);
    path->getPointAt(path->numVerts() - 1, pn);
    path->getBulgeAt(0, bulge);
    AcGeMatrix3d move, turn;
    CCalAlg_Common::GetRotationMatrix(p0, d, pn, d2, bulge, move, turn);
    auto carried = [&](AcGePoint3d p) {
        p.transformBy(turn);
        p.transformBy(move);
        return p;
    };

    const AcGePoint3d lc = sfbag::PlanPoint(prop, "JMLeftPoint", z);
    const AcGePoint3d rc = sfbag::PlanPoint(prop, "JMRightPoint", z);
    const AcGePoint3d lo = Away(lc, rc, v), ro = Away(rc, lc, v);
    AcGeVector3d n = (lo - lc).crossProduct(d);
    n = n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
    if (n.z < 0) n.negate();
    const AcGeVector3d up = n * h;

    auto plate = [&](const AcGePoint3dArray& section, const AcGePoint3d& from, double& volume, double& area) {
        std::unique_ptr<AcDbPolyline> along(CCalAlg_Common::CreateTwoPointPolyline(path, from, carried(from)));
        return SweepMeasured(section, d, along.get(), volume, area);
    };
    double lv = 0.0, la = 0.0, rv = 0.0, ra = 0.0;
    sfguards::HeldBody left(plate({lo + up, lc + up, lc, lo}, lo, lv, la));
    if (!left.body) return 0;
    AcDbEntity* right = plate({rc + up, ro + up, ro, rc}, rc, rv, ra);
    if (!right) return 0;
    sfbool::OperOrThrow(CEntityFactory::kUnion, left.body, right);
    list.push_back(left.Release());
    if (setValues) {
        SetVolume(lv + rv);
        SetArea(la + ra);
    }
    const double length = PathLength(path);
    if (v > 0.03)
        SetCalFormula("(" + Fd3(h, "m") + "*" + Fd3(v, "m") + ")*" + Fd3(length, "m") + "*2");
    else
        SetCalFormula(Fd3(h, "m") + "*" + Fd3(length, "m") + "*2");
    return 1;
}

int CCalAlgMethodGirder::CalYTDH(CCalEntity* entity, CCalItem* item, int, AcDbEntity*& face)
{
    using namespace girderearthsolids;
    double elevation = 0.0;
    if (!GetFloorElevation(entity, elevation)) return 0;
    CComProp* prop = entity->GetPropW();
    double width = 0.0, thick = 0.0;
    GetDCWidthDepth(entity, width, thick);
    const double z = sfbag::Point(prop, "ExtendYTDHStartpoint").z - thick;
    const AcGePoint3d lc = sfbag::PlanPoint(prop, "ExtendYTDHJMLeftPoint", z);
    const AcGePoint3d rc = sfbag::PlanPoint(prop, "ExtendYTDHJMRightPoint", z);
    const AcDbPolyline* path = viewbag::Polyline(prop, "ExtendYTDHPath");
    const double workFace = sfbag::ItemNumber(item, "土方工作面宽度(mm)");
    const double x = AddWorkFaceByMethod(entity, item, workFace, width);
    AcDbEntity* made = EdgeFace(Away(lc, rc, x), Away(rc, lc, x), VectorOf(prop, "JMDir"), path);
    if (!made) return 0;
    face = made;
    double volume = 0.0, area = 0.0;
    CEntityFactory::Instance()->getMassProp(made, volume, area);
    SetVolume(volume);
    SetArea(area);
    SetCalFormula("(" + Fd3(lc.distanceTo(rc), "m") + "+(" + Fd3(width, "m") + "+" + Fd3(workFace, "m") + ")*2)*" +
                  Fd3(PathLength(path), "m"));
    return 1;
}
