#pragma once
// CEntityFactory: the solid service of the suite, on OpenCASCADE.
//
// Bodies. Every solid and face body the service makes is a new CCustom3dEnt
// (an AcDb3dSolid) that belongs to the caller. A face body, or sheet, is a
// body whose faces bound no solid. The operations that read or change a body
// accept any AcDb3dSolid; any other entity, and a null pointer, is "no body".
// An AcDb3dSolid whose shape is null is an empty body.
// Lengths are millimetres, volumes mm3, areas mm2.
//
// Rules that hold for every operation:
//  - A builder returns null when it cannot build (degenerate or inconsistent
//    input, a failure of the modeller); it never returns an empty body.
//  - Null and empty operands: see booleanOper. Nothing is ever deleted that
//    is resident in a drawing (an entity with an object id): where the rules
//    below delete an entity, a resident one is left to its database instead
//    (an emptied first operand keeps its pointer and gets a null shape; a
//    consumed second operand is left as it is).
//  - Profiles are points with one bulge per point: bulge i belongs to the
//    segment from point i to point i + 1, the last to the segment closing
//    the outline. A missing bulge counts as 0; repeated points (closer than
//    1e-6) are merged, and a closed outline whose last point repeats the
//    first drops it. A bulge is tan(sweep / 4), positive turning
//    counter-clockwise seen from the tip of the profile normal passed with
//    it, whatever the direction of the extrusion or sweep. A zero normal is
//    replaced by the normal of the points' own plane (null when they have
//    none).
//  - A closed profile of a solid builder is made planar: its points are
//    projected onto the plane with the normal through the base point
//    (extrude), the profile's origin (helices) or the first point (others). An open profile of a face-body builder
//    keeps its points where they are (a bulged segment between points of
//    different heights becomes the arc through both ends and the bulge's
//    middle point raised to their mean height).
//  - Tolerances: booleans and interference use the fuzzy value passed (the
//    suite passes 0.01; anything below 1e-7 counts as 1e-7). Slices, sweeps
//    and primitives work at the modeller's precision (1e-7).
//
// Mass properties. The volume is that of the solids. The area is the whole
// boundary: every face of a solid once, every face of a sheet twice (both
// sides), so a sheet of area A reports 2A and a solid turned into its faces
// (GetEntity_AllFaces) reports twice its surface.
//
// Interference. Two bodies interfere when their common part, computed with
// the tolerance as fuzzy value, is thicker than the tolerance: for solids
// 2V / S > tol (V the common volume, S its surface area; a slab of the common
// part of thickness t gives t), for sheets 2A / L > tol (A the common area, L
// its boundary length; a strip of width w gives w). Bodies that only touch,
// or overlap by less than the tolerance, do not interfere. A solid and a
// sheet interfere when the part of the sheet inside the solid is wider than
// the tolerance; a sheet lying on a solid's face counts as inside (so a
// finish face that a neighbour covers interferes with it, and subtracting
// the neighbour removes it). No body interferes with a null or empty one.
//
// Slices keep the part on the side into which the normal points (the open
// half-space): faces of a sheet that lie in the cutting plane belong to
// neither part and are dropped.
//
// Mode. GetMode is the creation mode set by the innermost open
// CEntityCreateModeCtl (0 when none is open). The service builds alike in
// every mode; the callers keep one solid cache per mode (1 for the 3D
// display, anything else for calculation).
#include <vector>

#include "Host/AcDbEntity.h"
#include "Host/AcDbExtents.h"
#include "Host/AcDbObjectId.h"
#include "Host/AcGePlane.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbCurve;
class AcDbDatabase;
class AcDbPolyline;
class CEntityCreateModeCtl;

class CEntityFactory {
 public:
  // Boolean operation types.
  enum { kUnion = 0, kSubtract = 1, kIntersect = 2 };
  // The fuzzy value the suite passes to booleans and interference tests.
  static constexpr double kDefaultTol = 0.01;

  // The singleton, made on first use; Release destroys it (a later Instance
  // makes a new one). The mode and the body counts are kept apart from the
  // object and survive a Release.
  static CEntityFactory* Instance();
  static void Release();

  // Virtual table: the destructor, then the planar face body bounded by a
  // closed polyline (its vertices as world points, its bulges in the plane of
  // its normal), at the outline's position; null for an open polyline or one
  // that bounds no area.
  virtual ~CEntityFactory();
  virtual AcDbEntity* CreateFaceBody(const AcDbPolyline* outline);

