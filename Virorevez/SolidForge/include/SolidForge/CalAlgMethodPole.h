#pragma once
// The quantity rules of columns: one rule object serving every column rule
// id, dispatching each rule to its member.
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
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
    // Runs the column rule `ruleId` (taken modulo 10,000) for the item: the
    // body (1007), the faces (1008 to 1011, 1098), the body above the
    // over-height start (1104), the united view (1113, 1114 on items ending
    // in 2), the cap plaster (other 1114), the rule-table deductions and the
    // overlap deductions (3030, 3080, 3082). 0 when a needed value or solid
    // is missing or a step fails (what was written stays); 1 otherwise, also
    // for a rule without a branch.
    int DoCal(CCalEntity* entity, CCalItem* item, int ruleId) override;
    // The union of the solids of the entity's view: its volume and area (in
    // "m2" of its faces, the top 0.03 cut off unless the section kind is
    // "20501"); the union goes to the item. No values without solids.
    void DoCal_ModelViewUnion(CCalEntity* entity, CComProp* prop, CCalItem* item, const std::string& unit);
    // (end of rule dispatch and bodies)

    // --- formwork, plaster and special shapes ---
    // The face builders of the formwork and plaster rules. Each appends the
    // faces it builds (sheets of the column's sides, owned by the caller from
    // then on) to `faces` and reports their summed measures in `totals` as
    // "Volume" and "Area". Faces are built from z 0 over `height` and moved
    // up to `bottom`; a slanted column ("n_nIsXZhu", "vctDir") leans them
    // along its axis so that they rise by the same amounts. `top` is not read.
    //
    // One slot per section edge, in edge order: its face, or null for the
    // edges 2 and 5 of the six-point kinds "20104" and "20404", which are
    // left out; totals replaced. 0 when an edge gives no face (the faces
    // built so far stay in `faces`).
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
    // The faces of the edges whose section-edge code equals `plasterCode`,
    // appended as one slot per section edge in edge order (null for an edge
    // without a face); totals added to. 0 when the codes are missing or cannot be split, or a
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
    // Subtracts from the face the view solids of the neighbours of the rule's
    // types (less one entry of comType) where they interfere, at tolerance
    // 0.1, and adds what went to `volume` and `area`. 0 when the rule lists
    // no types, else 1.
    int AlgRuleSubtract_Face(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId, double& volume,
                             double& area);
    // Subtracts the interfering neighbour solids of the rule's types (own
    // type kept) from each face of the item, face i belonging to section
    // edge i; a straight edge keeps its face where it runs along a border of
    // the neighbour's outline (or the neighbour has no outline). Sets volume
    // and area to what went. 0 when the rule lists no types, else 1; a failed
    // subtraction throws CPropException.
    int KCDBX(CCalEntity* entity, CCalItem* item, int comType, int ruleId, const AcGePoint3dArray& points,
              const AcGeDoubleArray& bulges);
    // The overlap deduction of a column set into walls: as KCDBX, but each
    // face keeps the strip along the section edges that lie on the
    // neighbour's outline (lengthened by "B1" for kind 20201). Adds what went
    // to the volume and area.
    void AlgRuleSubtract_KCDBX_202(CCalEntity* entity, CComProp* prop, CCalItem* item, int comType, int ruleId);
    // The part of `face` over the section edges that run along a border of
    // the neighbour's outline, each edge lengthened by `extension` at both
    // ends, from bottom to top: a new solid in `result` (the caller's), left
    // untouched when no edge qualifies. Always 1.
    int CreateFlushEdgeSolid(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top,
                             double bottom, double extension, CCalEntity* neighbour, AcDbEntity* face,
                             AcDbEntity*& result);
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
    // The column's section and elevations as the rules read them.
    struct Section {
        AcGePoint3dArray points;
        AcGeDoubleArray bulges;
        bool hasOutline = false;  // both the point and the bulge list present
        std::string kindText;
        int kind = 0;
        double top = 0.0;
        bool hasBottom = false;
        double bottom = 0.0;
        double area = 0.0;  // "d_dArea"
    };
    static Section ReadSection(CComProp* prop);
    // The bottom the face rules and 1104 measure from: on floor 1 the item's
    // "底层底标高(mm)" when it has one, else the column's.
    static double FaceBottom(CCalEntity* entity, CCalItem* item, const Section& s);

    // The column solid from `bottom` to the top, cut by sloped and spiral
    // slabs: its volume and area become the rule's, `uncut` its volume
    // before the cuts, and it goes to the item. 0 when none can be built.
    int MeasurePole(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s, double bottom,
                    double& uncut);
    int CalBody(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s);
    int CalFaces(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s, int rule);
    int CalOverHeight(CCalEntity* entity, CComProp* prop, CCalItem* item, const Section& s);
    // The rule-table deduction on each of the item's solids, in place.
    int DeductByTable(CCalEntity* entity, CCalItem* item, int comType, int rule);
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
