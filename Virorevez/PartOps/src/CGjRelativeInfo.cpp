/*
 * Holds, for each entity id, a list of related ids in memory; UpdateToCust then hands the lists to
 * the entities.
 */
#include "PartOps/CGjRelativeInfo.h"

#include "AreaGeom/IdArrayFun.h"
#include "Host/AcDbObject.h"
#include "ShapeKinds/CustomEntPubFun.h"

void CGjRelativeInfo::operator=(const CGjRelativeInfo& other)
{
    // Without this test, Clear would empty the source of a self-assignment.
    if (this == &other)
        return;
    Clear();
    m_relatives = other.m_relatives;
}

void CGjRelativeInfo::AddRelative(const AcDbObjectId& id, const AcDbObjectIdArray& ids)
{
    // Replaces an existing list, whereas AppendRelative extends it and keeps duplicates.
    m_relatives[id] = ids;
}

void CGjRelativeInfo::AppendRelative(const AcDbObjectId& id, const AcDbObjectIdArray& ids)
{
    AcDbObjectIdArray& list = m_relatives[id];
    list.insert(list.end(), ids.begin(), ids.end());
}

void CGjRelativeInfo::RemoveRelative(const AcDbObjectId& id, const AcDbObjectIdArray& ids)
{
    auto it = m_relatives.find(id);
    if (it == m_relatives.end())
        return;
    // The key stays even if its list becomes empty, so GetRelative still returns 1.
    QnFun::ent::RemoveObjIdArray(it->second, ids);
}

int CGjRelativeInfo::GetRelative(const AcDbObjectId& id, AcDbObjectIdArray& ids) const
{
    ids.clear();
    auto it = m_relatives.find(id);
    if (it == m_relatives.end())
        return 0;
    ids = it->second;
    return 1;
}

void CGjRelativeInfo::UpdateToCust(int mode) const
{
    for (const auto& [id, list] : m_relatives) {
        // The entity takes its list only while open for write.
        AcDbObjectPointer<AcDbEntity> ent(id, AcDb::kForWrite);
        // An entity that cannot be opened is skipped and the others are still updated.
        if (!ent)
            continue;
        CustomEntPubFun::SetRelative(ent.object(), list, mode);
    }
}
