// Tolerances and codes of the area and border geometry library, fixed once
// here; every class of the library and every caller that means "the
// library's tolerance" uses these values.
//
// Geometry is plan geometry: x and y in drawing units (millimetres). A
// border's z values are carried along (a point computed on a border takes
// the z interpolated between the border's begin and end), never used in a
// test. Bulges follow the polyline rule: bulge = tan(sweep / 4), positive
// counter-clockwise seen from +Z, 0 straight; a bulge belongs to the segment
// that starts at its point.
#pragma once

namespace qnarea {

// Default distance tolerance wherever a caller passes none: two points
// closer than this are one point, a border not longer than it is null.
inline constexpr double kGeTol = 1e-6;

// Vertex snapping of the area analysis and the area booleans: curve ends
// and crossings closer than this become one vertex of the plan graph.
inline constexpr double kAreaTol = 1e-3;

// Angle tolerance (radians) of CGeBorder::IsParallelTo when none is given.
inline constexpr double kParallelAngTol = 1e-3;

// Mitre limit of the polyline offsets: a corner point farther from its
// vertex than this many offset distances (a turn of more than about 172
// degrees) is replaced by the vertex moved along the next segment's normal.
inline constexpr double kMitreLimit = 15.0;

}  // namespace qnarea

// Relation of one border to another (CGeBorder::GetRelationWith). Contact
// means a distance not above the tolerance passed.
enum EGeBorderRelation {
    eGeBorderApart = 0,          // no contact, not on one line or circle
    eGeBorderApartOnCarrier = 1, // no contact, but on one line or one circle
    eGeBorderMeet = 2,           // contact at points only (crossing, touching, end to end)
    eGeBorderAlong = 3,          // they run along each other over a stretch
    eGeBorderOnOther = 4         // this border lies wholly on the other (equal included)
};

// Extension flags of CGeBorder::IntersectSides: a straight border extended
// at both ends is its whole line, an arc extended at either end its whole
// circle.
enum EGeBorderExtend {
    eGeExtendNone = 0,
    eGeExtendBegin = 1,
    eGeExtendEnd = 2,
    eGeExtendBoth = 3
};

// Answer of CQNGeoOpr::IsPtIn.
enum EGePtInPoly {
    eGePtOutside = 0,
    eGePtInside = 1,
    eGePtOnOutline = 2
};

// Modes of CQNGeoOpr::RemoveVertexNotNeed (bits; the callers pass 3).
enum EGeRemoveVertex {
    eGeRemoveRepeated = 1,  // vertices on the previous one (zero-length segments)
    eGeRemoveInline = 2     // vertices between two collinear straight segments
                            // running on, or two arcs on one circle turning alike
};
