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
    // The face builders: each appends one face per faced section edge, from
    // `bottom` up by `height`, to `faces` (the caller's from then on) and
    // reports their "Volume" and "Area" in `totals`. 0 when a face cannot be
    // built.
    int GetSideFaces(CCalEntity* entity, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, double top,
                     double bottom, double height, std::vector<AcDbEntity*>& faces,
                     CreateEntityPubFun::CEntityinfo& totals, const std::string& sectionKind);
    int GetWallColumnFaces(CCalEntity* entity, int comId, const AcGePoint3dArray& points,
                           const AcGeDoubleArray& bulges, double top, double bottom, double height,
                           std::vector<AcDbEntity*>& faces, CreateEntityPubFun::CEntityinfo& totals, int toothing);
    int GetPlasterFaces(CCalEntity* entity, int comId, const AcGePoint3dArray& points, const AcGeDoubleArray& bulges,
                        int plasterCode, double top, double bottom, double height, std::vector<AcDbEntity*>& faces,
                        CreateEntityPubFun::CEntityinfo& totals, const std::string& sectionKind);
    // (end of formwork, plaster and special shapes)

    // --- face deductions ---
    // (end of face deductions)

    // --- cap plaster ---
    // The plaster of a column cap: sets volume and area and hands the face
    // body to the item.
    void CalCapPlaster(CCalEntity* entity, CComProp* prop, CCalItem* item);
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