  // ------------------------------------------------------------ booleans

  // Combines b into a: type 0 unites, 1 subtracts b from a, 2 intersects.
  // The result replaces a's shape in place (a keeps its object and
  // properties); an empty result deletes a and sets it null. keep 1 leaves b
  // as it was; keep 0 consumes b: it is deleted and set null on every return,
  // success or failure, so the caller never frees it.
  // Null or empty operands (no modelling happens):
  //  - a empty, union: a becomes b (keep 0 hands b's object over, keep 1 a
  //    copy of it); subtraction and intersection leave a empty (null);
  //  - b empty: union and subtraction leave a unchanged; intersection
  //    deletes a and sets it null.
  // Union of a solid and a sheet gives a body holding both. Subtracting a
  // sheet from a solid leaves the solid unchanged (a sheet has no volume);
  // subtracting a solid from a sheet removes the sheet's part inside it.
  // Returns 1 on success, 0 on failure: an unknown type, a or b an entity
  // that is no body, a and b the same object (nothing changes, nothing is
  // consumed), or a failure of the modeller (a unchanged).
  int booleanOper(int type, AcDbEntity*& a, AcDbEntity*& b, int keep = 0, double tol = kDefaultTol);

  // The same with several second operands in one modeller call (type 0 or 1
  // only): a united with, or less, all of tools. Null entries are passed
  // over; keep 0 consumes every tool (its entry set null). 0 on failure as
  // above, also for type 2.
  int booleanOperMany(int type, AcDbEntity*& a, std::vector<AcDbEntity*>& tools, int keep = 0,
                      double tol = kDefaultTol);

  // Non-zero when a and b interfere (see the header). Neither changes.
  int checkInterference(const AcDbEntity* a, const AcDbEntity* b, double tol = kDefaultTol);

  // When a and b interfere, applies booleanOper(type, a, b, keep, tol) and
  // returns its result (1); otherwise returns 0 and changes nothing (b is not
  // consumed, whatever keep says).
  int checkInterference_booleanOper(int type, AcDbEntity*& a, AcDbEntity*& b, int keep = 1, double tol = kDefaultTol);

  // Subtracts from a every tool that interferes with it, the tools staying
  // as they are: the same body, and the same tools subtracted, as
  // checkInterference_booleanOper(kSubtract, a, tool, 1, tol) applied to
  // each tool in list order, made where it can in one modeller call (the
  // tools whose boxes overlap a's, the interfering ones read from the call's
  // history). `subtracted` gets one entry per tool: 1 subtracted, 0 not
  // interfering (or null, empty, a itself), -1 interfering but refused by
  // the modeller, or a solid it cannot trust (one whose faces cross
  // themselves) within a's box, which is not subtracted. A refused call with all tools is made again one tool at a
  // time, so one bad tool still leaves the others subtracted. Returns 1 when
  // no tool was refused; 0 when one was, or when a is an entity that is no
  // body. With `taken`, each tool gets what its cut took from a: the volume,
  // and the area as getMassProp counts it (what a lost less what it gained);
  // zero for a tool not subtracted. Tools whose boxes overlap each other
  // share what they take in list order, as one cut after another would.
  struct Taken {
    double volume = 0;
    double area = 0;
  };
  int subtractInterfering(AcDbEntity*& a, const std::vector<AcDbEntity*>& tools, std::vector<int>& subtracted,
                          double tol = kDefaultTol, std::vector<Taken>* taken = nullptr);

  // Non-zero when the modeller can trust the body's shape: a solid none of
  // whose faces crosses itself (a tool it cannot trust spoils the cut of the
  // others in one call). 0 for null, no body or an empty one.
  int isSound(const AcDbEntity* body);

  // ------------------------------------------------------------ measures

  // Volume (mm3) and whole surface area (mm2), replacing both. 1 on success;
  // 0 with both set to 0 for no body or an empty one.
  int getMassProp(const AcDbEntity* body, double& volume, double& area);
  // The centre of mass of the solids, or of the faces of a sheet. 1 when
  // found; 0 (point unchanged) for no body or an empty one.
  int getCentroid(const AcDbEntity* body, AcGePoint3d& centroid);
  // The tight bounding box of any entity; 0 (extents unchanged) when the
  // entity is null or has no extents.
  int GetExtents(const AcDbEntity* entity, AcDbExtents& extents);

