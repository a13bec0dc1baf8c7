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
    // (end of rule dispatch and bodies)

    // --- formwork, plaster and special shapes ---
    // (end of formwork, plaster and special shapes)

    // --- face deductions ---
    // (end of face deductions)

    // --- cap plaster ---
    // (end of cap plaster)

private:
    template <int N>
    friend struct CCalAlgMethodPoleTestAccess;

    // --- private: rule dispatch and bodies ---
    // (end of private: rule dispatch and bodies)

    // --- private: formwork, plaster and special shapes ---
    // (end of private: formwork, plaster and special shapes)

    // --- private: face deductions ---
    // (end of private: face deductions)

    // --- private: cap plaster ---
    // (end of private: cap plaster)
};
