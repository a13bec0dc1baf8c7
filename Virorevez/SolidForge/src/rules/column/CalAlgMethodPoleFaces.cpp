// The formwork and plaster faces of columns: one face per section edge,
// the faces of the edges a plaster code selects, the faces of columns set
// into walls, and the face operations for free ends and openings.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/Qn3DOpr.h"
#include "CmdCore/AreaOprFast.h"
#include "Host/AcDbCurve.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodPole.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidMaker/EntityFactory.h"
#include "ToolChest/Parms.h"
#include "ToolChest/QnCommon.h"
#include "DeductSteps.h"
#include "PoleBuild.h"

namespace sfpolefaces {

// The thickness handed to the wall builders: below their face threshold, so
// they give a face body.
constexpr double kFace = 0.03;
constexpr double kTol = CEntityFactory::kDefaultTol;
// The tolerance of the openings' reduction.
constexpr double kFineTol = 0.0001;
// The neighbours a wall-set column is measured against, in search order.
constexpr int kWallSetTypes[] = {304, 305, 502};

double BulgeAt(const AcGeDoubleArray& bulges, std::size_t i)
{
    return i < bulges.size() ? bulges[i] : 0.0;
}

bool IsSixPointKind(const std::string& kind)
{
    return kind == "20104" || kind == "20404";
}

// The face over one edge, from the edge's elevation over `height`, upright
// or along the column's axis.
AcDbEntity* Band(double bulge, const AcGePoint3d& start, const AcGePoint3d& end, double height,
                 const polebuild::Axis& axis)
{
    if (axis.lean) return CCreate3DEntity::CreateXQiang(bulge, start, end, height, height, kFace, axis.dir);
    return CCreate3DEntity::CreateWall(bulge, start, end, height, height, kFace, height);
}

// Moves a face built from z 0 so that it rises by `bottom`.
void Place(AcDbEntity* e, double bottom, const polebuild::Axis& axis)
{
    if (CCalAlg_Common::CompareWithPrecision(bottom, 0.0, 6) != 0) polebuild::Move(e, axis.Rise(bottom));
}

void Add(const AcDbEntity* e, double& volume, double& area)
{
    double v = 0.0, a = 0.0;
    CEntityFactory::Instance()->getMassProp(e, v, a);
    volume += v;
    area += a;
}

void SetTotals(CreateEntityPubFun::CEntityinfo& totals, double volume, double area)
{
    totals.SetValue("Volume", volume);
    totals.SetValue("Area", area);
}

// Places a plaster face, adds its measures to the totals and appends it.
void TakeFace(AcDbEntity* face, double bottom, const polebuild::Axis& axis, std::vector<AcDbEntity*>& faces,
              CreateEntityPubFun::CEntityinfo& totals)
{
    Place(face, bottom, axis);
    double volume = totals.GetValue("Volume"), area = totals.GetValue("Area");
    Add(face, volume, area);
    SetTotals(totals, volume, area);
    faces.push_back(face);
}

// Empty slots up to `count`, for the edges before the next face.
void SlotUpTo(std::vector<AcDbEntity*>& faces, std::size_t count)
{
    if (faces.size() < count) faces.resize(count, nullptr);
}

// Whether edge i carries the plaster code and is long enough to be faced.
bool Plastered(const std::vector<int>& codes, int plasterCode, const AcGePoint3dArray& points, std::size_t i)
{
    return codes.at(i) == plasterCode && points[i].distanceTo(points[(i + 1) % points.size()]) >= 0.001;
}

// The side faces of the closed outline over `height`, upright or along the
// column's axis.
AcDbEntity* SideFaces(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double height,
                      const polebuild::Axis& axis)
{
    if (axis.lean)
        return CCreate3DEntity::CreateFaceBody_By_Section(points, bulges, AcGeVector3d::kZAxis, axis.Rise(height));
    return CCreate3DEntity::CreateFaceBody_By_Section(points, bulges, AcGeVector3d::kZAxis, height);
}

AcDbEntity* SideFaces(const AcDbPolyline* outline, double height, const polebuild::Axis& axis)
{
    if (axis.lean) return CCreate3DEntity::CreateFaceBody_By_Section(outline, AcGeVector3d::kZAxis, axis.Rise(height));
    return CCreate3DEntity::CreateFaceBody_By_Section(outline, AcGeVector3d::kZAxis, height);
}

// The walls and foundations around a wall-set column: their model-view
// solids united into one body (copies; null when none) and their plan
// outlines (the neighbours' own).
AcDbEntity* NeighbourBody(CCalEntity* entity, std::vector<const AcDbPolyline*>& outlines)
{
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* body = nullptr;
    for (int type : kWallSetTypes) {
        std::vector<CCalEntity*> list;
        CCalEntitesManager::Instance()->GetCalEntitys(entity, type, list);
        for (CCalEntity* neighbour : list) {
            if (CModelView* view = neighbour->GetModelView())
                for (AcDbEntity* solid : view->GetSolidEntity()) {
                    if (!solid) continue;
                    AcDbEntity* copy = factory->clone(solid);
                    factory->booleanOper(CEntityFactory::kUnion, body, copy, 0, kTol);
                }
            if (type == 502) {
                outlines.push_back(neighbour->GetBoundPoly());
            } else {
                CPropVariant* poly = nullptr;
                CComProp* bag = neighbour->GetPropW();
                if (bag && bag->GetPropW("Poly", poly) && poly && poly->GetAsPolyline())
                    outlines.push_back(poly->GetAsPolyline());
            }
        }
    }
    return body;
}

// The zone where the neighbours overlap the test outline, as the side faces
// of its areas over `height`, placed; null when they do not overlap.
AcDbEntity* OverlapZone(const std::vector<const AcDbPolyline*>& outlines, const AcDbPolyline* test, double bottom,
                        double height, const polebuild::Axis& axis)
{
    CAreaOprFast opr;
    std::vector<CGeArea> common;
    for (const AcDbPolyline* outline : outlines) opr.IntersectArea(outline, test, common);
    std::vector<CGeBorder> borders;
    for (const CGeArea& piece : common) borders.insert(borders.end(), piece.Get().begin(), piece.Get().end());
    std::vector<CGeArea> zones;
    if (!borders.empty()) opr.AnalyseAreas_Large(borders, zones);
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* zone = nullptr;
    for (const CGeArea& area : zones) {
        AcDbPolyline poly;
        if (!area.GetPoly(&poly)) continue;
        AcDbEntity* faces = SideFaces(&poly, height, axis);
        if (faces) factory->booleanOper(CEntityFactory::kUnion, zone, faces, 0, kTol);
    }
    if (zone) Place(zone, bottom, axis);
    return zone;
}

// The end face from one point to the other.
AcDbEntity* EndBand(const AcGePoint3d& from, const AcGePoint3d& to, double height)
{
    return CCreate3DEntity::CreateWall(0.0, from, to, height, height, kFace, height);
}

}  // namespace sfpolefaces

