#pragma once
// The quantity rules of walls: one rule object serving every wall rule id,
// dispatching each rule to its member.
#include <string>
#include <vector>

#include "Host/AcGePoint3d.h"
#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class CComProp;

// Test access to the private members; see the friend declaration below.
template <int N>
struct CCalAlgMethodWallTestAccess;

class CCalAlgMethodWall : public CCalMethod {
public:
    CCalAlgMethodWall();
    ~CCalAlgMethodWall() override = default;

    // --- rule dispatch ---
    // (end of rule dispatch)

    // --- body quantities and solids ---
    // (end of body quantities and solids)

    // --- attached walls and copings ---
    // The attached wall of the item ("附墙厚度(mm)" thick, "附墙高度(mm)" high)
    // on the wall's centre line from its lowest bottom, cut by the sloping top
    // and bottom; writes the length and formula when the wall reaches the
    // attached height. A new solid for the caller, or null (nothing written
    // when a size is missing).
    AcDbEntity* GetAttachedWallSolid(CCalEntity* entity, CComProp* prop, CCalItem* item, std::string unit);
    // The coping of the item ("压顶断面宽度(mm)" by "压顶断面厚度(mm)") laid
    // on the wall's top between start and end; writes the length (also
    // without a solid) and the formula. A new solid for the caller, or null.
    AcDbEntity* GetCopingSolid(CCalEntity* entity, CComProp* prop, CCalItem* item, AcGePoint3d start,
                               AcGePoint3d end, std::string unit);
    // (end of attached walls and copings)

    // --- re-summing of unions ---
    // Keeps the members' summed values and writes the union's formula text
    // from them; always 1.
    int ReSumUnionResult(CCalEntity* entity, CCalItem* item, int ruleId, std::vector<CCalEntity*>& members,
                         std::vector<CCalItem*>& memberItems) override;
    // (end of re-summing of unions)

    // --- end formwork ---
    // (end of end formwork)

    // --- face along the longer edge line ---
    // (end of face along the longer edge line)

private:
    // The tests reach the private members through specialisations of this
    // template, one per test file.
    template <int N>
    friend struct CCalAlgMethodWallTestAccess;

    // --- private: rule dispatch ---
    // (end of private: rule dispatch)

    // --- private: body quantities and solids ---
    // (end of private: body quantities and solids)

    // --- private: attached walls and copings ---
    // (end of private: attached walls and copings)

    // --- private: re-summing of unions ---
    // Subtracts the sills of the related entities of the types the rule
    // deducts (less one of comType) from the solid, adding what went to the
    // totals; 0 when the rule is not described, else 1.
    int SubtractSillSolids(CCalEntity* entity, AcDbEntity*& solid, int comType, int ruleId, double& volume,
                           double& area);
    // 0 when two walls of one type meet at an end that joins no further wall,
    // else 1.
    int CheckZxJointCount(CCalEntity* first, CCalEntity* second);
    // (end of private: re-summing of unions)

    // --- private: end formwork ---
    // (end of private: end formwork)

    // --- private: face along the longer edge line ---
    // (end of private: face along the longer edge line)
};
