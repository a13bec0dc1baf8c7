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
    AcDbEntity* GetAttachedWallSolid(CCalEntity* entity, CComProp* prop, CCalItem* item, std::string unit);
    AcDbEntity* GetCopingSolid(CCalEntity* entity, CComProp* prop, CCalItem* item, AcGePoint3d start,
                               AcGePoint3d end, std::string unit);
    // (end of attached walls and copings)

    // --- re-summing of unions ---
    // (end of re-summing of unions)

    // --- end formwork ---
    // (end of end formwork)

    // --- face along the longer edge line ---
    AcDbEntity* GetLongerBxFaceSolid(CCalEntity* entity, CCalItem* item, CComProp* prop, int floorId,
                                     std::string unit);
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
    // (end of private: re-summing of unions)

    // --- private: end formwork ---
    // (end of private: end formwork)

    // --- private: face along the longer edge line ---
    // (end of private: face along the longer edge line)
};