  // ------------------------------------------------------------ cuts

  // Cuts e in place by the plane through pt with the normal and keeps the
  // part on the side the normal points to; e is deleted and set null when
  // nothing is left there. With flag 1 the other part comes back in rest as
  // a new body (null when there is none); with any other flag rest is not
  // touched. 1 on success; 0 (nothing changed) for no body, an empty one, a
  // zero normal, or a failure of the modeller.
  int getSlice(const AcGePoint3d& pt, const AcGeVector3d& normal, AcDbEntity*& e, int flag, AcDbEntity*& rest);
  int getSlice(const AcGePlane& plane, AcDbEntity*& e, int flag, AcDbEntity*& rest);
  // Replaces e's shape by its section with the plane through pt with the
  // normal: the planar faces where the plane crosses its solids. When the
  // plane misses them e is deleted and set null. 1 on success, 0 as getSlice.
  int getSliceFace(AcDbEntity*& e, const AcGePoint3d& pt, const AcGeVector3d& normal);
  // Replaces e's shape by all the faces that bound it, as a sheet (a sheet
  // stays as it is). 0 for no body or an empty one.
  int GetEntity_AllFaces(AcDbEntity*& e);

  // A copy of any entity (of the same class), or null.
  AcDbEntity* clone(const AcDbEntity* entity);

  // ------------------------------------------------------------ builders

