#pragma once
// Reading the model views' property bags: values that must be present (the
// read fails when the name is missing), numbers held as text, and moving a
// solid by a vector.

#include <string>

#include "CadGlue/PropVariant.h"
#include "EntityModeBag.h"
#include "Host/AcDbEntity.h"
#include "Host/AcGeMatrix3d.h"

namespace sfviewbag {

inline bool ReadNumber(CComProp* prop, const char* key, double& value)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    if (!v) return false;
    value = v->GetAsDouble();
    return true;
}

inline bool ReadPoint(CComProp* prop, const char* key, AcGePoint3d& point)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    if (!v) return false;
    point = v->GetAsPoint3d();
    return true;
}

inline bool ReadVector(CComProp* prop, const char* key, AcGeVector3d& vector)
{
    const CPropVariant* v = sfbag::Value(prop, key);
    if (!v) return false;
    vector = v->GetAsVector3d();
    return true;
}

// A text holding a number; leading blanks are passed over, other text is 0.
inline double TextNumber(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? 0.0 : CPropVariant(text.substr(first)).GetAsDouble();
}

inline void Move(AcDbEntity* solid, const AcGeVector3d& by) { solid->transformBy(AcGeMatrix3d::translation(by)); }

}  // namespace sfviewbag
