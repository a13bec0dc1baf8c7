// The formwork and plaster faces of beams: face bodies swept along the path
// over the section edges that the component's edge attribute marks, the
// vertical faces under the plan line, and the parts of the faces that lie
// against parallel walls.
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AreaGeom/PolyDirc.h"
#include "CadGlue/PropVariant.h"
#include "CadGlue/QnFun.h"
#include "FloorPanel/SL_UIFunction.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeCircArc2d.h"
#include "Host/AcGeCircArc3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodGirder.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/CalPubFun.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/QnMfcFun.h"
#include "EdgeAttribute.h"
#include "EntityModeBag.h"
#include "ViewBagValues.h"

namespace sfgirderfaces {

// Below this bulge a path counts as straight.
constexpr double kStraight = 0.03;
// Edge ends closer than this make no face.
constexpr double kShortEdge = 0.03;
// Tolerance of the wall tests and subtractions.
constexpr double kFuzz = 0.01;
// The greatest angle between a wall and the beam that still counts as
// parallel: 5 degrees.
constexpr double kParallelAngle = 0.08726646259971647;
// Centres of a beam arc and a wall arc closer than this are one centre.
constexpr double kSameCentre = 2.0;
// The wall types whose bands 1099 removes, in the order they are gathered.
constexpr int kWallTypes[] = {308, 307, 309, 306, 303, 302, 305, 304};

// The items that pick their edges by plaster code.
bool IsPlasterItem(int itemId) { return sfbag::IsOneOf(itemId, {10103, 10203, 11103}); }

// The bulge of a polyline's first segment, 0 for a path without bulges.
double FirstBulge(const AcDbPolyline* path)
{
    double bulge = 0.0;
    if (path && path->numVerts() > 0) path->getBulgeAt(0, bulge);
    return bulge;
}

double Length(const AcDbPolyline* path)
{
    double length = 0.0;
    if (path) QnFun::geo::GetLenth(path, length);
    return length;
}

AcGePoint3d Flat(AcGePoint3d p)
{
    p.z = 0.0;
    return p;
}

// FD3 of a millimetre value in the unit ("m" or "m2").
std::string Shown(double value, const char* unit)
{
    return CalPubFun::FormatDouble(CCalAlg_Common::ConvertUnit(value, unit), 3);
}

// The first solid of an entity's model view, or null.
AcDbEntity* FirstViewSolid(CCalEntity* entity)
{
    CModelView* view = entity ? entity->GetModelView() : nullptr;
    if (!view) return nullptr;
    const std::vector<AcDbEntity*> solids = view->GetSolidEntity();
    return solids.empty() ? nullptr : solids.front();
}

// The sheet of the open edge [p, q] with its bulge swept along the path.
AcDbEntity* SweptEdge(const AcGePoint3d& p, const AcGePoint3d& q, double bulge, const AcGeVector3d& dir,
                      const AcDbCurve* path)
{
    return CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath({p, q}, {bulge}, dir, path);
}

void Release(std::vector<AcDbEntity*>& list)
{
    for (AcDbEntity*& e : list) {
        delete e;
        e = nullptr;
    }
    list.clear();
}

}  // namespace sfgirderfaces

int CCalAlgMethodGirder::SplitAttributeText(CCalItem* /*item*/, std::string text, std::vector<std::string>& flags,
                                            std::vector<std::string>& codes)
{
    std::vector<std::string> entries;
    if (QnMfc::Fun::SplitCString(text, "|", entries) <= 0) return 0;
    const bool withCodes = entries.front().find('$') != std::string::npos;
    flags.clear();
    codes.clear();
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        QnMfc::Fun::SplitCString(entry, "$", parts);
        if (parts.empty()) throw std::invalid_argument("empty edge entry in \"" + text + "\"");
        flags.push_back(parts[0]);
        if (!withCodes) continue;
        if (parts.size() < 2) throw std::invalid_argument("edge entry \"" + entry + "\" without a plaster code");
        codes.push_back(parts[1]);
    }
    return 1;
}

