#pragma once
// The quantity rules of beams: one rule object serving every beam rule id,
// dispatching each rule to its member.
#include <string>
#include <vector>

#include "QuantCore/CalAlgRule.h"

class AcDbEntity;
class CCalEntity;
class CCalItem;
class CComProp;

// Test access to the private members; each test file specialises it with
// its own N.
template <int N>
struct CCalAlgMethodGirderTestAccess;

class CCalAlgMethodGirder : public CCalMethod {
public:
    CCalAlgMethodGirder();
    ~CCalAlgMethodGirder() override = default;

    // --- rule dispatch and floor clipping ---
    // Sets `elevation` to 0, then to the ground elevation of the entity's
    // floor; 1 when the project has it, else 0.
    int GetFloorElevation(CCalEntity* entity, double& elevation);
    // (end of rule dispatch and floor clipping)

    // --- base quantities and haunches ---
    // Cuts every solid of the list at the beam's haunch lines and, for
    // beams other than foundation beams, appends the haunch pieces; 1 on
    // success or without haunches, 0 on failure.
    int CreateExtendSolid(CCalEntity* entity, std::vector<AcDbEntity*>& solids);
    // (end of base quantities and haunches)

    // --- junctions and path families ---
    // (end of junctions and path families)

    // --- formwork and plaster faces ---
    // (end of formwork and plaster faces)

private:
    template <int N>
    friend struct CCalAlgMethodGirderTestAccess;

    // --- private: rule dispatch and floor clipping ---
    // (end of private: rule dispatch and floor clipping)

    // --- private: base quantities and haunches ---
    // (end of private: base quantities and haunches)

    // --- private: junctions and path families ---
    // (end of private: junctions and path families)

    // --- private: formwork and plaster faces ---
    // (end of private: formwork and plaster faces)
};
