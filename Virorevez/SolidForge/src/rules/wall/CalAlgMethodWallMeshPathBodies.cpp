// Path mesh pieces turned into bodies: the infill-wall strips as thin solids
// less their runs through beams and slabs, the beam-joint and slab-joint
// strips as face bodies less the full cover; each body counted.
#include <memory>
#include <vector>

#include "AreaGeom/GeBorder.h"
#include "Host/AcDbPolyline.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ModelView.h"
#include "SolidForge/CalAlgMethodWall.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

#include "DeductSteps.h"
#include "MeshSteps.h"

namespace sfmeshpaths {

using sfdeductsteps::Factory;
using sfdeductsteps::ThrowBoolFailed;

constexpr int kAlongPath = 1;
constexpr double kStartStep = 0.03;
constexpr double kBandWidth = 0.03;

// The piece's path as a polyline in its upright plane, its length and its
// start direction; null when it is 1 long or less (or cannot be made).
struct Path {
    std::unique_ptr<AcDbPolyline> line;
    double length = 0.0;
    AcGeVector3d start;
};

Path PathOf(const TswPiece& piece)
{
    Path path;
    AcGeVector3d n = -sfmesh::DownNormal(piece.ptEnd - piece.ptStart);
    if (n.length() <= 0.0) n = AcGeVector3d(0, 0, 1);
    path.line = sfmesh::OpenPolyline({piece.ptStart, piece.ptEnd}, {piece.dBulge}, n);
    if (!path.line) return path;
    path.line->getDistAtPoint(piece.ptEnd, path.length);
    if (CCalAlg_Common::CompareWithPrecision(path.length, 1.0, 6) != 1) {
        path.line.reset();
        return path;
    }
    AcGePoint3d ahead = piece.ptStart;
    path.line->getPointAtDist(kStartStep, ahead);
    path.start = ahead - piece.ptStart;
    return path;
}

// The thin band about one leg, swept along the path.
AcDbEntity* SweptLeg(const TswPiece& piece, const AcGePoint3d& leg, double bulge, const Path& path)
{
    std::vector<AcGePoint3d> points{piece.ptStart, leg};
    std::vector<double> bulges{bulge};
    if (!CCalAlg_Common::SegmentToBand(points, bulges, path.start, kBandWidth)) return nullptr;
    return Factory()->extrudeAlongPath(points, bulges, path.start, path.line.get());
}

// The strip's run through the solid: the level distance between the two
// farthest corners of the first usable face of their common part, cut out
// of the strip by a cylinder 2 W round. 0 when they do not meet.
double RunThrough(AcDbEntity*& strip, AcDbEntity* solid, double width)
{
    if (!sfdeductsteps::Interferes(strip, solid)) return 0.0;
    AcDbEntity* common = Factory()->clone(strip);
    AcDbEntity* kept = solid;
    if (!Factory()->booleanOper(CEntityFactory::kIntersect, common, kept, 1, sfmesh::kTol)) {
        delete common;
        delete strip;
        strip = nullptr;
        ThrowBoolFailed();
    }
    std::vector<AcGePoint3d> points;
    CCalAlgMethodWall::GetFacePoints(common, points);
    delete common;
    int i = 0, j = 0;
    if (points.empty() || !CCalAlg_Common::GetFarthestPointPair(points, i, j)) return 0.0;
    const AcGePoint3d p = points[static_cast<std::size_t>(i)];
    AcGePoint3d q = points[static_cast<std::size_t>(j)];
    q.z = p.z;
    AcDbEntity* cylinder = Factory()->createCone(p, q, 2.0 * width, 2.0 * width);
    if (cylinder && !Factory()->booleanOper(CEntityFactory::kSubtract, strip, cylinder, 0, sfmesh::kTol)) {
        delete strip;
        strip = nullptr;
        ThrowBoolFailed();
    }
    return p.distanceTo(q);
}

}  // namespace sfmeshpaths

void CCalAlgMethodWall::CreateTSWTcqPieceEnts(const TswPieceArray& pieces, const std::vector<CCalEntity*>& beams,
                                              const std::vector<CCalEntity*>& slabs, double width, int& count,
                                              CCalItem* item, CPropVariants* bag)
{
    using namespace sfmeshpaths;
    for (const TswPiece& piece : pieces) {
        const Path path = PathOf(piece);
        if (!path.line) continue;
        AcDbEntity* strip = SweptLeg(piece, piece.ptLeg1, piece.dBulge1, path);
        AcDbEntity* other = SweptLeg(piece, piece.ptLeg2, piece.dBulge2, path);
        if (!strip) {
            strip = other;
        } else if (other && !Factory()->booleanOper(CEntityFactory::kUnion, strip, other, 0, sfmesh::kTol)) {
            delete strip;
            ThrowBoolFailed();
        }
        if (!strip) continue;
        double overlap = 0.0;
        for (const std::vector<CCalEntity*>* list : {&beams, &slabs}) {
            for (CCalEntity* nb : *list) {
                CModelView* view = nb ? nb->GetModelView() : nullptr;
                if (!view) continue;
                for (AcDbEntity* solid : view->GetSolidEntity()) {
                    if (!strip) break;
                    if (solid) overlap += RunThrough(strip, solid, width);
                }
            }
        }
        if (!strip) continue;
        const double length = CCalAlg_Common::GetSegmentLength(piece.ptStart, piece.ptEnd, piece.dBulge) - overlap;
        SetLength(GetLength() + length);
        SetArea(GetArea() + length * width * 2.0);
        if (item)
            AddMeshBody(strip, item, bag, count, kAlongPath);
        else
            delete strip;
    }
}

void CCalAlgMethodWall::CreateTSWPathFaceEnts(const TswPieceArray& pieces, const std::vector<CGeBorder>& borders,
                                              int flag, double top, double bottom, int& count, CCalItem* item,
                                              CPropVariants* bag)
{
    using namespace sfmeshpaths;
    for (const TswPiece& piece : pieces) {
        if (sfmesh::Near(piece.ptStart, piece.ptEnd)) continue;
        const Path path = PathOf(piece);
        if (!path.line) continue;
        const AcGePoint3dArray section{piece.ptLeg1, piece.ptStart, piece.ptLeg2};
        const AcGeDoubleArray bulges{-piece.dBulge1, piece.dBulge2};
        AcDbEntity* body = Factory()->CreateFaceBody_extrudeAlongPath(section, bulges, path.start, path.line.get());
        if (!body) continue;
        const CGeBorder plan(sfmesh::Plan(piece.ptStart), sfmesh::Plan(piece.ptEnd), piece.dBulge);
        SubtractManpuAlongBx(borders, flag, body, plan, top, bottom);
        if (!body) continue;
        if (item)
            CountMeshBody(body, item, bag, count, kAlongPath);
        else
            delete body;
    }
}