void CCalAlgMethodGirder::SectionEdge(const AcDbPolyline* section, const AcGeVector3d& winding, unsigned int index,
                                      AcGePoint3d& p, AcGePoint3d& q, double& bulge)
{
    const unsigned int n = section->numVerts();
    section->getPointAt(index, p);
    section->getPointAt((index + 1) % n, q);
    bulge = 0.0;
    section->getBulgeAt(index, bulge);
    if (winding.z >= 1.0) return;
    std::swap(p, q);
    bulge = -bulge;
}

AcDbEntity* CCalAlgMethodGirder::ShortenedFace(CComProp* prop, const AcDbPolyline* path, double length,
                                               const AcGeVector3d& dir, AcGePoint3d p, AcGePoint3d q, double bulge,
                                               const AcGePoint3d& start, const AcGePoint3d& end)
{
    using namespace sfgirderfaces;
    const double s = sfbag::Number(prop, "GL_StartGZ");
    const double t = sfbag::Number(prop, "GL_EndGZ");
    // Supports that take the whole path leave no face (a sub-path from A
    // back to B would run over it the wrong way).
    if (!(length - s - t > kShortEdge)) return nullptr;
    AcGePoint3d a, b;
    if (path->getPointAtDist(s, a) != Acad::eOk || path->getPointAtDist(length - t, b) != Acad::eOk) return nullptr;
    const double n = FirstBulge(path);
    if (std::fabs(n) < kStraight) {
        if (std::fabs(s) > 0.0001 && dir.length() > 0.0) {
            const AcGeVector3d by = dir.normal() * s;
            p += by;
            q += by;
        }
        std::unique_ptr<AcDbPolyline> sub(
            CCalAlg_Common::CreateSubSegmentPolyline(path, a, b, AcGeVector3d(0, 0, 1)));
        if (!sub) return nullptr;
        return SweptEdge(p, q, bulge, dir, sub.get());
    }

    // Arc path: sweep along the whole arc and cut it at A and B by the planes
    // across the arc there.
    AcGePoint3d middle;
    if (path->getPointAtDist(length / 2, middle) != Acad::eOk) return nullptr;
    const AcGePoint3d centre = AcGeCircArc3d(start, middle, end).center();
    const AcGeVector3d z = (start - middle).crossProduct(end - middle);
    AcGeVector3d n1 = z.crossProduct(centre - a);
    AcGeVector3d n2 = (centre - b).crossProduct(z);
    if (z.angleTo(AcGeVector3d::kZAxis) < 0.0001 && n > kStraight) {
        n1 = -n1;
        n2 = -n2;
    }
    AcDbEntity* face = SweptEdge(p, q, bulge, dir, path);
    AcDbEntity* rest = nullptr;
    if (face) CEntityFactory::Instance()->getSlice(a, n1, face, 0, rest);
    if (face) CEntityFactory::Instance()->getSlice(b, n2, face, 0, rest);
    return face;
}