int CCalAlgMethodPole::ReadEdgeCodes(int comId, std::vector<int>& codes)
{
    codes.clear();
    std::string text;
    if (!CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType,
                                               CComParmsSet_ParmName::JMBian, text))
        return 0;
    std::vector<std::string> parts;
    if (!qncommon::SplitRegularFormat(text, "|", parts)) return 0;
    for (const std::string& part : parts) codes.push_back(std::atoi(part.c_str()));
    return 1;
}

int CCalAlgMethodPole::GetSideFaces(CCalEntity* entity, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                    double /*top*/, double bottom, double height, std::vector<AcDbEntity*>& faces,
                                    CreateEntityPubFun::CEntityinfo& totals, const std::string& kind)
{
    using namespace sfpolefaces;
    polebuild::Axis axis;
    if (!polebuild::ReadAxis(entity, axis)) return 0;
    const bool sixPoint = IsSixPointKind(kind);
    const std::size_t n = points.size();
    double volume = 0.0, area = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (sixPoint && (i == 2 || i == 5)) {
            faces.push_back(nullptr);  // the edge keeps its slot
            continue;
        }
        AcDbEntity* band = Band(BulgeAt(bulges, i), points[i], points[(i + 1) % n], height, axis);
        if (!band) return 0;
        Place(band, bottom, axis);
        Add(band, volume, area);
        faces.push_back(band);
    }
    SetTotals(totals, volume, area);
    return 1;
}

int CCalAlgMethodPole::GetPlasterEdges(int comId, int plasterCode, const AcGePoint3dArray& points,
                                       const AcGeDoubleArray& bulges,
                                       std::vector<CreateEntityPubFun::CSectioninfo>& edges,
                                       const std::string& /*kind*/)
{
    edges.clear();
    std::vector<int> codes;
    if (!ReadEdgeCodes(comId, codes)) return 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!sfpolefaces::Plastered(codes, plasterCode, points, i)) continue;
        CreateEntityPubFun::CSectioninfo edge;
        edge.m_ptArr = {points[i], points[(i + 1) % n]};
        edge.m_bulgeArr = {sfpolefaces::BulgeAt(bulges, i)};
        edges.push_back(edge);
    }
    return 1;
}

