#pragma once
// The quantity rules of columns: one rule object serving every column rule
// id, dispatching each rule to its member.
#include <string>
#include <vector>

#include "AreaGeom/CreateEntityPubFun.h"
#include "Host/AcGeDefs.h"
#include "Host/AcGePoint3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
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
    // (end of private: formwork, plaster and special shapes)

    // --- private: face deductions ---
    // The related entities of each type, in list order, the entity itself
    // passed over.
    static std::vector<CCalEntity*> RelatedOfTypes(CCalEntity* entity, const std::vector<int>& types);
    // (end of private: face deductions)

    // --- private: cap plaster ---
    // (end of private: cap plaster)
};
