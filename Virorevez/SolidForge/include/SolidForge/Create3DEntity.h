#pragma once
// Builders of solids and face bodies from plane outlines, shared by the
// component model views and the quantity rules. Every builder is static;
// nothing in the suite makes an instance. Conventions the builders keep:
// - millimetres, elevations as z, angles in radians; arguments taken by value
//   are the builder's own copies;
// - every entity returned is new, in memory only, and belongs to the caller;
//   null means nothing could be built (an ordinary outcome, not an error);
// - booleans run at tolerance 0.01 and consume their second operand unless a
//   builder says otherwise; a tested boolean that fails throws CPropException
//   "\nBOOL操作失败，导致实体被清空。" with code 0; no builder catches.

#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;
class AcDbPolyline;
struct CTBData;
struct CStairData;

// Test access to the private builders; see the friend declaration below.
template <int N>
struct CCreate3DEntityTestAccess;

class CCreate3DEntity {
public:
    CCreate3DEntity() = default;
    CCreate3DEntity(const CCreate3DEntity&) = default;
    // Copies nothing: the class has no data.
    CCreate3DEntity& operator=(const CCreate3DEntity&);
    // Says "Release CCreate3DEntity" in a message box: only an outside client
    // that makes and deletes an instance ever sees it.
    virtual ~CCreate3DEntity();

    // The closed outline extruded along vec (its length is the height), the
    // outline lying in its own plane with its bulges as drawn. Null for an
    // open outline, an area of 0.000001 or less, or a zero or non-finite vec.
    static AcDbEntity* EntityCreate(AcDbPolyline* outline, const AcGeVector3d& vec);

    // The closed section (placed at the path's start) swept along the path.
    static AcDbEntity* extrudeAlongPath_SameJM(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                               AcGeVector3d normal, AcDbPolyline* path);
    // The side sheets of the closed section swept along the path (the section
    // polyline is taken as closed either way); null for fewer than 2 points.
    static AcDbEntity* CreateFaceBody_extrudeAlongPathBy_Section(const AcDbPolyline* section, AcGeVector3d normal,
                                                                 AcDbPolyline* path);
    static AcDbEntity* CreateFaceBody_extrudeAlongPathBy_Section(const AcGePoint3dArray& points,
                                                                 const AcGeDoubleArray& bulges, AcGeVector3d normal,
                                                                 AcDbPolyline* path);

    // A vertical face from start to end (one segment with the bulge) of the
    // face height, its top cut along the line between the two top heights
    // when they differ by more than 0.001. Null for coincident ends.
    static AcDbEntity* CreateFaceEnt(double bulge, AcGePoint3d start, AcGePoint3d end, double startTop,
                                     double endTop, double faceHeight);

    // Face bodies swept from an outline: by a direction and a length, or by
    // an outline normal and an extrusion vector. A closed outline gives its
    // side sheets (the closing segment swept on its own, then united); an
    // open polyline one sheet along its segments. Points that repeat the
    // first are dropped; fewer than 2 points left, or a length that is not
    // positive, give null.
    static AcDbEntity* CreateFaceBody_By_Section(const AcDbPolyline* outline, AcGeVector3d dir, double length);
    static AcDbEntity* CreateFaceBody_By_Section(const AcDbPolyline* outline, const AcGeVector3d& normal,
                                                 const AcGeVector3d& vec);
    static AcDbEntity* CreateFaceBody_By_Section(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                 AcGeVector3d dir, double length);
    static AcDbEntity* CreateFaceBody_By_Section(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                                 AcGeVector3d normal, const AcGeVector3d& vec);
    // A sloped slab under the plane through pt with the normal: the outline's
    // prism from lowest - d up to highest, d the thickness measured
    // vertically, cut by the plane and by the plane (thickness - 0.015)
    // below it. With faceFlag set, the section face on the plane instead.
    static AcDbEntity* CreateEntity_Slice(AcDbPolyline* outline, AcGeVector3d normal, const AcGePoint3d& pt,
                                          double highest, double lowest, double thickness, int faceFlag);

    // Cuts the solid in place along the vertical cylinder through the plan
    // arc from first to second with the bulge, keeping the part within the
    // arc's sweep: inside the cylinder, or with a side direction outside
    // unless the direction points from the arc to its centre. 1 when cut;
    // 0 for ends at different elevations or a bulge of 0 (solid untouched)
    // or when nothing is left (solid deleted, pointer null). A failed
    // boolean deletes the solid, sets the pointer null and throws
    // CPropException.
    static int InciseEntity(AcGePoint3d first, AcGePoint3d second, double bulge, AcDbEntity*& solid);
    static int InciseEntity(AcGePoint3d first, AcGePoint3d second, double bulge, AcDbEntity*& solid,
                            AcGeVector3d side);
    // The spiral slab about the vertical axis through centre, from bottom up
    // to top over the angle (radians), its inner edge starting at start:
    // a solid of the width and thickness, or a helical face body when the
    // thickness is 0.06 or less. handedness 1 turns counter-clockwise seen
    // from above, any other value clockwise. Null for an angle not above 0,
    // a top not above the bottom or a start on the axis.
    static AcDbEntity* CreateLXB(AcGePoint3d centre, AcGePoint3d start, double angle, int handedness, double top,
                                 double bottom, double thickness, double width);

