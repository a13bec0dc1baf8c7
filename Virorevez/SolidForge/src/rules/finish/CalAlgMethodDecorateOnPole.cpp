// Wall, column and insulation finishes: the finish added on the sides of a
// column standing against the finish line, between the line's end cuts (on
// the corner bisector where another finish of the type meets it) and inside
// the band the finish and the column share.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AreaGeom/GeArea.h"
#include "AreaGeom/GeBorder.h"
#include "ConvKit/Timing.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "SolidForge/CalAlgMethodDecorate.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/Create3DEntity.h"
#include "SolidForge/ModelViewPole.h"
#include "ToolChest/QnCommon.h"

#include "MetopeSteps.h"

namespace sfonpole {

using namespace sfmetope;

constexpr double kJoinTol = 2.0;
constexpr double kChainGap = 3.0;
constexpr double kFarEdge = 2000.0;

// The band of the item on the finish: bottom "d_dDibg", top the higher of
// the finish's tops, a general item by its start elevation and height (the
// finish's and the insulation's labels both meaning the finish's own), a
// skirting or dado item "TJXHigh" or "QunHigh" above the bottom. An
// insulation layer has neither: its items numbered as skirting or dado take
// the start elevation and height they give. False for a general item
// without "起算标高(mm)".
bool ItemBand(CCalItem* item, int comType, CComProp* props, double& bottom, double& top)
{
    bottom = sfbag::Number(props, "d_dDibg");
    top = std::max(sfbag::Number(props, "d_dStartDingbg"), sfbag::Number(props, "d_dEndDingbg"));
    const ItemKind kind = KindOf(item->GetCalItemID());
    const bool insulation = comType == 712 && (kind == ItemKind::Skirting || kind == ItemKind::Dado);
    if (kind == ItemKind::General || insulation) {
        std::string from, height;
        if (!ItemText(item, "起算标高(mm)", from)) return insulation;
        if (!IsOwnBottomLabel(from)) bottom = viewbag::TextNumber(from);
        if (ItemText(item, "计算高度(mm)", height) && height != "装饰高度" && height != "保温层高度")
            top = bottom + viewbag::TextNumber(height);
    } else if (kind == ItemKind::Skirting) {
        top = bottom + TextValue(props, "TJXHigh", 0.0);
    } else if (kind == ItemKind::Dado) {
        top = bottom + TextValue(props, "QunHigh", 0.0);
    }
    return true;
}

// Where the column's side face runs: from the higher of the band's and the
// column's bottoms to the lower of their tops (an exterior finish or an
// insulation layer on floor 1 takes the column down to the outdoor ground).
// False when the column has no "d_dDibg" or the two do not overlap.
bool FaceSpan(CCalEntity* column, int comType, double top, double bottom, double& low, double& high)
{
    CComProp* bag = column->GetPropW();
    double columnBottom = 0.0;
    if (!viewbag::Real(bag, "d_dDibg", columnBottom)) return false;
    const double columnTop = sfbag::Number(bag, "d_dDingbg");
    if ((comType == 705 || comType == 712) && column->GetFloorID() == 1) columnBottom = sfbag::OutdoorGround();
    if (qncommon::CompareDbl(columnTop, bottom) != 1 || qncommon::CompareDbl(top, columnBottom) != 1) return false;
    high = std::min(columnTop, top);
    low = std::max(bottom, columnBottom);
    return high > low;
}

bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y)) <= kJoinTol;
}

// The finishes of the type at the column that meet the finish line: a
// crossing at one point, or an end on one of the line's ends (not those
// running along it).
std::vector<CCalEntity*> Adjacent(CCalEntity* entity, CCalEntity* column, int comType, const CGeBorder& w)
{
    std::vector<CCalEntity*> out;
    for (CCalEntity* nb : sfdeductsteps::Related(column, {comType})) {
        if (sfdeductsteps::IsSelf(entity, nb)) continue;
        CComProp* bag = nb->GetPropW();
        const AcGePoint3d ns = sfbag::Point(bag, "Pt_startPt"), ne = sfbag::Point(bag, "Pt_endPt");
        const CGeBorder other(ns, ne, sfbag::Number(bag, "d_dBugle"));
        const int code = w.GetRelationWith(other, 1e-6);
        if (code == 3 || code == 4) continue;
        if (code == 2) {
            int num = 0;
            AcGePoint3dArray pts;
            w.IntersectWith(other, num, pts, 1.0);
            if (num == 1) out.push_back(nb);
            continue;
        }
        const AcGePoint3d s = w.GetPointBegin(), e = w.GetPointEnd();
        if (ns.distanceTo(s) < 0.001 || SamePoint(ns, e) || SamePoint(ne, s) || SamePoint(ne, e)) out.push_back(nb);
    }
    return out;
}

