#pragma once
// What the bay window builders and the bay window rules share: the bay
// frame (x along the wall, y out of the wall into the bay, z up from the base
// level) and its turn into the drawing, the shape families of the record, the
// side rules, the corner points of a corner bay, and the collection of the
// finished parts and of the glazing, which owns every solid until the
// builder hands them out.

#include <vector>

#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"

class AcDbEntity;

namespace baywindow {

// Every pane is this thick, centred on its line.
constexpr double kPane = 8.0;
constexpr double kHalfPane = 4.0;
// Colours: boards and solid side pieces blue, glazing yellow.
constexpr int kBoardColour = 5;
constexpr int kGlassColour = 2;

// A side is glazed when its thickness lies below 0 by more than 0.000001.
bool Glazed(double thickness);
// A side has a solid piece when its thickness lies above 0 by more than
// 0.000001.
bool SolidSide(double thickness);
// How far the boards reach beyond a side: its thickness unless it is glazed,
// then the record's b1.
double Overhang(double thickness, double b1);

// A side is walled when its thickness lies above 0 by more than 0.000001
// (the same test as SolidSide); a thickness of 0 counts as glazed.
bool Walled(double thickness);
// How far the rules' boards reach beyond a side: its thickness when walled,
// else b1 (unlike Overhang, 0 gives b1).
double SideExtension(double thickness, double b1);

// The shape families of the record's VectorID.
enum class BayFamily { kNone, kRectangular, kTrapezoid, kCorner };
BayFamily FamilyOf(int vectorId);
// Whether the shape names a side wall on the left (-x) or on the right.
bool NamesLeftWall(int vectorId);
bool NamesRightWall(int vectorId);

// The turn of the bay frame into the drawing: about the vertical line through
// the base point by the angle, counter-clockwise about +z, from local +y (out
// of the wall) to the outward direction. False, with the identity, for a
// zero or not finite direction.
bool BayTurn(const AcGePoint3d& base, const AcGeVector3d& outward, AcGeMatrix3d& turn);

struct PlanPoint {
    double x, y;
};

// The plan points of a corner bay. Wall 1 runs from the base point (where
// the centre lines meet) along -x, its outer side +y; wall 2 leaves it in the
// direction (-cos angle, -sin angle), its outer side on the right of that
// direction. d1 and d2 are offsets from the centre lines of wall 1 and wall 2
// (positive outwards).
struct CornerPlan {
    double cosA = 1.0, sinA = 0.0;

    explicit CornerPlan(double angle = 0.0);
    // Only a corner strictly between 0 and pi has two legs that meet.
    bool Valid() const;
    // How far the meeting point of the two offset lines lies along each line.
    double k(double d1, double d2) const { return (d2 + d1 * cosA) / sinA; }
    double c(double d1, double d2) const { return (d1 + d2 * cosA) / sinA; }
    // Where the line at d1 beside wall 1 meets the line at d2 beside wall 2.
    PlanPoint K(double d1, double d2) const { return {k(d1, d2), d1}; }
    // The point at d2 beside wall 2 that lies `run` along wall 2 from the
    // centre line of wall 1.
    PlanPoint M(double run, double d1, double d2) const
    {
        const double s = run + c(d1, d2);
        return {k(d1, d2) - s * cosA, d1 - s * sinA};
    }
};

class CBayParts {
public:
    // The frame at the base point, turned so that the direction is local -y.
    CBayParts(const AcGePoint3d& base, const AcGeVector3d& direction);
    // Frees every solid not yet handed out.
    ~CBayParts();
    CBayParts(const CBayParts&) = delete;
    CBayParts& operator=(const CBayParts&) = delete;

    // False when the direction gives no turn (zero or not finite): nothing
    // can be placed.
    bool Placed() const { return m_placed; }

    // A box with its lowest local corner at (x, y, z), sized along local x,
    // y and z; null when a size is not positive or a value is not finite.
    AcDbEntity* Box(double x, double y, double z, double dx, double dy, double dz) const;
    // The closed outline at local height z extruded up by h; null when h is
    // not positive or a value is not finite.
    AcDbEntity* Prism(const std::vector<PlanPoint>& outline, double z, double h) const;

    // Turns the solid into place, colours it and appends it; null is passed
    // over.
    void Finish(AcDbEntity* solid, int colour);
    // Unites the pane into the glazing (null passes through unchanged). A
    // failed union frees every solid built so far and throws CPropException.
    void Glaze(AcDbEntity* pane);
    // Finishes the glazing as the last part and hands all parts out.
    std::vector<AcDbEntity*> Take();

private:
    void FreeAll();

    AcGePoint3d m_base;
    AcGeMatrix3d m_turn;
    bool m_placed = false;
    std::vector<AcDbEntity*> m_parts;
    AcDbEntity* m_glazing = nullptr;
};

}  // namespace baywindow
