#pragma once
// Reading a model view's property bag one name at a time: each reader gives
// true and the value when the name is present (and of that kind, for the
// polyline), false with the output untouched otherwise. Also numbers held as
// text, moving a solid by a vector and cutting it by a plane.
#include <cmath>
#include <string>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "ProjectDb/CComponentsContainer.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"
#include "SolidForge/CalAlg_Common.h"
#include "SolidMaker/EntityFactory.h"

class AcDbPolyline;

namespace viewbag {

inline CPropVariant* Find(CComProp* bag, const std::string& name)
{
    CPropVariant* value = nullptr;
    if (!bag || !bag->GetPropW(name, value)) return nullptr;
    return value;
}

inline bool Real(CComProp* bag, const std::string& name, double& out)
{
    const CPropVariant* value = Find(bag, name);
    if (!value) return false;
    out = value->GetAsDouble();
    return true;
}

inline bool Point(CComProp* bag, const std::string& name, AcGePoint3d& out)
{
    const CPropVariant* value = Find(bag, name);
    if (!value) return false;
    out = value->GetAsPoint3d();
    return true;
}

inline bool Vector(CComProp* bag, const std::string& name, AcGeVector3d& out)
{
    const CPropVariant* value = Find(bag, name);
    if (!value) return false;
    out = value->GetAsVector3d();
    return true;
}

// The bag's own polyline (it stays the bag's), or null.
inline AcDbPolyline* Polyline(CComProp* bag, const std::string& name)
{
    CPropVariant* value = Find(bag, name);
    return value ? value->GetAsPolyline() : nullptr;
}

// A text holding a number; leading blanks are passed over, other text is 0.
inline double TextNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? 0.0 : CPropVariant(text.substr(first)).GetAsDouble();
}

inline void Move(AcDbEntity* solid, const AcGeVector3d& by) { solid->transformBy(AcGeMatrix3d::translation(by)); }

// Cuts the solid by the plane through the point, keeping the side the normal
// points to; a null solid or a zero normal leaves it as it is.
inline void Slice(AcDbEntity*& solid, const AcGePoint3d& through, const AcGeVector3d& normal)
{
    AcDbEntity* rest = nullptr;
    CEntityFactory::Instance()->getSlice(through, normal, solid, 0, rest);
}

// The normal of the plane through A and B square to their upright plane:
// pointing up (keepAbove) or down. False when A and B lie on one plumb line.
inline bool SlopedNormal(const AcGePoint3d& a, const AcGePoint3d& b, bool keepAbove, AcGeVector3d& normal)
{
    const AcGePoint3d c = a - AcGeVector3d(0, 0, 100);
    const AcGeVector3d nv = (a - c).crossProduct(b - c);
    if (nv.isZeroLength()) return false;
    AcGeVector3d v = a - b;
    v.rotateBy(M_PI / 2, nv.normal());
    const int side = CCalAlg_Common::CompareWithPrecision(v.angleTo(AcGeVector3d(0, 0, 1)), M_PI / 2, 6);
    if (keepAbove ? side == 1 : side == -1) v = -v;
    normal = v.normal();
    return true;
}

// Cuts the solid by the plane through A and B square to their upright
// plane, keeping the part below it (keepAbove false) or above it.
inline void SliceSloped(AcDbEntity*& solid, const AcGePoint3d& a, const AcGePoint3d& b, bool keepAbove)
{
    AcGeVector3d normal;
    if (solid && SlopedNormal(a, b, keepAbove, normal)) Slice(solid, a, normal);
}

// The stored text of the component's attribute of class 2 ("" when absent).
inline std::string ComAttribute(int comId, const char* name)
{
    std::string value;
    CComponentsContainer::GetComAttribute_NotTrans(comId, 2, name, value);
    return value;
}

// The calculation entity of the finish's related wall ("id_RelateWall"),
// null without the key or the entity.
inline CCalEntity* RelatedWall(CComProp* bag)
{
    const CPropVariant* id = Find(bag, "id_RelateWall");
    return id ? CCalEntitesManager::Instance()->FindEntity(id->GetAsObjectId()) : nullptr;
}

// The related wall's vector under the name ("TopVector", "DownVector").
inline bool WallVector(CCalEntity* wall, const char* name, AcGeVector3d& out)
{
    return wall && Vector(wall->GetPropW(), name, out);
}

}  // namespace viewbag