int CCalAlgMethodPole::GetPlasterFaces(CCalEntity* entity, int comId, const AcGePoint3dArray& points,
                                       const AcGeDoubleArray& bulges, int plasterCode, double /*top*/, double bottom,
                                       double height, std::vector<AcDbEntity*>& faces,
                                       CreateEntityPubFun::CEntityinfo& totals, const std::string& kind)
{
    using namespace sfpolefaces;
    polebuild::Axis axis;
    if (!polebuild::ReadAxis(entity, axis)) return 0;
    // One slot per section edge from `first` on, empty for an edge without
    // plaster: the deductions after the faces pair slot i with edge i.
    const std::size_t first = faces.size();
    if (IsSixPointKind(kind)) {
        std::vector<int> codes;
        if (!ReadEdgeCodes(comId, codes)) return 0;
        // Codes 0 to 3 belong to the edges 0, 1, 3 and 4; 2 and 5 are never
        // faced.
        constexpr std::size_t kEdges[] = {0, 1, 3, 4};
        for (std::size_t c = 0; c < 4; ++c) {
            if (codes.at(c) != plasterCode) continue;
            const std::size_t i = kEdges[c];
            const AcGePoint3dArray edge = {points.at(i), points.at(i + 1)};
            AcDbEntity* face = CEntityFactory::Instance()->CreateFaceBody_extrude(
                edge, AcGeDoubleArray{BulgeAt(bulges, i)}, AcGeVector3d::kZAxis, axis.Rise(height));
            if (!face) return 0;
            SlotUpTo(faces, first + i);
            TakeFace(face, bottom, axis, faces, totals);
        }
        SlotUpTo(faces, first + points.size());
        return 1;
    }
    std::vector<int> codes;
    if (!ReadEdgeCodes(comId, codes)) return 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!Plastered(codes, plasterCode, points, i)) {
            faces.push_back(nullptr);  // the edge keeps its slot
            continue;
        }
        AcDbEntity* band = Band(BulgeAt(bulges, i), points[i], points[(i + 1) % n], height, axis);
        if (!band) return 0;
        TakeFace(band, bottom, axis, faces, totals);
    }
    return 1;
}

int CCalAlgMethodPole::GetWallColumnFaces(CCalEntity* entity, int comId, const AcGePoint3dArray& points,
                                          const AcGeDoubleArray& bulges, double /*top*/, double bottom,
                                          double height, std::vector<AcDbEntity*>& faces,
                                          CreateEntityPubFun::CEntityinfo& totals, int toothing)
{
    using namespace sfpolefaces;
    polebuild::Axis axis;
    if (!polebuild::ReadAxis(entity, axis)) return 0;
    CEntityFactory* factory = CEntityFactory::Instance();

    // The test outline: the section widened by the toothing width on every
    // side (without the corner squares), else the section itself.
    double width = 0.0;
    if (toothing) {
        CParms parms;
        CreateEntityPubFun::GetGraphInfo(comId, parms);
        width = std::atof(parms.GetValue("B1").c_str());
    }
    AcGePoint3dArray testPoints = points;
    if (qncommon::CompareDbl(width, 0.0) == 1 && points.size() >= 4)
        testPoints = polebuild::ShoulderOutline(points, width);
    const AcGeDoubleArray testBulges =
        testPoints.size() == points.size() ? bulges : AcGeDoubleArray(testPoints.size(), 0.0);
    std::unique_ptr<AcDbPolyline> test(
        CQn3DOpr::Instance()->CreatePolyline(testPoints, testBulges, AcGeVector3d::kZAxis, 1));

    std::vector<const AcDbPolyline*> outlines;
    AcDbEntity* neighbours = NeighbourBody(entity, outlines);

    AcDbEntity* columnFaces = SideFaces(points, bulges, height, axis);
    if (!columnFaces) {
        delete neighbours;
        return 0;
    }
    Place(columnFaces, bottom, axis);

    if (neighbours) {
        // The column faces lose what the neighbours bury and keep what lies
        // on a neighbour's surface.
        AcDbEntity* onSurface = factory->clone(neighbours);
        if (onSurface && !factory->GetEntity_AllFaces(onSurface)) {
            delete onSurface;
            onSurface = nullptr;
        }
        if (onSurface) factory->booleanOper(CEntityFactory::kIntersect, onSurface, columnFaces, 1, kTol);
        factory->booleanOper(CEntityFactory::kSubtract, columnFaces, neighbours, 1, kTol);
        factory->booleanOper(CEntityFactory::kUnion, columnFaces, onSurface, 0, kTol);

        // The neighbours' faces that bound their overlap with the test
        // outline stay.
        AcDbEntity* zone = test ? OverlapZone(outlines, test.get(), bottom, height, axis) : nullptr;
        if (zone) {
            factory->GetEntity_AllFaces(neighbours);
            factory->booleanOper(CEntityFactory::kIntersect, neighbours, zone, 0, kTol);
        } else {
            delete neighbours;
            neighbours = nullptr;
        }
    }

    AcDbEntity* result = columnFaces;
    if (neighbours) {
        AcDbEntity* body = polebuild::Extrude(points, bulges, axis.Rise(height));
        Place(body, bottom, axis);
        factory->booleanOper(CEntityFactory::kSubtract, neighbours, body, 0, kTol);
        factory->booleanOper(CEntityFactory::kUnion, neighbours, columnFaces, 0, kTol);
        result = neighbours;
    }
    if (result) {
        double volume = 0.0, area = 0.0;
        Add(result, volume, area);
        SetTotals(totals, volume, area);
        faces.push_back(result);
    }
    return 1;
}

