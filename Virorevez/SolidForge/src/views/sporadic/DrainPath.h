#pragma once
// The drain's path as every build of its view takes it: base point, start
// direction, plan path and elevations from the property bag, and the mirror
// device (a mirrored copy of the path to build on, the finished solid
// mirrored back across the same plane). Also the level-or-sloped choice and
// the sweep of a section placed at the path's start.
#include <memory>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidMaker/EntityFactory.h"

namespace drainpath {

struct Path {
    AcGePoint3d base;              // "PTBASE" as read
    AcGeVector3d vector;           // "VECTOR"
    AcDbPolyline* drawn = nullptr;  // "POLY", the bag's
    std::vector<double> levels;    // "DiBGARR"
    int mirror = 1;                // "IsMIRROR"
    std::unique_ptr<AcDbPolyline> copy;  // the mirrored copy, when mirrored

    // The path the solids are built along.
    AcDbPolyline* Working() const { return copy ? copy.get() : drawn; }
    bool IsLevel() const { return CCalAlg_Common::IsArcOrLevelPath(Working(), levels) == 1; }
    // A sloped build needs one elevation per vertex.
    bool HasEveryLevel() const { return levels.size() >= Working()->numVerts(); }
    // The base point at the first elevation.
    AcGePoint3d Origin() const { return AcGePoint3d(base.x, base.y, levels.front()); }

    // The frame placing a section point (x, 0, z) x to the right of the
    // start direction and z above the first elevation.
    AcGeMatrix3d Frame() const
    {
        AcGeMatrix3d frame;
        frame.setCoordSystem(Origin(), vector.crossProduct(AcGeVector3d::kZAxis).normal(), vector.normal(),
                             AcGeVector3d::kZAxis);
        return frame;
    }
    // The section points placed by the frame.
    std::vector<AcGePoint3d> Placed(const std::vector<AcGePoint3d>& section) const
    {
        const AcGeMatrix3d frame = Frame();
        std::vector<AcGePoint3d> placed;
        for (const AcGePoint3d& p : section) placed.push_back(AcGePoint3d(p).transformBy(frame));
        return placed;
    }

    // Ends the mirror device: the copy goes, the solid is mirrored back.
    void Finish(AcDbEntity*& solid)
    {
        copy.reset();
        if (solid) CCalAlg_Common::MirrorEntity(base, vector, mirror, &solid);
    }
};

// Reads the path from the bag and starts the mirror device. False when
// "PTBASE", "VECTOR" or "POLY" is absent or "DiBGARR" is absent or empty.
inline bool Read(CComProp* bag, Path& path)
{
    CPropVariant* value = nullptr;
    if (!bag || !bag->GetPropW("PTBASE", value)) return false;
    path.base = value->GetAsPoint3d();
    if (!bag->GetPropW("VECTOR", value)) return false;
    path.vector = value->GetAsVector3d();
    if (!bag->GetPropW("POLY", value) || !value->GetAsPolyline()) return false;
    path.drawn = value->GetAsPolyline();
    if (!bag->GetPropW("DiBGARR", value)) return false;
    path.levels = value->GetAsDoubleArray();
    if (path.levels.empty()) return false;
    path.mirror = bag->GetPropW("IsMIRROR", value) ? value->GetAsInteger() : 1;
    if (path.mirror == 1) {
        path.copy.reset(AcDbPolyline::cast(path.drawn->clone()));
        if (!path.copy) return false;
        AcDbEntity* asEntity = path.copy.get();
        CCalAlg_Common::MirrorEntity(path.base, path.vector, 1, &asEntity);
    }
    return true;
}

// The section (x, 0, z points, straight edges) along the working path: on a
// level or arced path placed at the start and swept (from within its
// closing segment when the path is closed); on a sloped one segment by
// segment with the height's slope allowance, or, when `closedSweepsLevel`
// and the path is closed, swept level like a level one. Null when nothing
// was built, and for a sloped path short of elevations.
inline AcDbEntity* Build(const Path& path, const std::vector<AcGePoint3d>& section, double height,
                         bool closedSweepsLevel)
{
    if (section.empty() || path.vector.crossProduct(AcGeVector3d::kZAxis).isZeroLength()) return nullptr;
    const std::vector<double> bulges(section.size(), 0.0);
    AcDbPolyline* working = path.Working();
    const bool level = path.IsLevel();
    if (!level && !path.HasEveryLevel()) return nullptr;
    if (level || (closedSweepsLevel && working->isClosed())) {
        const std::vector<AcGePoint3d> placed = path.Placed(section);
        if (working->isClosed())
            return CModelViewDrain::SweepAlongClosedPath(working, placed, bulges, path.vector, path.Origin(),
                                                         path.Frame());
        return CEntityFactory::Instance()->extrudeAlongPath(placed, bulges, path.vector, working);
    }
    return CCalAlg_Common::CreateChannelSolidAlongPath(working, path.levels, height, section, bulges, path.Origin(),
                                                       0);
}

}  // namespace drainpath
