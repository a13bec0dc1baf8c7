#pragma once
// What the bay window builders share: the bay frame (x along the wall, y out
// of the wall into the bay, z up from the base level), the overhang and side
// rules of the record, and the collection of the finished parts and of the
// glazing, which owns every solid until the builder hands them out.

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

struct PlanPoint {
    double x, y;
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