int CCalAlgMethodGirder::CalMoBanFaces(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& faces)
{
    using namespace sfgirderfaces;
    if (!entity || !item) return 0;
    CComProp* prop = entity->GetPropW();
    const int type = entity->GetComType();
    const bool drawn = type == 106;
    double elevation = 0.0;
    if (!GetFloorElevation(entity, elevation)) return 0;

    std::string text;
    if (!sfedge::ReadEdgeText(entity->GetComID(), text)) return 0;
    std::vector<std::string> flags, codes;
    if (!SplitAttributeText(item, text, flags, codes)) return 0;

    std::string plaster = "1";
    if (const CPropVariant* value = sfbag::ItemValue(item, "粉刷做法")) plaster = value->GetAsString();

    // A missing section counts as one without vertices.
    const AcDbPolyline* section = viewbag::Polyline(prop, "JMPath");
    AcGeVector3d winding(0, 0, 1), found;
    if (QnPoly::GetPolyDirc(section, found)) winding = found;
    const unsigned int n = section ? section->numVerts() : 0;
    if (n != flags.size()) {
        SL_UIFunction::sendErrorMsg(fmt::format("截面PolyLine与数据库不同步{},{}", n, flags.size()), 1000);
        return 0;
    }

    AcGePoint3d start, end;
    if (!viewbag::Point(prop, drawn ? "startpoint" : "ExtendsolidStartpoint", start)) {
        SL_UIFunction::sendErrorMsg("起点数据获取出错!", 1000);
        return 0;
    }
    if (!viewbag::Point(prop, drawn ? "endpoint" : "ExtendSolidEndpoint", end)) {
        SL_UIFunction::sendErrorMsg("终点数据获取出错!", 1000);
        return 0;
    }
    const AcDbPolyline* path = viewbag::Polyline(prop, drawn ? "path" : "ExtendSolidPath");
    if (!path || path->numVerts() < 2) {
        SL_UIFunction::sendErrorMsg("绘制路径获取出错!", 1000);
        return 0;
    }
    AcGeVector3d dir;
    if (!viewbag::Vector(prop, "JMDir", dir)) {
        SL_UIFunction::sendErrorMsg("截面绘制路径获取出错!", 1000);
        return 0;
    }

    const double L = Length(path);
    const double b0 = FirstBulge(path);
    const bool foundation = IsFoundationBeam(type);
    const bool byCode = IsPlasterItem(item->GetCalItemID());
    double perimeter = 0.0, bearing = 0.0;

    std::vector<AcDbEntity*> list;
    list.reserve(n);
    try {
        for (unsigned int i = 0; i < n; ++i) {
            bool counts = false;
            if (byCode)
                counts = i < codes.size() && codes[i] != "\x05" && codes[i] == plaster;
            else
                counts = flags[i] != "1" && flags[i] != "0" && !(flags[i] == "2" && rule == 1018 && foundation);
            AcGePoint3d p, q;
            double bulge = 0.0;
            if (counts) SectionEdge(section, winding, i, p, q, bulge);
            // Every edge keeps its slot, so that entry i stays edge i.
            if (!counts || p.distanceTo(q) < kShortEdge) {
                list.push_back(nullptr);
                continue;
            }
            const double e = CCalAlg_Common::GetSegmentLength(p, q, bulge);
            perimeter += e;
            AcDbEntity* face = nullptr;
            if (drawn && flags[i] == "2") {
                face = ShortenedFace(prop, path, L, dir, p, q, bulge, start, end);
                // What the face leaves out of the edge's whole length; an edge
                // without a face is left out whole, so the formula still
                // gives the faces' area.
                double v = 0.0, a = 0.0;
                if (face) CEntityFactory::Instance()->getMassProp(face, v, a);
                bearing += e * L - a / 2;
            } else {
                face = SweptEdge(p, q, bulge, dir, path);
            }
            if (face) face->setColorIndex(1, true);
            list.push_back(face);
        }

        if (!CreateExtendSolid(entity, list)) {
            Release(list);
            return 0;
        }
        if (rule == 1099) CutMoBanByParallelWalls(entity, list);
    } catch (...) {
        Release(list);
        throw;
    }

    double volume = 0.0, area = 0.0;
    MeasureSolids(list, volume, area);
    m_dVolume = volume;
    m_dArea = area;
    faces.insert(faces.end(), list.begin(), list.end());

    if (std::fabs(b0) < kStraight) {
        double shown = L;
        if (!drawn && perimeter > 0.0) {
            // Faces trimmed at the ends: their mean length.
            const double mean = area / 2 / perimeter;
            if (L - mean > 1) shown = mean;
        }
        m_strFormula = Shown(perimeter, "m") + "*" + Shown(shown, "m");
        if (bearing > 0.03) m_strFormula += "-" + Shown(bearing, "m2");
    }
    return 1;
}

int CCalAlgMethodGirder::CalVerticalFace(CCalEntity* entity, CCalItem* /*item*/, int rule, AcDbEntity*& face)
{
    using namespace sfgirderfaces;
    CComProp* prop = entity ? entity->GetPropW() : nullptr;
    AcGePoint3d s, e;
    if (!viewbag::Point(prop, "ExtendsolidStartpoint", s) || !viewbag::Point(prop, "ExtendSolidEndpoint", e))
        return 0;
    double H = sfbag::Number(prop, "MostHighBG");
    if (rule == 1015) H -= sfbag::Number(prop, "JMHeight");

    const AcDbPolyline* path = viewbag::Polyline(prop, "ExtendSolidPath");
    double bulge = 0.0;
    if (path && path->hasBulges() && path->normal().isEqualTo(AcGeVector3d::kZAxis)) bulge = FirstBulge(path);
    if (H <= 0.03) return 0;

    AcDbEntity* made =
        CEntityFactory::Instance()->CreateFaceBody_extrude({Flat(s), Flat(e)}, {bulge}, AcGeVector3d(0, 0, 1), H);
    if (!made) return 0;
    made->setColorIndex(1, true);
    CEntityFactory::Instance()->getMassProp(made, m_dVolume, m_dArea);
    face = made;
    m_strFormula = "(" + Shown(H, "m") + "*" + Shown(m_dArea / 2 / H, "m") + ")";
    return 1;
}

