// Wire-mesh items against the neighbours a rule names: how far each strip
// runs along them, and the junctions cut out of the strip once measured.
#include <string>
#include <vector>

#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/BrepWalk.h"
#include "ToolChest/QnCommon.h"
#include "EntityModeBag.h"
#include "DeductSteps.h"

namespace sfwallmesh {

using namespace sfdeductsteps;

// An edge below this length disqualifies the whole face it bounds, so slivers left by the
// intersection do not supply the measuring points.
constexpr double kShortestEdge = 0.03;
constexpr double kUprightMargin = 0.03;
constexpr int kUpright = 0;
constexpr int kAlongPath = 1;

// The strip's laying kind: -1 without a key.
int LayingKind(CComProp* prop, int index)
{
    // Keys are numbered from one while the index starts at zero: index 0 reads the key ending in
    // 1.
    const CPropVariant* v = sfbag::Value(prop, "TSWWAY" + qncommon::SimpleStr(index + 1, 3));
    return v ? v->GetAsInteger() : -1;
}

// The common part of the strip and the neighbour solid; its face points.
std::vector<AcGePoint3d> JunctionPoints(const AcDbEntity* strip, AcDbEntity* other)
{
    // The intersection overwrites its first operand, so it works on a clone and the strip stays
    // whole for the later cut.
    AcDbEntity* common = Factory()->clone(strip);
    AcDbEntity* kept = other;
    if (!Factory()->booleanOper(CEntityFactory::kIntersect, common, kept, 1, kTol)) {
        delete common;
        ThrowBoolFailed();
    }
    std::vector<AcGePoint3d> points;
    CCalAlgMethodWall::GetFacePoints(common, points);
    delete common;
    return points;
}

// The lowest and highest of the points, the first one winning a tie.
void LowHigh(const std::vector<AcGePoint3d>& points, AcGePoint3d& lo, AcGePoint3d& hi)
{
    // Reads the first point unchecked, so the list must not be empty; the caller skips empty lists
    // beforehand.
    lo = hi = points.front();
    for (const AcGePoint3d& p : points) {
        if (CCalAlg_Common::CompareWithPrecision(p.z, lo.z, 6) < 0) lo = p;
        if (CCalAlg_Common::CompareWithPrecision(p.z, hi.z, 6) > 0) hi = p;
    }
}

}  // namespace sfwallmesh

// Adds to the length without resetting it, so the caller sets the starting value. Each junction is
// measured before it is cut, and the next neighbour meets the strip already cut, which keeps a
// stretch removed for one neighbour from being measured again for another. Returns 0 only when the
// rule gives no types.
int CCalAlgMethodWall::AlgRuleSubtract_TSW(CCalEntity* entity, CComProp* props, AcDbEntity*& strip, int wallType,
                                           int ruleId, double width, int index, double& length)
{
    using namespace sfwallmesh;
    std::vector<int> types;
    if (!RuleTypes(wallType, ruleId, true, types)) return 0;
    if (!entity) return 1;
    for (CCalEntity* nb : Related(entity, types)) {
        for (AcDbEntity* other : RuleSolids(nb, ruleId)) {
            if (!other || !Interferes(strip, other)) continue;
            const std::vector<AcGePoint3d> points = JunctionPoints(strip, other);
            if (points.empty()) continue;
            MarkShown(nb, other);
            AcDbEntity* cutter = nullptr;
            const int kind = LayingKind(props, index);
            if (kind == kUpright) {
                AcGePoint3d lo, hi;
                LowHigh(points, lo, hi);
                // An upright strip counts height alone: points between z 100 and z 2900 add 2800,
                // whatever their plan offset.
                length += hi.z - lo.z;
                cutter = Factory()->createCone(lo, AcGePoint3d(lo.x, lo.y, hi.z), width + kUprightMargin,
                                               width + kUprightMargin);
            } else if (kind == kAlongPath) {
                int i = 0, j = 0;
                if (!CCalAlg_Common::GetFarthestPointPair(points, i, j)) continue;
                const AcGePoint3d a = points[static_cast<std::size_t>(i)];
                AcGePoint3d b = points[static_cast<std::size_t>(j)];
                // Levelling the second point turns the distance into a plan length: (0, 0, 0) and
                // (300, 400, 50) add 500. It also keeps the cutter's axis horizontal.
                b.z = a.z;
                length += a.distanceTo(b);
                cutter = Factory()->createCone(a, b, 2.0 * width, 2.0 * width);
            } else {
                // Any other kind, including a missing key, leaves both length and strip unchanged,
                // though the neighbour is already marked.
                continue;
            }
            if (!cutter) continue;
            if (!Factory()->booleanOper(CEntityFactory::kSubtract, strip, cutter, 0, kTol)) ThrowBoolFailed();
        }
    }
    return 1;
}

// Collects points from the first usable face of the first shell in the first lump, not from the
// whole solid. A result of 1 can still come with no points, so callers test the list itself.
int CCalAlgMethodWall::GetFacePoints(AcDbEntity* solid, std::vector<AcGePoint3d>& points)
{
    using namespace sfwallmesh;
    std::vector<CBrepLump> lumps;
    if (!CBrepWalk::Walk(solid, lumps) || lumps.empty()) return 0;
    if (lumps.front().shells.empty()) return 1;
    for (const CBrepFace& face : lumps.front().shells.front().faces) {
        std::vector<AcGePoint3d> list;
        bool usable = true;
        for (const CBrepLoop& loop : face.loops) {
            for (const CBrepCoedge& coedge : loop.coedges) {
                if (qncommon::CompareDbl(coedge.start.distanceTo(coedge.end), kShortestEdge) == -1) {
                    usable = false;
                    break;
                }
                // Both ends go in, so corners shared by consecutive edges repeat; a four-edged
                // face gives eight points.
                list.push_back(coedge.start);
                list.push_back(coedge.end);
            }
            if (!usable) break;
        }
        if (usable) {
            points = list;
            return 1;
        }
    }
    return 1;
}
