#pragma once
// The path of a line-type component as its rules read it: swept in plan
// (an arc, no bottom elevations or equal ones) or a sloped chain of the
// vertices at their elevations, with its closing vertex.
#include "CadGlue/QnFun.h"
#include "Host/AcDbPolyline.h"
#include "SolidForge/CalAlg_Common.h"

#include "HandrailModel.h"

namespace sflinetype {

struct PathShape {
    bool usable = false;  // false: a sloped path with fewer elevations than vertices
    bool sweep = true;
    bool closed = false;
    AcGeDoubleArray levels;
    // The chain's points, the first again at the end of a closed chain.
    AcGePoint3dArray chain;

    // The plan length when swept; the chain's length, its closing segment
    // included, when sloped.
    double Length(const AcDbPolyline* plan) const
    {
        double length = 0.0;
        if (sweep) {
            QnFun::geo::GetLenth(plan, length);
            return length;
        }
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) length += chain[i].distanceTo(chain[i + 1]);
        return length;
    }
};

inline PathShape ReadPath(const AcDbPolyline* path, const AcGeDoubleArray& levels)
{
    PathShape s;
    if (!path || path->numVerts() < 2) return s;
    s.levels = levels;
    s.sweep = CCalAlg_Common::IsArcOrLevelPath(path, levels) == 1;
    s.closed = path->isClosed();
    if (!s.sweep) {
        if (levels.size() < path->numVerts()) return s;
        s.chain = sfhandrail::RaisedPoints(*path, levels, s.closed);
    }
    s.usable = true;
    return s;
}

// The frame a section drawn at the origin (normal +Z) is placed in across
// the chain segment d: x = unit (Z x d), y = unit (-(d x (Z x d))), z = -unit d.
// False for a segment without a plan direction.
inline bool SegmentFrame(const AcGeVector3d& d, AcGeMatrix3d& frame)
{
    const AcGeVector3d z(0, 0, 1);
    const AcGeVector3d x = z.crossProduct(d);
    if (x.isZeroLength() || d.isZeroLength()) return false;
    const AcGeVector3d y = -(d.crossProduct(x));
    frame.setCoordSystem(AcGePoint3d::kOrigin, x.normal(), y.normal(), -d.normal());
    return true;
}

}  // namespace sflinetype
