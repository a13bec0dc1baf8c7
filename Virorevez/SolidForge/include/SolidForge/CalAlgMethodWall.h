#pragma once
// The quantity rules of walls: one rule object serving every wall rule id,
// dispatching each rule to its member.
#include "QuantCore/CalAlgRule.h"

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
    // (end of attached walls and copings)

    // --- re-summing of unions ---
    // (end of re-summing of unions)

    // --- end formwork ---
    // Adds the formwork faces over the wall's two end edge lines to the
    // rule's volume and area and hands them to the item; for the over-height
    // items only the part above the over-height start. 1 when it ran to the
    // end, 0 when it stopped early (what was added by then stays).
    int CalEndBxMoBan(CCalEntity* entity, CCalItem* item, class CComProp* prop);
    // (end of end formwork)

    // --- face along the longer edge line ---
    // The face over the longer of the wall's edge lines, from its lowest
    // bottom to its highest top, cut by its sloping planes and by sloped and
    // spiral slabs; a new entity for the caller, or null. Writes the rule's
    // length (before any failure) and its formula text. The unit is unused.
    class AcDbEntity* GetLongerBxFaceSolid(CCalEntity* entity, CCalItem* item, class CComProp* prop, int floorId,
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
    // Tie-break between edge lines of equal length, on the centre line's
    // border: 1 the left edge line, 0 the right one.
    static int IsLeftBxSide(const class CGeBorder& border);
    // (end of private: face along the longer edge line)
};
