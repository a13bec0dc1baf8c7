// The drain's ditch body from its shape parameters, the drawn-in twin the
// sporadic rules deduct, and the sweep of a section along a closed path.
#include <cmath>
#include <memory>
#include <vector>

#include "AreaGeom/Qn3DOpr.h"
#include "CadGlue/QnFun.h"
#include "DrainPath.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGePoint2d.h"
#include "PartOps/CPropException.h"
#include "BoolFailure.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/DrainData.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidMaker/EntityFactory.h"

namespace modelviewdrainbody {

constexpr double kInset = 0.03;
// Vertices closer than this are one point.
constexpr double kSamePoint = 1e-6;

bool IsStraight(double bulge) { return CCalAlg_Common::CompareWithPrecision(bulge, 0.0, 6) == 0; }

}  // namespace modelviewdrainbody

void CModelViewDrain::GetDrainSection(std::vector<AcGePoint3d>& points, const CDrainData& d, double s)
{
    points.clear();
    const double left = -d.B / 2 - d.b1;
    switch (d.VectorID) {
    case 80801:
    case 80802:
    case 80804: {
        const double right = d.B / 2 + (d.VectorID == 80801 ? d.b6 : d.b2);
        points = {AcGePoint3d(left + s, 0, 0), AcGePoint3d(right - s, 0, 0), AcGePoint3d(right - s, 0, -d.H),
                  AcGePoint3d(left + s, 0, -d.H)};
        break;
    }
    case 80803:
    case 80805: {
        // The chamfered bottom corners keep their place.
        const double right = d.B / 2 + d.b2;
        points = {AcGePoint3d(left - d.c + s, 0, 0),           AcGePoint3d(right + d.c - s, 0, 0),
                  AcGePoint3d(right + d.c - s, 0, -d.H + d.h4), AcGePoint3d(right, 0, -d.H),
                  AcGePoint3d(left, 0, -d.H),                   AcGePoint3d(left - d.c + s, 0, -d.H + d.h4)};
        break;
    }
    default: break;
    }
}

AcDbEntity* CModelViewDrain::GetDrainBodySolid()
{
    if (!m_pDrainSolid) m_pDrainSolid = CreateDrainBodySolid();
    return m_pDrainSolid;
}

AcDbEntity* CModelViewDrain::GetDrainBodySolidInset()
{
    if (!m_pDrainSolidInset) m_pDrainSolidInset = BuildDrainBody(modelviewdrainbody::kInset);
    return m_pDrainSolidInset;
}

AcDbEntity* CModelViewDrain::CreateDrainBodySolid() { return BuildDrainBody(0.0); }

AcDbEntity* CModelViewDrain::BuildDrainBody(double inset)
{
    drainpath::Path path;
    if (!drainpath::Read(GetPropW(), path)) return nullptr;
    CDrainData data;
    data.GetDrainData(GetComID());
    std::vector<AcGePoint3d> section;
    GetDrainSection(section, data, inset);
    // A sloped closed body follows its slopes, segment by segment.
    AcDbEntity* solid = drainpath::Build(path, section, data.H, false);
    path.Finish(solid);
    return solid;
}

AcDbEntity* CModelViewDrain::SweepAlongClosedPath(const AcDbPolyline* path, const std::vector<AcGePoint3d>& points,
                                                  const std::vector<double>& bulges, const AcGeVector3d&,
                                                  const AcGePoint3d& origin, const AcGeMatrix3d& frame)
{
    using modelviewdrainbody::IsStraight;
    using modelviewdrainbody::kSamePoint;
    if (!path || path->numVerts() < 2 || points.empty()) return nullptr;
    std::unique_ptr<AcDbPolyline> open(AcDbPolyline::cast(path->clone()));
    if (!open) return nullptr;
    // A last vertex drawn again on the first closes nothing: the segment
    // reaching it is the closing one.
    AcGePoint3d first, last;
    open->getPointAt(0, first);
    open->getPointAt(open->numVerts() - 1, last);
    while (open->numVerts() > 2 && last.distanceTo(first) < kSamePoint) {
        open->removeVertexAt(open->numVerts() - 1);
        open->getPointAt(open->numVerts() - 1, last);
    }
    const unsigned n = open->numVerts();
    double closing = 0.0;
    open->getBulgeAt(n - 1, closing);
    const double lc = CCalAlg_Common::GetSegmentLength(last, first, closing);
    double lt = 0.0;
    QnFun::geo::GetLenth(open.get(), lt);

    // A two fifths and P three fifths along the closing segment: the path
    // runs P, first, ..., last, A and leaves out the middle fifth A to P.
    AcGePoint3d a, p;
    open->getPointAtDist(lt - lc * 3 / 5, a);
    open->getPointAtDist(lt - lc * 2 / 5, p);
    const double part = std::tan(std::atan(closing) * 2 / 5);
    open->addVertexAt(n, AcGePoint2d(a.x, a.y), part);
    open->setBulgeAt(n - 1, part);
    open->addVertexAt(0, AcGePoint2d(p.x, p.y), part);
    open->setClosed(false);
    AcGeVector3d tangent;
    open->getFirstDeriv(p, tangent);
    if (tangent.isZeroLength()) return nullptr;

    // The section moves from the path's start to P, turned with the path;
    // it keeps the height it was placed at.
    AcGeMatrix3d atP;
    atP.setCoordSystem(origin, tangent.crossProduct(AcGeVector3d::kZAxis).normal(), tangent.normal(),
                       AcGeVector3d::kZAxis);
    const AcGeMatrix3d move = atP * frame.inverse();
    const AcGeVector3d shift(p.x - origin.x, p.y - origin.y, 0.0);
    std::vector<AcGePoint3d> placed;
    for (const AcGePoint3d& q : points) placed.push_back(AcGePoint3d(q).transformBy(move) + shift);

    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* main = factory->extrudeAlongPath(placed, bulges, tangent, open.get());
    open.reset();
    // Without the main piece the gap alone is no body of the path.
    if (!main) return nullptr;
    AcDbEntity* gap = nullptr;
    if (!IsStraight(closing)) {
        std::unique_ptr<AcDbPolyline> arc(CQn3DOpr::Instance()->CreatePolyline(
            {p, a}, {-std::tan(std::atan(closing) / 5)}, AcGeVector3d::kZAxis, 0));
        if (arc) gap = factory->extrudeAlongPath(placed, bulges, -tangent, arc.get());
    } else {
        gap = factory->extrude(placed, bulges, placed.front(), -tangent, tangent.normal() * (-lc / 5), 1.0, 0.0);
    }
    sfbool::OperOrThrow(CEntityFactory::kUnion, main, gap, CEntityFactory::kDefaultTol);
    return main;
}
