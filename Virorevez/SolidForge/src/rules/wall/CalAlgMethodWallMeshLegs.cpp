// The two legs of a joint strip's cross-section: the first along the wall
// face, the second straight on past the joint or along the neighbour's face.
#include <cmath>

#include "AreaGeom/GeArea.h"
#include "CadGlue/QnPoly.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"

#include "MeshSteps.h"

namespace sfmeshlegs {

using sfmesh::Plan;

// The leg h long from p along the segment p -> t (bulge c), lengthened along
// its line or circle when the segment is shorter.
void LegAlong(const AcGePoint3d& p, const AcGePoint3d& t, double c, double h, AcGePoint3d& far, double& bulge)
{
    const double len = CCalAlg_Common::GetSegmentLength(p, t, c);
    auto poly = sfmesh::OpenPolyline({p, t}, {c});
    if (!poly || len <= 0.0) {
        // No segment to follow: the leg has no direction.
        far = p;
        bulge = 0.0;
        return;
    }
    if (CCalAlg_Common::CompareWithPrecision(len, h, 6) == -1) {
        double e = 1.0;
        poly->getEndParam(e);
        poly->extend(e * h / len);
        poly->getEndPoint(far);
        poly->getBulgeAt(0, bulge);
        return;
    }
    poly->getPointAtDist(h, far);
    bulge = CGeBorder(Plan(p), Plan(t), c).GetBulgeBetween(Plan(p), Plan(far));
}

// The leg h long continuing the piece p -> e (bulge b) backwards past p.
void LegFlat(const AcGePoint3d& p, const AcGePoint3d& e, double b, double h, AcGePoint3d& far, double& bulge)
{
    const double len = CCalAlg_Common::GetSegmentLength(p, e, b);
    auto poly = sfmesh::OpenPolyline({p, e}, {b});
    if (!poly || len <= 0.0) {
        far = p;
        bulge = 0.0;
        return;
    }
    double end = 1.0;
    poly->getEndParam(end);
    poly->extend(-end * h / len);
    poly->getStartPoint(far);
    double whole = 0.0;
    poly->getBulgeAt(0, whole);
    // The lengthened segment runs far -> e; the leg is its part far -> p
    // walked the other way.
    bulge = -CGeBorder(Plan(far), Plan(e), whole).GetBulgeBetween(Plan(far), Plan(p));
}

// Whether the point lies outside the wall's outline, off it by more than
// 0.001.
bool EndsOutside(const AcDbPolyline* wall, const AcGePoint3d& end)
{
    CGeArea area;
    if (!wall || !area.ResignFrom(wall)) return true;
    return area.IsPtIn(end, 0.001) != 1 && area.IsPtOn(end, 0.001) != 1;
}

// The target and bulge of the column face that leads away from the wall at
// a corner joint p.
void ColumnFace(const AcGePoint3d& p, const AcDbPolyline* wall, const AcDbPolyline* column, AcGePoint3d& t,
                double& c, bool& found)
{
    found = false;
    CGeArea area;
    if (!column || !area.ResignFrom(column) || area.GetBorderCount() == 0) return;
    const int n = area.GetBorderCount();
    const int v = CCalAlg_Common::FindVertexIndex(column, p);
    if (v >= 0 && v < n) {
        const CGeBorder& after = area.GetBorder(v);
        const CGeBorder& before = area.GetBorder(v == 0 ? n - 1 : v - 1);
        // The border relation works to 1.0 and would take a probe this
        // short as lying on the wall's outline whichever way it points:
        // its far end tells whether the side leaves the wall.
        if (EndsOutside(wall, p + after.GetVectorBegin() * 0.03)) {
            t = after.GetPointEnd();
            c = after.GetBulge();
        } else {
            t = before.GetPointBegin();
            c = -before.GetBulge();
        }
        found = true;
        return;
    }
    int index = -1;
    if (!QnPoly::GetPtIndex(column, p, index) || index < 0 || index >= n) return;
    const CGeBorder& side = area.GetBorder(index);
    const double toBegin = side.GetBulgeBetween(p, side.GetPointBegin());
    const double toEnd = side.GetBulgeBetween(p, side.GetPointEnd());
    const CGeBorder back(p, side.GetPointBegin(), toBegin);
    const CGeBorder probe(p, p + back.GetVectorBegin() * 3.0);
    if (CCalAlg_Common::GetBorderRelation(wall, probe) == 0) {
        t = side.GetPointBegin();
        c = toBegin;
    } else {
        t = side.GetPointEnd();
        c = toEnd;
    }
    found = true;
}

}  // namespace sfmeshlegs

int CCalAlgMethodWall::GetTSWLegsAtWall(AcGePoint3d p, AcGePoint3d e, double b, AcGePoint3d n, double d, double h,
                                        int y, AcGePoint3d& leg1, double& bulge1, AcGePoint3d& leg2,
                                        double& bulge2)
{
    using namespace sfmeshlegs;
    LegAlong(p, e, b, h, leg1, bulge1);
    if (y == 0)
        LegFlat(p, e, b, h, leg2, bulge2);
    else
        LegAlong(p, n, d, h, leg2, bulge2);
    return 1;
}

int CCalAlgMethodWall::GetTSWLegsAtPole(AcGePoint3d p, AcGePoint3d e, double b, const AcDbPolyline* wall,
                                        const AcDbPolyline* column, double h, int y, AcGePoint3d& leg1,
                                        double& bulge1, AcGePoint3d& leg2, double& bulge2)
{
    using namespace sfmeshlegs;
    LegAlong(p, e, b, h, leg1, bulge1);
    AcGePoint3d t;
    double c = 0.0;
    bool found = false;
    if (y != 0) ColumnFace(p, wall, column, t, c, found);
    if (found)
        LegAlong(p, t, c, h, leg2, bulge2);
    else
        LegFlat(p, e, b, h, leg2, bulge2);
    return 1;
}
