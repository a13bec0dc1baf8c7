/*
 * Keeps selection records that are either single components or unions owning several child
 * records. SetUnionArray fills a union, GetUnionArray lends its children out, and RemoveChildGJ or
 * the destructor deletes them. Trans flattens a list of records into a lookup by old object id,
 * where a union is represented by its children.
 */
#include "PartOps/CGjSelInfo.h"

#include <algorithm>

#include "CadGlue/QnFun.h"
#include "PartOps/QnConfig.h"
#include "PartOpsPrint.h"

namespace {
constexpr const char* kSelInfoMarker = "\n FILE:GJCls 12/6/2008 10:26";
}

CGjSelInfo::~CGjSelInfo()
{
    if (m_ownsMergedLine && QnConfig::Instance()->GetValueB(QnConfig::KN_Debug, QnConfig::VN_bEraseTagId, true))
        QnFun::ent::Erase(m_objId, true);
    for (CGjSelInfo* child : m_children)
        delete child;
    m_children.clear();
}

// Appends to the children already held and takes ownership. One non-null child is enough to make
// the destructor erase m_objId, if the configuration permits.
void CGjSelInfo::SetUnionArray(const std::vector<CGjSelInfo*>& children)
{
    for (CGjSelInfo* child : children)
        if (child) {
            m_children.push_back(child);
            m_ownsMergedLine = true;
        }
}

int CGjSelInfo::GetUnionArray(std::vector<CGjSelInfo*>& children) const
{
    if (!IsUnion())
        return 0;
    children.insert(children.end(), m_children.begin(), m_children.end());
    return 1;
}

int CGjSelInfo::RemoveChildGJ(CGjSelInfo* child)
{
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (child == nullptr || it == m_children.end())
        return 0;
    m_children.erase(it);
    delete child;
    return 1;
}

int CGjSelInfo::Trans(const std::vector<CGjSelInfo*>& records,
                      std::unordered_map<std::int64_t, CGjSelInfo*>& byObject)
{
    return partops::Guard(kSelInfoMarker, [&] {
        byObject.clear();
        for (CGjSelInfo* record : records) {
            if (record == nullptr)
                continue;
            if (record->IsUnion()) {
                // With try_emplace the first record for an id stays, and later duplicates are
                // ignored.
                for (CGjSelInfo* child : record->m_children)
                    byObject.try_emplace(child->GetObjId().asOldId(), child);
            } else {
                byObject.try_emplace(record->GetObjId().asOldId(), record);
            }
        }
        return 1;
    });
}