    // --- section bodies, curved slabs and point functions ---
    // (end of section bodies, curved slabs and point functions)

    // --- walls and slanted walls ---
    // (end of walls and slanted walls)

    // --- stairs and flights ---
    // (end of stairs and flights)

    // --- windows ---
    // (end of windows)

    // --- corner bay windows ---
    // (end of corner bay windows)

    // --- free bodies ---
    // (end of free bodies)

    // --- columns ---
    // (end of columns)

    // --- stair flight sections ---
    // The side section of a stair flight of the record's kind (40801 to
    // 40805), appended to `points` as a closed polygon in the plane
    // x = base.x, running along +y and rising in +z from base, the bottom of
    // the flight's start. Nothing for another kind, or a tread or riser of 0.
    static void GetTBJM_Points(const CTBData& data, AcGePoint3d base, AcGePoint3dArray& points);
    // (end of stair flight sections)

    // --- balcony and canopy bodies ---
    // One section per outline edge whose kind in the "|"-separated
    // description equals `kind` and that is longer than 1: the edge itself
    // (two points, its bulge), or with `band` set the band of the width
    // centred on it about `dir`. 0, sections empty, when the description
    // cannot be split; else 1. Points and bulges are only read.
    static int GetSpecialBorderInfo(AcGePoint3dArray& points, AcGeDoubleArray& bulges, AcGeVector3d dir,
                                    std::string description, int kind, int band,
                                    std::vector<CreateEntityPubFun::CSectioninfo>& sections, double width);
    // The slab (the outline extruded up by the thickness) with each section
    // extruded up by the wall height united into it. Null when nothing could
    // be built; `unused` is not read.
    static AcDbEntity* CreateYT_YP(const AcDbPolyline* outline, std::vector<CreateEntityPubFun::CSectioninfo> sections,
                                   double thickness, double unused, double wallHeight);
    // (end of balcony and canopy bodies)

private:
    // The tests reach the private builders through specialisations of this
    // template, one per test file.
    template <int N>
    friend struct CCreate3DEntityTestAccess;

    // --- stair flights, steps and rails ---
    // (end of stair flights, steps and rails)

    // --- stair flight handrails ---
    // The handrail of one side of a flight inserted at `insert`: a rail 100
    // high and 50 thick over the flight and its landings, its centre line
    // fsjb inside the side at x = insert.x + ltk, with its posts and sloped
    // balusters united in. Null for a kind outside 40801 to 40805.
    static AcDbEntity* CreateFS_TB(CTBData data, AcGePoint3d insert);
    // (end of stair flight handrails)

    // --- helix and arc stairs ---
    // A stair winding clockwise (seen from above) about a vertical axis, its
    // first tread's inner edge starting at base: N1 - 1 wedge treads with
    // their slabs and two handrails, two baluster pairs and an optional
    // landing, turned by the angle about the vertical through base. Null for
    // N1 below 2 or an inner radius R not above 0.
    static AcDbEntity* CreateHelixStair(AcGePoint3d base, double angle, CStairData data);
    // A curved flight from the base point (local origin) to (LW, LH): the
    // inner edge an arc of radius R, the outer one D1 further out, N1 - 1
    // treads between them with a lofted slab, two lofted handrails, two
    // baluster pairs and an optional landing; turned by the angle about the
    // local origin's vertical, then moved to base. Null when the edges
    // cannot be made (N1 below 2, R below half the chord, no tread width).
    static AcDbEntity* CreateArcStair(AcGePoint3d base, double angle, CStairData data);
    // The slab, inner-rail and outer-rail cross-sections at the upper edge
    // (points 0-3) and the lower edge (points 4-7) of the tread with the four
    // corners (outer and inner at the upper edge, inner and outer at the
    // lower edge), appended to s, a and b. Nothing for fewer corners or a
    // record without tread width or riser.
    static void CreateOtherEnt(AcGePoint3dArray& corners, CStairData data, AcGePoint3dArray& s,
                               AcGePoint3dArray& a, AcGePoint3dArray& b);
    // (end of helix and arc stairs)

    // --- straight stairs ---
    // (end of straight stairs)

    // --- parallel stairs ---
    // (end of parallel stairs)

    // --- corner stairs ---
    // (end of corner stairs)

    // --- split stairs ---
    // (end of split stairs)

    // --- window bodies ---
    // (end of window bodies)

    // --- corner bay window pieces ---
    // (end of corner bay window pieces)

    // --- dormer windows ---
    // (end of dormer windows)
};
