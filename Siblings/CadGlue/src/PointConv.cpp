/*
 * Converts point arrays between 2D and 3D, building the result in a local array and swapping it
 * in, so the output is replaced rather than appended to and its new size is returned.
 */
#include "CadGlue/PointConv.h"

namespace qncommon {

int Change3DptsTo2D(const AcGePoint3dArray& points, AcGePoint2dArray& out)
{
    AcGePoint2dArray result;
    result.reserve(points.size());
    for (const AcGePoint3d& p : points) result.emplace_back(p.x, p.y);
    out.swap(result);
    return static_cast<int>(out.size());
}

int Change2DptsTo3D(const AcGePoint2dArray& points, AcGePoint3dArray& out, double z)
{
    AcGePoint3dArray result;
    result.reserve(points.size());
    for (const AcGePoint2d& p : points) result.emplace_back(p.x, p.y, z);
    out.swap(result);
    return static_cast<int>(out.size());
}

}  // namespace qncommon
