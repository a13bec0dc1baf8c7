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
    // (end of rule dispatch and floor clipping)

    // --- base quantities and haunches ---
    // (end of base quantities and haunches)

    // --- junctions and path families ---
    // Once per run: the beam's junction flags and extended paths.
    int CreateNewPathPolyLine(CCalEntity* beam);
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
    // The formwork and plaster faces of the beam, appended to `faces`.
    int CalMoBanFaces(CCalEntity* entity, CCalItem* item, int rule, std::vector<AcDbEntity*>& faces);
    // The vertical face of rules 1014 and 1015.
    int CalVerticalFace(CCalEntity* entity, CCalItem* item, int rule, AcDbEntity*& face);
    // (end of private: formwork and plaster faces)
};