int CCalAlgMethodGirder::CutMoBanByParallelWalls(CCalEntity* entity, std::vector<AcDbEntity*>& faces)
{
    using namespace sfgirderfaces;
    std::vector<CCalEntity*> walls;
    CCalEntitesManager* store = CCalEntitesManager::Instance();
    for (int wallType : kWallTypes) {
        std::unique_ptr<std::vector<CCalEntity*>> found(store->GetCalEntitys(entity, wallType));
        if (found) walls.insert(walls.end(), found->begin(), found->end());
    }
    const AcDbEntity* beam = FirstViewSolid(entity);
    if (!beam) return 0;
    for (CCalEntity* wall : walls) {
        const AcDbEntity* wallSolid = FirstViewSolid(wall);
        if (!wallSolid || !CEntityFactory::Instance()->checkInterference(beam, wallSolid, kFuzz)) continue;
        AcDbEntity* band = nullptr;
        if (!CreateWallBand(entity, wall, band)) continue;
        for (AcDbEntity*& face : faces)
            if (face) CEntityFactory::Instance()->checkInterference_booleanOper(1, face, band, 1, kFuzz);
        delete band;
    }
    return 1;
}

int CCalAlgMethodGirder::CreateWallBand(CCalEntity* beam, CCalEntity* wall, AcDbEntity*& band)
{
    using namespace sfgirderfaces;
    if (!beam || !wall) return 0;
    CComProp* prop = beam->GetPropW();
    CComProp* wallProp = wall->GetPropW();
    const double b = FirstBulge(viewbag::Polyline(prop, "path"));
    const AcGePoint3d S = Flat(sfbag::Point(prop, "startpoint")), E = Flat(sfbag::Point(prop, "endpoint"));
    const double T = sfbag::Number(prop, "MostHighBG");
    const double B0 = sfbag::Number(prop, "MostLowBG") - 100;
    const double w = sfbag::Number(prop, "JMWidth");

    const double wb = sfbag::Number(wallProp, "d_ZxBugle");
    const AcGePoint3d Ws = Flat(sfbag::Point(wallProp, "Pt_StartPtOfZx"));
    const AcGePoint3d We = Flat(sfbag::Point(wallProp, "Pt_EndPtOfZx"));
    const CPropVariant* width = sfbag::Value(wallProp, "Width");
    const double ww = width ? viewbag::TextNumber(width->GetAsString()) : 0.0;

    bool parallel = false;
    if (std::fabs(wb) < kStraight) {
        // A beam or wall without plan length has no direction to compare.
        if (!((E - S).length() > 0.0) || !((We - Ws).length() > 0.0)) return 0;
        const double a = (E - S).angleTo(We - Ws);
        parallel = !(CCalAlg_Common::CompareWithPrecision(a, kParallelAngle, 6) == 1 &&
                     CCalAlg_Common::CompareWithPrecision(M_PI - a, kParallelAngle, 6) == 1);
    } else if (b != 0.0) {
        // A straight beam has no centre to share with an arc wall.
        const AcGePoint2d beamCentre =
            AcGeCircArc2d(AcGePoint2d(S.x, S.y), AcGePoint2d(E.x, E.y), b, Adesk::kFalse).center();
        const AcGePoint2d wallCentre =
            AcGeCircArc2d(AcGePoint2d(Ws.x, Ws.y), AcGePoint2d(We.x, We.y), wb, Adesk::kFalse).center();
        parallel = beamCentre.distanceTo(wallCentre) <= kSameCentre;
    }
    if (!parallel) return 0;

    AcDbEntity* made = CCreate3DEntity::CreateWall(wb, Ws, We, T, T, (w + ww) * 1.2, T - B0);
    if (!made) return 0;
    viewbag::Move(made, AcGeVector3d(0, 0, B0));
    band = made;
    return 1;
}
