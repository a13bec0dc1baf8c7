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
class CCalEntity;
struct CStairData;
struct CTBData;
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
    // prism from lowest - d up to highest (d the thickness measured
    // vertically, 0.03 more each way), cut by the plane and by the plane the
    // thickness below it. With faceFlag set, the section face on the plane
    // instead.
    // Null for a normal without length or an upright plane.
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
    // The first section of the component, placed at start facing
    // startDirection, swept along the path. Null when the component has no
    // section or the sweep fails.
    static AcDbEntity* CreateEntity_JM(int comId, AcGePoint3d start, AcDbPolyline* path, AcGeVector3d startDirection);
    // The section swept along the path; its volume and area go to info as
    // "Volume" and "Area" (info untouched when nothing is built).
    static AcDbEntity* CreateEntity_JM_Path(AcGePoint3dArray& sectionPoints, AcGeDoubleArray& sectionBulges,
                                            AcGeVector3d direction, AcDbPolyline* path,
                                            CreateEntityPubFun::CEntityinfo& info);
    // The arched (barrel-vault) slab over the closed plan outline: the arch
    // through the springing points ptBegin and ptEnd with the rise above the
    // chord's middle, run along the horizontal square to the chord past
    // ptFar and ptNear; a shell of the thickness (solid non-zero) or the
    // vault's face (solid 0). When the springings differ in height the ends
    // are trimmed vertically at the higher one and level at the lower one.
    // `bulge` is not used. Null for a rise of 0, a null or open outline or
    // nothing left; a failed boolean throws CPropException.
    static AcDbEntity* CreateGB(AcGePoint3d ptBegin, AcGePoint3d ptEnd, double rise, double bulge, AcGePoint3d ptFar,
                                AcGePoint3d ptNear, double thickness, AcDbPolyline* outline, int solid);
    // The dome slab: the spherical cap of the rise over the level circle of
    // the radius about base; mode 0 the shell of the thickness, 1 its outer
    // face, 2 its inner face. Null for a rise or radius of 0 or nothing
    // built; a failed boolean throws CPropException.
    static AcDbEntity* CreateQB(AcGePoint3d base, double radius, double rise, double thickness, int mode);
    // The point halfway between first and second.
    static void GetMidpoint(const AcGePoint3d& first, const AcGePoint3d& second, AcGePoint3d& mid);
    // The point moved by distance away from `from` (towards it when
    // negative), or along direction; a zero direction leaves it. Always 1.
    static int ExcursionPoint(AcGePoint3d point, AcGePoint3d from, double distance, AcGePoint3d& result);
    static int ExcursionPoint(AcGePoint3d point, AcGeVector3d direction, double distance, AcGePoint3d& result);
    // (end of section bodies, curved slabs and point functions)

    // --- walls and slanted walls ---
    // Walls swept from an axis segment (a line, or an arc of the polyline
    // bulge). A width above 0.06 gives a solid of that width centred on the
    // axis; 0.06 or less a face body on the axis. Ends within 2.0 of each
    // other give null. When the two top heights differ by more than 0.001 the
    // top is cut along the line between them.
    //
    // Upright, extruded by `height` from the points' elevation; the tops lie
    // startHeight above start and endHeight above end.
    static AcDbEntity* CreateWall(double bulge, AcGePoint3d start, AcGePoint3d end, double startHeight,
                                  double endHeight, double width, double height);
    // Upright, between absolute elevations: top at start, top at end, bottom
    // at start, bottom at end (the points' own z is ignored; other than four
    // values give null). A sloped bottom is cut like a sloped top.
    static AcDbEntity* CreateWall(double bulge, AcGePoint3d start, AcGePoint3d end,
                                  const AcGeDoubleArray& elevations, double width);
    // Tilted along `direction`: a solid swept by the direction itself, a face
    // swept along it up to startHeight.
    static AcDbEntity* CreateXQiang(double bulge, AcGePoint3d start, AcGePoint3d end, double startHeight,
                                    double endHeight, double width, const AcGeVector3d& direction);
    // Tilted along `direction`, swept until it has risen by `height`.
    static AcDbEntity* CreateXQiang(double bulge, AcGePoint3d start, AcGePoint3d end, double startHeight,
                                    double endHeight, double width, const AcGeVector3d& direction, double height);
    // (end of walls and slanted walls)

    // --- stairs and flights ---
    // The solid of the stair component, by its stair kind (VectorID 40301 to
    // 40328), turned by the angle about the vertical through base; null when
    // its record cannot be read or the kind is unknown. A failed tested
    // union of a kind builder throws CPropException.
    static AcDbEntity* CreateStair(int componentId, AcGePoint3d base, double angle);
    // One stair flight with its handrails (kqsz 1: one side, 3: both), its
    // stepped part ending on base's Y, turned by the angle about the
    // vertical through base; null when the section gives no solid.
    static AcDbEntity* CreateTB(const CTBData& data, AcGePoint3d base, double angle);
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
    // The solid of the component's shape description: its boxes, spheres,
    // frustums, cones, pyramids and prisms, each repeated by its multiplier
    // and combined with the bodies before it by its relation (1 union, 2
    // subtraction, else intersection); built about the origin, turned by
    // `angle` about the vertical and moved to insertPoint. Null without a
    // shape, with a section body in it, or when nothing could be built.
    static AcDbEntity* CreateEntity_Body(int comId, AcGePoint3d insertPoint, double angle);
    // (end of free bodies)

    // --- columns ---
    // The column's closed plan section (z 0, one bulge per point) from bottom
    // to top, or along its axis "vctDir" when its bag says "n_nIsXZhu". A
    // section of kind 20201 measured in any unit but "m" gets toothed
    // shoulders (width "B1", notches "H1" of its shape parameters) where it
    // meets the walls (304 to 308) and foundations (502) related to it.
    static AcDbEntity* CreatePole(const CCalEntity* entity, int comId, const AcGePoint3dArray& points,
                                  const AcGeDoubleArray& bulges, double top, double bottom, int sectionKind,
                                  const std::string& unit);
    // (end of columns)

    // --- stair flight sections ---
    // The side section of a stair flight of the record's kind (40801 to
    // 40805), appended to `points` as a closed polygon in the plane
    // x = base.x, running along +y and rising in +z from base, the bottom of
    // the flight's start. Nothing for another kind, or a tread or riser of 0.
    static void GetTBJM_Points(const CTBData& data, AcGePoint3d base, AcGePoint3dArray& points);
    // (end of stair flight sections)

    // --- entrance steps and ramps ---
    // The entrance step (kinds 80601 to 80604) or ramp (80701 to 80704)
    // comId from its shape parameters: built in the frame where the flight
    // is approached from local -Y and rises to the line through base, then
    // turned about the vertical through base so that local -Y points along
    // `direction`. Null for an unreadable record, a step without risers or
    // whose body cannot be built, or a ramp of another kind. A missing part
    // is simply left out; nothing throws.
    static AcDbEntity* CreateStep(int comId, AcGePoint3d base, AcGeVector3d direction);
    static AcDbEntity* CreateRamp(int comId, AcGePoint3d base, AcGeVector3d direction);
    // (end of entrance steps and ramps)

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
    // Flight parts in the working frame: climbing +Y from q, across +X.
    // A plain flight of n steps (riser h, tread b), its slab t thick across
    // the pitch, w wide; null for no step or a degenerate section.
    static AcDbEntity* CreatePTTD(int n, double t, double h, double b, double w, const AcGePoint3d& q);
    // The same flight with its lower end cut level at depth e below q.
    static AcDbEntity* CreateTSTD(int n, double t, double h, double b, double w, double e, const AcGePoint3d& q);
    // A handrail band 100 high and 50 wide climbing H over L + b from q, with
    // two posts for the railing height g.
    static AcDbEntity* CreateFS(double H, double L, double g, double h, double b, const AcGePoint3d& q);
    // A 25 x 25 post g - 100 high standing at q, its top following the pitch h / b.
    static AcDbEntity* CreateLG(double g, double h, double b, const AcGePoint3d& q);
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
    // Flights in one line climbing +Y to base's Y, D1 wide from base.x: one
    // flight, two with a landing, three with two landings; and the steps on
    // a central spine.
    static AcDbEntity* CreateZXDPStair(AcGePoint3d base, double angle, CStairData data);
    static AcDbEntity* CreateZXSPStair(AcGePoint3d base, double angle, CStairData data);
    static AcDbEntity* CreateZXSanPStair(AcGePoint3d base, double angle, CStairData data);
    static AcDbEntity* CreateYBStair(AcGePoint3d base, double angle, CStairData data);
    // (end of straight stairs)

    // --- parallel stairs ---
    // Flights side by side turning back at a full-width landing that ends
    // just short of base's Y: two flights beside a well, or three flights
    // of equal width between two wells.
    static AcDbEntity* CreateBZSPStair(AcGePoint3d base, double angle, CStairData data);
    static AcDbEntity* CreatePXStair(AcGePoint3d base, double angle, CStairData data);
    // (end of parallel stairs)

    // --- corner stairs ---
    // Two flights with a quarter turn to the right at a square landing (an L
    // in plan), by the stair kind: 40313 base point at the inner corner,
    // rails on the outer side; 40314 base point at the landing's outer
    // corner, rails on the inner side; 40315 inner corner, no rails; 40316
    // outer corner, rails on both sides. Turned by the angle about the
    // vertical through the base point. Every union is tested: a failure
    // throws CPropException and leaves nothing built.
    static AcDbEntity* CreateZJSPStair(AcGePoint3d base, double angle, CStairData data);
    // Three flights with two quarter turns to the right (a U whose middle
    // flight runs across), from the start corner, rails on the inside; kind
    // 40319 adds a landing at the top of flight 3. Tested unions as above.
    static AcDbEntity* CreateZJSanPStair(AcGePoint3d base, double angle, CStairData data);
    // (end of corner stairs)

    // --- split stairs ---
    // A centre flight (D1 wide) to a landing (D2 deep) from which flight 2
    // climbs to the right and flight 3 to the left, both D2 wide; the base
    // point is the start corner on the centre flight's -X edge. Tested
    // unions as above.
    static AcDbEntity* CreateSFZJStair(AcGePoint3d base, double angle, CStairData data);
    // A centre flight to a centre landing, side flights to the left and
    // right to two side landings, and from each a return flight alongside
    // the centre flight. D1 is the width of the centre and return flights,
    // D2 that of the side flights and the depth of the landings (the
    // dispatcher hands over the stored values exchanged). The base point lies
    // on the landings' far edge, level with the left return flight's -X edge.
    // The unions of the landing rail pieces and the last two are not tested.
    static AcDbEntity* CreateSPSFStair(AcGePoint3d base, double angle, CStairData data);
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
