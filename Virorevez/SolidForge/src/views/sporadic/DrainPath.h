#pragma once
// The drain's path as every build of its view takes it: base point, start
// direction, plan path and elevations from the property bag, and the mirror
// device (a mirrored copy of the path to build on, the finished solid
// mirrored back across the same plane). Also the level-or-sloped choice and
// the sweep of a section placed at the path's start.
#include <cmath>
#include <memory>
#include <vector>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcDbPolyline.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "ProjectDb/CProjectFloorOpr.h"
#include "ProjectDb/CProjectInfoOpr.h"
#include "QuantCore/CalItem.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidForge/DrainData.h"
#include "SolidForge/ModelViewDrain.h"
#include "SolidMaker/EntityFactory.h"

#include "EntityModeBag.h"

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

// The open line (x, 0, z points) swept as a face body along the working
// path, as Build places and slopes a section. Null when nothing was built.
inline AcDbEntity* BuildFace(const Path& path, const std::vector<AcGePoint3d>& line, double height)
{
    if (line.size() < 2 || path.vector.crossProduct(AcGeVector3d::kZAxis).isZeroLength()) return nullptr;
    const std::vector<double> bulges(line.size() - 1, 0.0);
    AcDbPolyline* working = path.Working();
    if (path.IsLevel())
        return CEntityFactory::Instance()->CreateFaceBody_extrudeAlongPath(path.Placed(line), bulges, path.vector,
                                                                           working);
    if (!path.HasEveryLevel()) return nullptr;
    return CCalAlg_Common::CreateChannelSolidAlongPath(working, path.levels, height, line, bulges, path.Origin(), 1);
}

inline bool IsFlatBottomed(int kind) { return kind == 80801 || kind == 80802 || kind == 80804; }
inline bool IsChamfered(int kind) { return kind == 80803 || kind == 80805; }
// The right wall of the ditch: `b6` on 80801, `b2` on the others.
inline double RightSide(const CDrainData& d) { return d.VectorID == 80801 ? d.b6 : d.b2; }

// The cushion layer of thickness t under the ditch: on a flat-bottomed
// shape a band reaching e beyond both walls whose top lies o under the
// ditch; on a chamfered one a band t thick along the bottom and the
// chamfers (a chamfer without height taken as 0.1 high). No points for a
// shape the table does not know.
inline std::vector<AcGePoint3d> CushionSection(const CDrainData& d, double t, double e, double o)
{
    const double left = -d.B / 2 - d.b1;
    if (IsFlatBottomed(d.VectorID)) {
        const double right = d.B / 2 + RightSide(d);
        return {AcGePoint3d(left - e, 0, -d.H - o - t), AcGePoint3d(left - e, 0, -d.H - o),
                AcGePoint3d(right + e, 0, -d.H - o), AcGePoint3d(right + e, 0, -d.H - o - t)};
    }
    if (!IsChamfered(d.VectorID)) return {};
    const double right = d.B / 2 + d.b2;
    const double g = d.h4 > 0.1 ? d.h4 : 0.1;
    const double s = t * std::hypot(g, d.c) / g;
    const double r = (g + t) * d.c / g;
    return {AcGePoint3d(right + d.c, 0, -d.H + d.h4),     AcGePoint3d(right, 0, -d.H),
            AcGePoint3d(left, 0, -d.H),                   AcGePoint3d(left - d.c, 0, -d.H + d.h4),
            AcGePoint3d(left - d.c - s, 0, -d.H + g),     AcGePoint3d(left - d.c - s + r, 0, -d.H - t),
            AcGePoint3d(right + d.c + s - r, 0, -d.H - t), AcGePoint3d(right + d.c + s, 0, -d.H + g)};
}

// The trench dug for the ditch: its bottom `bottom` reaching `beyond` (the
// cushion's widest extension; the chamfer on the chamfered shapes) and the
// working width beyond the walls, its top `top` wider by `run` each side.
inline std::vector<AcGePoint3d> ExcavationSection(const CDrainData& d, double widest, double work, double run,
                                                  double top, double bottom)
{
    if (!IsFlatBottomed(d.VectorID) && !IsChamfered(d.VectorID)) return {};
    const double beyond = IsChamfered(d.VectorID) ? d.c : widest;
    const double left = -d.B / 2 - d.b1 - beyond - work;
    const double right = d.B / 2 + RightSide(d) + beyond + work;
    return {AcGePoint3d(left - run, 0, top), AcGePoint3d(left, 0, bottom), AcGePoint3d(right, 0, bottom),
            AcGePoint3d(right + run, 0, top)};
}

// Keeps the part of the trench above the ground water (soil kind 0) or
// below it (any other kind; nothing, the solid deleted, when the trench's
// lowest bottom lies above it). 0, the solid untouched, when the ground
// water or the floor's ground is unknown; else 1. The project keeps its
// ground water level in metres, the floor's ground in millimetres.
inline int CutBySoil(CCalItem* item, AcDbEntity*& solid, double bottom, int floorId)
{
    const CPropVariant* kind = sfbag::ItemValue(item, "土壤性质");
    const int soil = kind ? kind->GetAsInteger() : 0;
    double water = 0, floorGround = 0;
    if (!CProjectInfoOpr::GetProjectDXSW(water)) return 0;
    if (!CProjectFloorOpr::GetFloorLDMBG(floorId, floorGround)) return 0;
    const double level = water * 1000.0 - floorGround;
    CEntityFactory* factory = CEntityFactory::Instance();
    AcDbEntity* rest = nullptr;
    if (soil == 0) {
        if (bottom < level) factory->getSlice(AcGePoint3d(0, 0, level), AcGeVector3d(0, 0, 1), solid, 0, rest);
        return 1;
    }
    if (bottom > level) {
        delete solid;
        solid = nullptr;
        return 1;
    }
    factory->getSlice(AcGePoint3d(0, 0, level), AcGeVector3d(0, 0, -1), solid, 1, rest);
    delete rest;
    return 1;
}

}  // namespace drainpath
