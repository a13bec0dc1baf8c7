#pragma once
// The column pieces that the column builder and the column view share: the
// leaning axis, the neighbours a column reaches into and the widened section.
#include <string>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;
class CCalEntity;
class CPropVariant;

namespace polebuild {

// How the column rises: along `dir` (unit), each unit of height costing
// `perHeight` along it. An upright column rises along +Z at 1.
struct Axis {
    bool lean = false;
    AcGeVector3d dir = AcGeVector3d::kZAxis;
    double perHeight = 1.0;

    // The vector along the axis that rises by `rise`.
    AcGeVector3d Rise(double rise) const { return lean ? dir * (rise * perHeight) : AcGeVector3d(0, 0, rise); }
};

// The named value of the entity's bag, or null.
CPropVariant* Prop(const CCalEntity* entity, const std::string& key);
// False for a leaning axis that does not rise.
bool ReadAxis(const CCalEntity* entity, Axis& axis);
// The closed section in the plane z of its first point, swept along `path`.
AcDbEntity* Extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& path);
void Move(AcDbEntity* e, const AcGeVector3d& by);
// The section's prism from bottom to top along the axis; null when none.
AcDbEntity* Body(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top, double bottom,
                 const Axis& axis);
// Appends the related entities of the type to `list` and lowers `lowest` to
// their bottoms; walls whose top is not more than 1 above their bottom are
// no neighbours. 0 when the floor holds no entity of the type at all.
int GetPoleLinkEntities(const CCalEntity* column, int type, std::vector<CCalEntity*>& list, double& lowest);
// One solid of everything the neighbours' views hold (their solids stay
// theirs), walked from the last neighbour to the first; null when none.
AcDbEntity* NeighbourSolid(const std::vector<CCalEntity*>& list);
// The four-point section widened by `width` on every side, without the
// corner squares (twelve points).
AcGePoint3dArray ShoulderOutline(const AcGePoint3dArray& p, double width);

}  // namespace polebuild
