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
    // The base quantity of a body item: builds the solids the item id asks
    // for, adds their volume and area to the rule and hands them to the item.
    // 0 when an extra-height item has nothing above its threshold, else 1.
    int AlgRuleBody(CCalEntity* entity, CComProp* prop, CCalItem* item, int floorId);
    // (end of body quantities and solids)

    // --- attached walls and copings ---
    // (end of attached walls and copings)

    // --- re-summing of unions ---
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
    // The wall body from the bottoms p1.z / p2.z up to the wall's top: a
    // volume for "m3", a face on the centre line otherwise. Writes the
    // formula (and the length for a face); may set p1.z / p2.z to the tops.
    AcDbEntity* GetWallBodySolid(CCalEntity* entity, CCalItem* item, CComProp* prop, AcGePoint3d& p1,
                                 AcGePoint3d& p2, const std::string& unit);
    // One face on each edge line from the wall's bottom to its top, left
    // first, appended to `solids` ("m2" only). Writes length and formula.
    int GetBxFaceSolids(CCalEntity* entity, CCalItem* item, CComProp* prop, const AcGePoint3d& start,
                        std::vector<AcDbEntity*>& solids, const std::string& unit);
    // The same from the level start.z upwards; may set start.z to the top.
    int GetBxFaceSolidsAbove(CCalEntity* entity, CCalItem* item, CComProp* prop, AcGePoint3d& start,
                             std::vector<AcDbEntity*>& solids, const std::string& unit);
    // (end of private: body quantities and solids)

    // --- private: attached walls and copings ---
    // (end of private: attached walls and copings)

    // --- private: re-summing of unions ---
    // (end of private: re-summing of unions)

    // --- private: end formwork ---
    // (end of private: end formwork)

    // --- private: face along the longer edge line ---
    // (end of private: face along the longer edge line)
};
