#pragma once
// Reading a model view's property bag one name at a time: each reader gives
// true and the value when the name is present (and of that kind, for the
// polyline), false with the output untouched otherwise. Also numbers held as
// text, moving a solid by a vector and cutting it by a plane.
#include <string>

#include "CadGlue/PropVariant.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"
#include "Host/AcGePoint3d.h"
#include "Host/AcGeVector3d.h"
#include "QuantCore/ComProp.h"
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

}  // namespace viewbag
