#pragma once
// The quantity rules of columns: one rule object serving every column rule
// id, dispatching each rule to its member.
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGeDefs.h"
#include "QuantCore/CalAlgRule.h"

class AcDbCurve;
class AcDbEntity;
class AcDbPolyline;
class CCalEntity;
class CCalItem;
class CComProp;

// Test access to the private members; each test file specialises it with
// its own N.
template <int N>
struct CCalAlgMethodPoleTestAccess;

class CCalAlgMethodPole : public CCalMethod {
public:
    CCalAlgMethodPole();
    ~CCalAlgMethodPole() override = default;

    // --- rule dispatch and bodies ---
    // (end of rule dispatch and bodies)

    // --- formwork, plaster and special shapes ---
    // The face builders of the formwork and plaster rules. Each appends the
    // faces it builds (sheets of the column's sides, owned by the caller from
    // then on) to `faces` and reports their summed measures in `totals` as
    // "Volume" and "Area". Faces are built from z 0 over `height` and moved
    // up to `bottom`; a slanted column ("n_nIsXZhu", "vctDir") leans them
    // along its axis so that they rise by the same amounts. `top` is not read.
    //
    // One face per section edge (edges 2 and 5 left out for the six-point
    // kinds "20104" and "20404"); totals replaced. 0 when an edge gives no
    // face (the faces built so far stay in `faces`).
    int GetSideFaces(CCalEntity* entity, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top,
                     double bottom, double height, std::vector<AcDbEntity*>& faces,
                     CreateEntityPubFun::CEntityinfo& totals, const std::string& kind);
    // The faces of a column set into walls (304, 305) and foundations (502):
    // its side faces less what the neighbours bury, plus the neighbours'
    // faces beside it within the toothing width "B1" (read when `toothing`
    // is 1). One face body; totals replaced when it exists. 0 when the side
    // faces cannot be built.
    int GetWallColumnFaces(CCalEntity* entity, int comId, const AcGePoint3dArray& points,
                           const AcGeDoubleArray& bulges, double top, double bottom, double height,
                           std::vector<AcDbEntity*>& faces, CreateEntityPubFun::CEntityinfo& totals, int toothing);
    // The faces of the edges whose section-edge code equals `plasterCode`;
    // totals added to. 0 when the codes are missing or cannot be split, or a
    // face cannot be built. A code list shorter than the edges it is read
    // for throws std::out_of_range.
    int GetPlasterFaces(CCalEntity* entity, int comId, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                        int plasterCode, double top, double bottom, double height, std::vector<AcDbEntity*>& faces,
                        CreateEntityPubFun::CEntityinfo& totals, const std::string& kind);
    // The section edges (start, end, bulge) whose code equals `plasterCode`
    // and that are at least 0.001 long; `edges` is replaced. 0 when the codes
    // are missing or cannot be split; a list shorter than the edges throws
    // std::out_of_range.
    int GetPlasterEdges(int comId, int plasterCode, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                        std::vector<CreateEntityPubFun::CSectioninfo>& edges, const std::string& kind);
    // Faces of `length` that continue the curve beyond its free ends, each
    // 0.03 wide and `height` high: one point, from it along the curve's
    // direction (backwards when the curve's start lies outside `outline`);
    // two points, outwards from each of them that is not an end of the
    // curve. A new face body for the caller, or null. A failed union of the
    // two throws CPropException.
    AcDbEntity* CreateEndFaces(const AcGePoint3dArray& points, const AcDbCurve* curve, const AcDbPolyline* outline,
                               double height, double length);
    // Reduces `solid` to its part inside the model-view solids of the
    // related entities of the types (tolerance 0.0001). 1; when the last
    // subtraction fails the solid is deleted, set null and CPropException is
    // thrown.
    int KeepInsideNeighbours(CCalEntity* entity, AcDbEntity*& solid, const std::vector<int>& types);
    // The column's side faces covered by doors and windows (601, 602): the
    // rule's volume and area are set to them less what the item's solids
    // lose to the same openings, and the faces go to the item. 1, or 0 when
    // the item holds an empty solid slot.
    int CalOpeningFaces(CCalEntity* entity, CCalItem* item, const AcGePoint3dArray& points,
                        const AcGeDoubleArray& bulges, double top, double bottom);
    // (end of formwork, plaster and special shapes)

    // --- face deductions ---
    // (end of face deductions)

    // --- cap plaster ---
    // The plaster of a column cap: the boundary faces of its model-view
    // solids without the top and bottom faces (each with a 0.03 strip of the
    // sides) unless the item's flags ask for them, and for the kinds with
    // coded sides or height parts only those whose code ("JMBian") equals
    // the item's "粉刷做法". Sets the rule's volume and area and hands the
    // faces to the item; leaves both untouched when nothing remains.
    void CalCapPlaster(CCalEntity* entity, CComProp* prop, CCalItem* item);
    // (end of cap plaster)

private:
    template <int N>
    friend struct CCalAlgMethodPoleTestAccess;

    // --- private: rule dispatch and bodies ---
    // (end of private: rule dispatch and bodies)

    // --- private: formwork, plaster and special shapes ---
    // The section-edge (or part) codes of the component, its "JMBian"
    // attribute split at "|", each piece read as a leading integer (0 when
    // it has none). 0, with `codes` empty, when the attribute is missing or
    // cannot be split.
    static int ReadEdgeCodes(int comId, std::vector<int>& codes);
    // (end of private: formwork, plaster and special shapes)

    // --- private: face deductions ---
    // (end of private: face deductions)

    // --- private: cap plaster ---
    // (end of private: cap plaster)
};