// The end direction at a joint with a straight neighbour: d1 along the
// finish away from the joint, d2 along the neighbour away from it; the
// direction of the bisector line (d1 turned by half the angle to d2, less a
// right angle).
AcGeVector3d Bisector(const AcGeVector3d& d1, const AcGeVector3d& d2)
{
    const AcGeVector3d z(0, 0, 1);
    const double theta = d1.angleTo(d2, z);
    AcGeVector3d turned = d1;
    return turned.rotateBy(theta / 2.0 - M_PI / 2.0, z);
}

// Turns the end directions where a finish of the type meets the line at a
// corner: the first neighbour at each end decides it (an arc neighbour
// leaves the default there).
void CornerDirections(const std::vector<CCalEntity*>& adjacent, const AcGePoint3d& s, const AcGePoint3d& e,
                      AcGeVector3d& startDir, AcGeVector3d& endDir)
{
    bool startSet = false, endSet = false;
    for (CCalEntity* nb : adjacent) {
        if (startSet && endSet) break;
        CComProp* bag = nb->GetPropW();
        const AcGePoint3d ns = sfbag::Point(bag, "Pt_startPt"), ne = sfbag::Point(bag, "Pt_endPt");
        const bool straight = !IsArc(sfbag::Number(bag, "d_dBugle"));
        auto away = [&](const AcGePoint3d& joint) {
            AcGeVector3d d = SamePoint(ns, joint) ? ne - ns : ns - ne;
            d.z = 0.0;
            return d;
        };
        auto plan = [](AcGeVector3d v) {
            v.z = 0.0;
            return v;
        };
        if (!startSet && (SamePoint(ns, s) || SamePoint(ne, s))) {
            if (straight) startDir = Bisector(plan(e - s), away(s));
            startSet = true;
        }
        if (!endSet && (SamePoint(ns, e) || SamePoint(ne, e))) {
            if (straight) endDir = Bisector(plan(s - e), away(e));
            endSet = true;
        }
    }
}

// The horizontal unit vector square to the end direction on the side of
// the finish layer; zero when the direction runs along that side.
AcGeVector3d ReachDirection(const AcGeVector3d& endDirection, const AcGeVector3d& side)
{
    const AcGeVector3d a = UnitOrZero(endDirection);
    const AcGeVector3d c = UnitOrZero(a.crossProduct(side));
    return c.crossProduct(a);
}

// Where the rays from s along u and from e along v meet; false when they
// do not (parallel, or behind either start).
bool RaysMeet(const AcGePoint3d& s, const AcGeVector3d& u, const AcGePoint3d& e, const AcGeVector3d& v,
              AcGePoint3d& x)
{
    const double det = u.x * (-v.y) - u.y * (-v.x);
    if (std::fabs(det) < 1e-10) return false;
    const double dx = e.x - s.x, dy = e.y - s.y;
    const double t = (dx * (-v.y) - dy * (-v.x)) / det;
    const double k = (u.x * dy - u.y * dx) / det;
    if (t < 0.0 || k < 0.0) return false;
    x = AcGePoint3d(s.x + u.x * t, s.y + u.y * t, 0.0);
    return true;
}

AcDbPolyline* PlanPolygon(const std::vector<AcGePoint3d>& points)
{
    auto* poly = new AcDbPolyline();
    for (std::size_t k = 0; k < points.size(); ++k)
        poly->addVertexAt(static_cast<unsigned>(k), AcGePoint2d(points[k].x, points[k].y));
    poly->setClosed(true);
    return poly;
}

