/*
 * Keeps the ordered list of fields and finds them by position or by name without regard to case. A
 * map from lower-case name to index serves the plain lookup, while repeated names live in the list
 * alone. Lookups that fail give -1, nullptr or an empty string, so they can be chained.
 */
#include "TableCache/NDataModelBaseDataSet.h"

#include "ClassLib/StrUtil.h"

NDataModelBaseDataSet::~NDataModelBaseDataSet() = default;

int NDataModelBaseDataSet::AddField(const std::string& name, int type, int width)
{
    if (name.empty() || !IsKnownDataFieldType(type))
        return -1;
    const int index = GetFieldCount();
    // The emplace is both the duplicate test and the registration; a taken name leaves map and
    // list unchanged.
    if (!m_byLowerName.emplace(qnstr::ToLower(name), index).second)
        return -1;
    m_fields.push_back(std::make_unique<NDataField>(name, type, width));
    // Called after the push, so an override already sees the new field count.
    OnFieldAdded(index);
    return index;
}

int NDataModelBaseDataSet::AddRepeatedField(const std::string& name, int type, int width)
{
    if (GetFieldIndex(name) < 0)
        return AddField(name, type, width);
    if (!IsKnownDataFieldType(type))
        return -1;
    const int index = GetFieldCount();
    // The repeat is not entered in the map, so lookup by name alone keeps finding the first field.
    m_fields.push_back(std::make_unique<NDataField>(name, type, width));
    OnFieldAdded(index);
    return index;
}

int NDataModelBaseDataSet::GetFieldIndex(const std::string& name, int occurrence) const
{
    const std::string lower = qnstr::ToLower(name);
    // Occurrence counts from 0 and drops only on a name match: with fields A, B, a, asking for "A"
    // and 1 gives index 2.
    for (int i = 0; i < GetFieldCount(); ++i)
        if (qnstr::ToLower(m_fields[static_cast<std::size_t>(i)]->GetFieldName()) == lower && occurrence-- == 0)
            return i;
    return -1;
}

int NDataModelBaseDataSet::GetFieldIndex(const std::string& name) const
{
    const auto it = m_byLowerName.find(qnstr::ToLower(name));
    return it == m_byLowerName.end() ? -1 : it->second;
}

NDataField* NDataModelBaseDataSet::GetField(int index) const
{
    if (index < 0 || index >= GetFieldCount())
        return nullptr;
    return m_fields[static_cast<std::size_t>(index)].get();
}

NDataField* NDataModelBaseDataSet::GetField(const std::string& name) const
{
    return GetField(GetFieldIndex(name));
}

std::string NDataModelBaseDataSet::GetFieldName(int index) const
{
    const NDataField* f = GetField(index);
    return f ? f->GetFieldName() : std::string();
}

int NDataModelBaseDataSet::GetFieldDataType(int index) const
{
    const NDataField* f = GetField(index);
    return f ? f->GetFieldType() : -1;
}

int NDataModelBaseDataSet::GetFieldWidth(int index) const
{
    const NDataField* f = GetField(index);
    return f ? f->GetFieldWidth() : -1;
}
