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

#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;
class AcDbPolyline;
struct CWindowData;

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
    // The solids of bay window (type 604) or dormer (type 606) comId, read
    // from its shape parameters: boards and side pieces, then the glazing
    // (bay), or roof, walls, face and infill (dormer). Empty for any other
    // type, a bay shape outside 60401 to 60409, or input the shape cannot
    // be built from. A failed union of the glazing frees every solid built
    // so far and throws CPropException.
    static std::vector<AcDbEntity*> CreateWindowEnt(int comType, int comId, AcGePoint3d basePoint,
                                                    AcGeVector3d direction);
    // (end of windows)

    // --- corner bay windows ---
    // The corner bay window comId around the corner at basePoint, where leg 1
    // runs along local -x and leg 2 leaves at cornerAngle (radians, strictly
    // between 0 and pi) from it: bottom board, top board, end pieces of leg 1
    // and leg 2 when solid, glazing. Empty for another angle or a record that
    // gives no finite geometry; a failed union frees every solid built so
    // far and throws CPropException.
    static std::vector<AcDbEntity*> CreateZJPC(AcGePoint3d basePoint, AcGeVector3d direction, double cornerAngle,
                                               double wallThickness, double width1, double width2, int comId);
    // (end of corner bay windows)

    // --- free bodies ---
    // (end of free bodies)

    // --- columns ---
    // (end of columns)

private:
    // The tests reach the private builders through specialisations of this
    // template, one per test file.
    template <int N>
    friend struct CCreate3DEntityTestAccess;

    // --- stair flights, steps and rails ---
    // (end of stair flights, steps and rails)

    // --- straight stairs ---
    // (end of straight stairs)

    // --- parallel stairs ---
    // (end of parallel stairs)

    // --- corner stairs ---
    // (end of corner stairs)

    // --- split stairs ---
    // (end of split stairs)

    // --- window bodies ---
    // Rectangular bay window (shapes 60401 to 60404) in the frame where the
    // direction is local -y.
    static std::vector<AcDbEntity*> CreateJXPC(AcGePoint3d basePoint, AcGeVector3d direction, CWindowData data);
    // Trapezoid bay window (60405 to 60409); empty when the side angles
    // cannot be formed (60405 with b <= 4 or b1 = 0, a side angle whose sine
    // is not positive).
    static std::vector<AcDbEntity*> CreateTXPC(AcGePoint3d basePoint, AcGeVector3d direction, CWindowData data);
    // (end of window bodies)

    // --- corner bay window pieces ---
    // (end of corner bay window pieces)

    // --- dormer windows ---
    // The dormer on the roof plane through basePoint with the upward normal
    // direction, its parts cut to the side of the plane the normal points
    // to: roof (colour 3), side walls and wall below the opening (2),
    // window face (5), infill (2). Empty for a shape outside 60601 to 60608,
    // a normal without a horizontal part or not pointing up, or a record
    // that gives no finite roof.
    static std::vector<AcDbEntity*> CreateLHC(AcGePoint3d basePoint, AcGeVector3d direction, CWindowData data);
    // The roof and (but for shape 60606) the united side walls, in the
    // dormer's local frame, neither placed nor coloured.
    static std::vector<AcDbEntity*> CreateLHC_Top(AcGePoint3d basePoint, AcGeVector3d direction, CWindowData data);
    // (end of dormer windows)
};