// A chain of outline pieces: its points and the bulges between them.
struct Chain {
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
};

// The slanted column's axis ("vctDir" when "n_nIsXZhu" is set), else none.
bool SlantAxis(CComProp* bag, AcGeVector3d& axis)
{
    if (sfbag::Integer(bag, "n_nIsXZhu") == 0) return false;
    axis = AcGeVector3d(0, 0, 1);
    viewbag::Vector(bag, "vctDir", axis);
    axis = UnitOrZero(axis);
    const double c = axis.dotProduct(AcGeVector3d(0, 0, 1));
    return std::fabs(c) > 1e-9;
}

// The open face of a chain `h` high, up or along the slanted axis.
AcDbEntity* OpenFace(const Chain& chain, CComProp* bag, double h)
{
    AcGeVector3d axis;
    const AcGeVector3d z(0, 0, 1);
    if (SlantAxis(bag, axis)) {
        const double c = axis.dotProduct(z);
        return sfdeductsteps::Factory()->CreateFaceBody_extrude(chain.points, chain.bulges, z, axis * (h / c));
    }
    return sfdeductsteps::Factory()->CreateFaceBody_extrude(chain.points, chain.bulges, z, h);
}

AcGePoint3d Flat(const AcGePoint3d& p) { return AcGePoint3d(p.x, p.y, 0.0); }

}  // namespace sfonpole

AcDbEntity* CCalAlgMethodDecorate::CreatePoleSideFace(CCalEntity* column, CCalEntity* entity, int comType, double top,
                                                      double bottom, AcGeVector3d& startDir, AcGeVector3d& endDir)
{
    using namespace sfonpole;
    CComProp* bag = column->GetPropW();
    CComProp* props = entity->GetPropW();
    double low = 0.0, high = 0.0;
    if (!FaceSpan(column, comType, top, bottom, low, high)) return nullptr;
    const double h = high - low;
    const FaceLine f = ReadFaceLine(props);
    AcGeVector3d side(0, 0, 0);
    viewbag::Vector(props, "vDir_Dir", side);
    const AcGeVector3d z(0, 0, 1);

    Owned body;
    if (CCalAlg_Common::CompareWithPrecision(f.bulge, 0.0, 6) != 0) {
        const CPropVariant* points = sfbag::Value(bag, "PtArr_PtArrOfJm");
        const CPropVariant* bulges = sfbag::Value(bag, "dArr_dBugleArrOfJm");
        AcGePoint3dArray pts = points ? points->GetAsPoint3dArray() : AcGePoint3dArray();
        for (AcGePoint3d& p : pts) p = Flat(p);
        AcDbEntity* face = CCreate3DEntity::CreateFaceBody_By_Section(
            pts, bulges ? bulges->GetAsDoubleArray() : AcGeDoubleArray(pts.size(), 0.0), z, h);
        if (!face) return nullptr;
        if (!CCreate3DEntity::InciseEntity(f.start, f.end, f.bulge, face, side)) {
            delete face;
            return nullptr;
        }
        body.reset(face);
    } else {
        const AcGeVector3d u1 = ReachDirection(startDir, side), u2 = ReachDirection(endDir, side);
        startDir = u1;
        endDir = u2;
        if (u1.isZeroLength() || u2.isZeroLength()) return nullptr;
        const AcGePoint3d s = Flat(f.start), e = Flat(f.end);
        AcGePoint3d x;
        std::unique_ptr<AcDbPolyline> reach(RaysMeet(s, u1, e, u2, x)
                                                ? PlanPolygon({s, e, x})
                                                : PlanPolygon({s, e, e + u2 * kFarEdge, s + u1 * kFarEdge}));
        CGeArea outline;
        if (!outline.ResignFrom(column->GetBoundPoly())) return nullptr;
        std::vector<CGeBorder> inside;
        for (const CGeBorder& b : outline.Get()) {
            std::vector<CGeBorder> pieces;
            SplitBorderKeepCode1(b, reach.get(), pieces);
            inside.insert(inside.end(), pieces.begin(), pieces.end());
        }
        if (inside.empty()) return nullptr;
        Chain chain;
        auto start = [&](const CGeBorder& piece) {
            chain = Chain();
            chain.points.push_back(Flat(piece.GetPointBegin()));
            chain.points.push_back(Flat(piece.GetPointEnd()));
            chain.bulges.push_back(piece.GetBulge());
        };
        start(inside.front());
        for (std::size_t k = 1; k < inside.size(); ++k) {
            const AcGePoint3d from = Flat(inside[k].GetPointBegin());
            if (qncommon::CompareDbl(from.distanceTo(chain.points.back()), kChainGap) == 1) {
                UniteInto(body, OpenFace(chain, bag, h));
                start(inside[k]);
            } else {
                chain.points.push_back(Flat(inside[k].GetPointEnd()));
                chain.bulges.push_back(inside[k].GetBulge());
            }
        }
        // A chain that closes on itself is the whole outline's closed face.
        const bool closed = chain.points.size() > 2 &&
                            qncommon::CompareDbl(chain.points.front().distanceTo(chain.points.back()), 2.0) != 1;
        UniteInto(body, closed ? CCreate3DEntity::CreateFaceBody_By_Section(chain.points, chain.bulges, z, h)
                               : OpenFace(chain, bag, h));
    }
    if (!body) return nullptr;
    AcGeVector3d axis;
    sfdeductsteps::Move(body.get(), SlantAxis(bag, axis) ? axis * (low / axis.dotProduct(z)) : z * low);
    return body.release();
}