  // The closed profile, in the plane through base with the normal, swept
  // along vec. scale is the size of the end section against the start
  // section (about the profile's centroid; 0 or below counts as 1), taper
  // the angle in radians by which the side faces lean inwards (0 for a
  // prism; negative leans outwards): the end section is the start section
  // offset inwards by |h| tan(taper), h the height of vec along the normal.
  // Null when vec lies in the profile plane, the profile bounds no area, or
  // the taper consumes it.
  AcDbEntity* extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGePoint3d& base,
                      const AcGeVector3d& normal, const AcGeVector3d& vec, double scale = 1.0, double taper = 0.0);
  // The closed profile swept along a path curve (a polyline with lines and
  // arcs, a 3D polyline, a line or an arc). The profile is taken where it
  // is: callers place it at the path's start, across the path. On a planar
  // path the profile keeps its angle to the path's plane (its normal is the
  // fixed binormal), so lines and arcs sweep exactly; corners between
  // segments are mitred. A single straight segment is a plain extrusion.
  AcDbEntity* extrudeAlongPath(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                               const AcGeVector3d& normal, const AcDbCurve* path);

  // The planar face body bounded by the closed outline. An outline off its
  // plane by more than 0.001 is refused, except a quadrilateral of straight
  // sides, which becomes the ruled face between its first and third sides.
  AcDbEntity* CreateFaceBody(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, const AcGeVector3d& normal);
  // The sheet swept from an outline: along the unit normal by the distance
  // (negative: the other way), or along vec. The outline is open when it has
  // fewer bulges than points (then n - 1 segments), else closed (a tube of
  // side faces without ends).
  AcDbEntity* CreateFaceBody_extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                     const AcGeVector3d& normal, double distance);
  AcDbEntity* CreateFaceBody_extrude(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                     const AcGeVector3d& normal, const AcGeVector3d& vec);
  // The sheet swept from an outline (open or closed as above) along a path,
  // as extrudeAlongPath.
  AcDbEntity* CreateFaceBody_extrudeAlongPath(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                                              const AcGeVector3d& normal, const AcDbCurve* path);

  // A loft through the sections in order. flag 0: closed loops (3 points
  // or more each) and a solid; flag 1: open sections (2 points or more) and
  // a sheet. Two sections are joined by ruled faces, more by smooth ones
  // unless `ruled`, which joins each section to the next by ruled faces,
  // vertex to vertex in the order given.
  // Null for fewer than two sections or sections of different point counts.
  AcDbEntity* create_by_faces_to_skin(const std::vector<AcGePoint3dArray>& sections, int flag, bool ruled = false);

  // Primitives. Sizes must be finite and not 0; null otherwise.
  // A box from the corner, dx, dy and dz along +X, +Y, +Z (a negative size
  // runs the other way).
  AcDbEntity* createBox(const AcGePoint3d& corner, double dx, double dy, double dz);
  // A cylinder (equal radii), cone (one radius 0) or frustum from the base
  // centre to the top centre. Radii must not be negative nor both 0.
  AcDbEntity* createCone(const AcGePoint3d& baseCentre, const AcGePoint3d& topCentre, double baseRadius,
                         double topRadius);
  AcDbEntity* createSphere(const AcGePoint3d& centre, double radius);
  // The sphere's surface as a sheet.
  AcDbEntity* createSphereFace(const AcGePoint3d& centre, double radius);
  // An ellipsoid with semi-axes a, b and c along X, Y and Z, standing on the
  // origin: the part of height `height` measured down from its top, its base
  // in the plane z = 0 (a height of 2c or more gives the whole ellipsoid,
  // resting on the origin). Volume pi a b h^2 (3c - h) / (3 c^2).
  AcDbEntity* createEllipsoid(double height, double a, double b, double c);
  // A pyramid from the base polygon to an apex, or a frustum from the base
  // polygon to a top polygon of as many points. The direction is accepted
  // for the callers' signature; base and apex (or top) fix the solid. Null
  // when the apex or top lies in the base plane.
  AcDbEntity* createPyramid(const AcGePoint3dArray& base, const AcGeVector3d& direction, const AcGePoint3d& apex);
  AcDbEntity* createPyramid(const AcGePoint3dArray& base, const AcGeVector3d& direction, const AcGePoint3dArray& top);
  // A tube from start to end (the axis vector is accepted and not needed),
  // between the radii; inner 0 gives a cylinder. Null unless 0 <= inner <
  // outer.
  AcDbEntity* createPipe(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& axis, double outerRadius,
                         double innerRadius);
  // The side face (a sheet) of a cylinder or cone from start (radius r1) to
  // end (r2), from startAngle to endAngle in degrees, counter-clockwise seen
  // from the end. Angle 0 lies along the world X axis projected across the
  // axis (the world Y axis for an axis along X). 0 and 360 give the full
  // face.
  AcDbEntity* create_face_cylinder_cone(const AcGePoint3d& start, const AcGePoint3d& end, double r1, double r2,
                                        double startAngle, double endAngle);
  // A helical sweep about the axis from bottom to top. The profile is given
  // in its own plane coordinates: x across the middle line (outwards along
  // startDir), y along the axis, its origin on the helix of the radius at
  // the bottom, bulges seen from the profile's +z (x cross y). turn 0 runs
  // counter-clockwise seen from the top, any other value clockwise; pitch is
  // the rise per turn. createHelix sweeps a closed profile into a solid,
  // create_face_helix an open one into a sheet (open or closed by the bulge
  // count as CreateFaceBody_extrude).
  AcDbEntity* createHelix(const AcGePoint3dArray& profile, const AcGeDoubleArray& bulges, const AcGePoint3d& bottom,
                          const AcGePoint3d& top, const AcGeVector3d& startDir, int turn, double radius, double pitch);
  AcDbEntity* create_face_helix(const AcGePoint3dArray& profile, const AcGeDoubleArray& bulges,
                                const AcGePoint3d& bottom, const AcGePoint3d& top, const AcGeVector3d& startDir,
                                int turn, double radius, double pitch);

  // ------------------------------------------------------------ service

  // The creation mode (see the header).
  static int GetMode();
  // The number of CCustom3dEnt bodies that exist now (in callers' hands or in
  // a drawing), and the most that existed at one time since the library was
  // loaded.
  static int GetEntNum();
  static int GetEntityMaxCount();
  // Hands the modeller's freed memory back to the system. Bodies are not
  // touched and the counts do not change.
  static void ClearUpMemory();

  // Appends the entities to the model space of the database (the working
  // one when null) and closes them; the drawing owns them from then on. An
  // AcDb3dSolid of another class is replaced by a CCustom3dEnt holding its
  // shape and properties (the original is deleted), so that every display
  // solid can be found again. Each appended entry of `entities` is set null;
  // its id is appended to `ids` when given. Null entries and entities already
  // in a database are passed over. Returns the number appended (0 without a
  // database).
  int AddEntityToDbs(std::vector<AcDbEntity*>& entities, AcDbDatabase* db = nullptr,
                     std::vector<AcDbObjectId>* ids = nullptr);

 protected:
  CEntityFactory();

 private:
  friend class CEntityCreateModeCtl;
  static void SetMode(int mode);
};