AcDbEntity* CCalAlgMethodPole::CreateEndFaces(const AcGePoint3dArray& points, const AcDbCurve* curve,
                                              const AcDbPolyline* outline, double height, double length)
{
    using namespace sfpolefaces;
    if (points.empty() || !curve) return nullptr;
    AcGePoint3d start, end;
    curve->getStartPoint(start);
    curve->getEndPoint(end);
    if (points.size() == 1) {
        AcGeVector3d u = (end - start).normal() * length;
        CGeArea area;
        if (outline) area.ResignFrom(outline);
        if (!area.IsPtIn(start) && !area.IsPtOn(start, 1.0)) u = -u;
        return EndBand(points[0], points[0] + u, height);
    }
    const AcGeVector3d u = (points[1] - points[0]).normal() * length;
    auto isEnd = [&](const AcGePoint3d& p) { return p.isEqualTo(start) || p.isEqualTo(end); };
    AcDbEntity* first = isEnd(points[0]) ? nullptr : EndBand(points[0], points[0] - u, height);
    AcDbEntity* second = isEnd(points[1]) ? nullptr : EndBand(points[1], points[1] + u, height);
    if (!first) return second;
    if (second && !CEntityFactory::Instance()->booleanOper(CEntityFactory::kUnion, first, second, 0, kTol)) {
        delete first;
        sfdeductsteps::ThrowBoolFailed();
    }
    return first;
}

int CCalAlgMethodPole::KeepInsideNeighbours(CCalEntity* entity, AcDbEntity*& solid, const std::vector<int>& types)
{
    using namespace sfpolefaces;
    if (!solid) return 1;
    CEntityFactory* factory = CEntityFactory::Instance();
    // The part outside every neighbour, taken away at the end.
    AcDbEntity* outside = factory->clone(solid);
    for (int type : types) {
        std::vector<CCalEntity*> list;
        CCalEntitesManager::Instance()->GetCalEntitys(entity, type, list);
        for (CCalEntity* neighbour : list) {
            CModelView* view = neighbour->GetModelView();
            if (!view) continue;
            for (AcDbEntity* n : view->GetSolidEntity())
                if (n && outside) factory->checkInterference_booleanOper(CEntityFactory::kSubtract, outside, n, 1, kFineTol);
        }
    }
    if (!factory->booleanOper(CEntityFactory::kSubtract, solid, outside, 0, kFineTol)) {
        delete solid;
        solid = nullptr;
        sfdeductsteps::ThrowBoolFailed();
    }
    return 1;
}

int CCalAlgMethodPole::CalOpeningFaces(CCalEntity* entity, CCalItem* item, const AcGePoint3dArray& points,
                                       const AcGeDoubleArray& bulges, double top, double bottom)
{
    using namespace sfpolefaces;
    if (!item) return 0;
    AcDbEntity* faces = CCreate3DEntity::CreateFaceBody_By_Section(points, bulges, AcGeVector3d::kZAxis, top - bottom);
    if (!faces) return 1;
    polebuild::Move(faces, AcGeVector3d(0, 0, bottom));
    const std::vector<int> openings = {601, 602};
    KeepInsideNeighbours(entity, faces, openings);
    if (!faces) return 1;

    CEntityFactory* factory = CEntityFactory::Instance();
    factory->getMassProp(faces, m_dVolume, m_dArea);
    faces->setColorIndex(1, true);
    for (AcDbEntity*& slot : item->GetCalSolidSlots()) {
        if (!slot) continue;  // a solid an earlier rule emptied
        double v0 = 0.0, a0 = 0.0, v1 = 0.0, a1 = 0.0;
        factory->getMassProp(slot, v0, a0);
        std::vector<int> types = openings;
        CCalAlg_Common::ModelViewSubtract_Common(entity, slot, types);
        factory->getMassProp(slot, v1, a1);
        m_dVolume -= v0 - v1;
        m_dArea -= a0 - a1;
    }
    item->AddCalSolid(faces);
    return 1;
}