int CCalAlgMethodDecorate::ADD_SubGirder(CCalEntity* entity, CCalItem* item, CCalEntity* column, AcDbEntity*& solid,
                                         const std::vector<CCalEntity*>& partners, double& volume, double& area,
                                         double& length)
{
    using namespace sfonpole;
    CComProp* props = entity->GetPropW();
    const int comType = entity->GetComType();
    double bottom = 0.0, top = 0.0;
    if (!ItemBand(item, comType, props, bottom, top)) return 0;
    const FaceLine f = ReadFaceLine(props);
    const CGeBorder w(f.start, f.end, f.bulge);
    const std::vector<CCalEntity*> adjacent = Adjacent(entity, column, comType, w);
    AcGeVector3d startDir = w.GetVectorBegin(), endDir = -w.GetVectorEnd();
    if (CCalAlg_Common::CompareWithPrecision(f.bulge, 0.0, 6) == 0)
        CornerDirections(adjacent, f.start, f.end, startDir, endDir);

    Owned face(CreatePoleSideFace(column, entity, comType, top, bottom, startDir, endDir));
    if (!face) return 1;
    // The face's height divides its area into its developed length.
    double low = 0.0, high = 0.0;
    FaceSpan(column, comType, top, bottom, low, high);
    const double h = high - low;
    AcDbEntity* raw = face.release();
    try {
        CCalAlg_Common::CutBySlopeBoard(entity, raw, item, props);
        CCalAlg_Common::CutBySpiralBoard(entity, raw, item, props);
    } catch (...) {
        delete raw;
        throw;
    }
    face.reset(raw);
    CTiming timing("CCalAlgMethodDecorate::ADD_SubGirder", "CreateEntity");

    // The partners keep their own finish.
    raw = face.release();
    try {
        for (CCalEntity* partner : partners)
            for (AcDbEntity* s : ViewOrBody(partner, partner->GetComType() == 202))
                if (raw) sfdeductsteps::SubtractKeeping(raw, s, sfdeductsteps::kTol);
    } catch (...) {
        delete raw;
        throw;
    }
    face.reset(raw);
    const Mass added = Measure(face.get());
    volume += added.volume;
    area += added.area;
    double developed = h > 0.0 ? added.area / 2.0 / h : 0.0;

    // The column leaves the finish's own face.
    const bool body = ((comType == 705 || comType == 712) && entity->GetFloorID() == 1) || column->GetComType() == 202;
    double lostArea = 0.0;
    if (!LeaveHost(solid, ViewOrBody(column, body), volume, area, lostArea)) return 0;
    if (h > 0.0) developed -= lostArea / 2.0 / h;
    length += developed;
    if (face) {
        face->setVisibility(AcDb::kVisible, true);
        item->AddCalSolid(face.release());
    }
    return 1;
}
