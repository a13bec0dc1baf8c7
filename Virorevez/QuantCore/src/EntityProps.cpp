/*
 * Reads typed values from an entity's property bag, with Find as the single place that decides
 * whether a value counts as present. Each typed reader converts what Find returns or gives its
 * type's default. Attribute goes to the component's stored attributes instead, and
 * SameTypeEntities looks up entities in the calculation store.
 */
#include "EntityProps.h"

#include <fmt/format.h>

#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/ParmNames.h"
#include "QuantCore/CalEntitesManager.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ComProp.h"

namespace qnprops {

CPropVariant* Find(const CCalEntity* e, const std::string& name)
{
    if (!e || !e->GetPropW()) return nullptr;
    CPropVariant* v = nullptr;
    // A failed lookup, a null pointer and an empty value are all treated as absent, so the readers
    // need only one null check.
    if (!e->GetPropW()->GetProps()->GetValue(name, v) || !v || v->IsEmpty()) return nullptr;
    return v;
}

double Double(const CCalEntity* e, const std::string& name)
{
    const CPropVariant* v = Find(e, name);
    // A result of 0.0 can be a stored zero or a missing value; Has tells the two apart.
    return v ? v->GetAsDouble() : 0.0;
}

int Integer(const CCalEntity* e, const std::string& name)
{
    const CPropVariant* v = Find(e, name);
    return v ? v->GetAsInteger() : 0;
}

std::string Text(const CCalEntity* e, const std::string& name)
{
    const CPropVariant* v = Find(e, name);
    return v ? v->GetAsString() : std::string();
}

AcGePoint3d Point(const CCalEntity* e, const std::string& name)
{
    const CPropVariant* v = Find(e, name);
    return v ? v->GetAsPoint3d() : AcGePoint3d();
}

AcGeDoubleArray Doubles(const CCalEntity* e, const std::string& name)
{
    const CPropVariant* v = Find(e, name);
    return v ? v->GetAsDoubleArray() : AcGeDoubleArray();
}

const AcDbPolyline* Polyline(const CCalEntity* e, const std::string& name)
{
    const CPropVariant* v = Find(e, name);
    return v ? v->GetAsPolyline() : nullptr;
}

int Attribute(int comId, const char* name, std::string& value)
{
    std::string text;
    if (!CComponentsContainer::GetComAttribute(comId, CComParmsSet_ParmName::SL_ParmType, name, text)) {
        // Clearing here keeps a caller's earlier text from passing as this attribute's value.
        value.clear();
        return 0;
    }
    value = text;
    return 1;
}

std::vector<CCalEntity*> SameTypeEntities(const CCalEntity* e)
{
    std::vector<CCalEntity*> out;
    if (!e || !CCalEntitesManager::CheckInstance()) return out;
    AcDbObjectIdArray ids;
    e->GetEntityObjecId_ChildArr(ids);
    // Objects without an entity of the same type are skipped, so the result can be shorter than
    // the id list and its positions need not match it.
    for (const AcDbObjectId& id : ids)
        if (CCalEntity* found = CCalEntitesManager::Instance()->FindEntity(e->GetComType(), id)) out.push_back(found);
    return out;
}

// Six decimals are written even for round numbers: 2.5 gives "2.500000".
std::string F6(double value) { return fmt::format("{:.6f}", value); }

}  // namespace qnprops
