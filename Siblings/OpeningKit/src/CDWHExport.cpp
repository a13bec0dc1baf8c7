#include "OpeningKit/CDWHExport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "Host/AcDbObject.h"
#include "Host/AcDbPolyline.h"
#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "ShapeKinds/ComponentEntities.h"

namespace {

// Length of a polyline segment from a to b with the bulge (0 straight).
double SegmentLength(const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (std::abs(bulge) < 1e-12 || chord == 0.0) return chord;
    const double angle = 4.0 * std::atan(std::abs(bulge));
    return chord / (2.0 * std::sin(angle / 2.0)) * angle;
}

double OutlineLength(const AcDbPolyline& outline)
{
    const unsigned n = outline.numVerts();
    if (n < 2) return 0.0;
    const bool closed = outline.isClosed();
    const unsigned segments = closed ? n : n - 1;
    double longest = 0.0, total = 0.0;
    for (unsigned i = 0; i < segments; ++i) {
        AcGePoint2d a, b;
        double bulge = 0.0;
        outline.getPointAt(i, a);
        outline.getPointAt((i + 1) % n, b);
        outline.getBulgeAt(i, bulge);
        const double len = SegmentLength(a, b, bulge);
        longest = std::max(longest, len);
        total += len;
    }
    return closed ? longest : total;
}

// What is read of an opening: its plan length, component id and whether
// it is a door. `ok` false for an object that is no opening or has no
// outline.
struct Opening {
    bool ok = false;
    double length = 0.0;
    int comId = -1;
    bool door = false;
};

Opening ReadOpening(AcDbObjectId id)
{
    Opening o;
    AcDbObjectPointer<QnAcDbComEnt> ent(id, AcDb::kForRead);
    if (!ent || !(ent->isKindOf(CQnDbDWH::desc()) || ent->isKindOf(CQnDbDWH_Diff::desc()))) return o;
    AcDbPolyline outline;
    if (!ent->GetOutline(outline)) return o;
    o.length = OutlineLength(outline);
    o.comId = ent->GetComId();
    o.door = ent->isKindOf(CQnDbDoor::desc());
    o.ok = o.length > 0.0;
    return o;
}

}  // namespace

int CDWHExport::GetDWHLength(AcDbObjectId id, double& length)
{
    const Opening o = ReadOpening(id);
    length = o.ok ? o.length : 0.0;
    return o.ok ? 1 : 0;
}

int CDWHExport::GetDWHGirth(AcDbObjectId id, double& girth)
{
    girth = 0.0;
    const Opening o = ReadOpening(id);
    std::string text;
    if (!o.ok || o.comId < 0 || !CComponentsContainer::GetComAttribute(o.comId, CComParmsSet_ParmName::Width, text))
        return 0;
    // An opening keeps its height as its "Width" attribute.
    char* end = nullptr;
    const double height = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(height) || height <= 0.0) return 0;
    girth = 2.0 * height + (o.door ? 1.0 : 2.0) * o.length;
    return 1;
}
