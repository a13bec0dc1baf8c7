/*
 * Holds a selection of drawing objects, filtered by component type or component id. The Select
 * methods share Keep, which refills the selection from GetAllGjIds; the version here returns 0,
 * leaving it empty. GetAllGj reads the held selection, while GetAllGjInfo queries afresh and
 * ignores it.
 */
#include "CmdCore/CSelect.h"

#include "PartOps/CGjSelInfo.h"
#include "PartOps/SLPubFun.h"

IMPLEMENT_DYNAMIC(CSelect, CObject)

// The module's components whose component id passes `keep`.
int CSelect::Keep(int (*keep)(int comId, int arg), int arg)
{
    m_sel.clear();
    AcDbObjectIdArray ids;
    std::vector<int> comIds;
    if (!GetAllGjIds(ids, comIds)) return 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // An object without a matching component id counts as -1, yet SelectAll still takes it.
        const int comId = i < comIds.size() ? comIds[i] : -1;
        if (!keep || keep(comId, arg)) m_sel.push_back(ids[i]);
    }
    return 1;
}

int CSelect::SelectAll() { return Keep(nullptr, 0); }

int CSelect::SelectByComType(int comType)
{
    return Keep(
        [](int comId, int type) {
            int own = -1;
            return comId > 0 && SLPubFun::TransComIdToComType(comId, own) && own == type ? 1 : 0;
        },
        comType);
}

int CSelect::SelectByComId(int comId)
{
    return Keep([](int own, int wanted) { return own == wanted ? 1 : 0; }, comId);
}

int CSelect::Release()
{
    m_sel.clear();
    return 1;
}

int CSelect::GetAllGj(AcDbObjectIdArray& ids)
{
    // Appends to the caller's list; the result speaks of the selection alone.
    ids.insert(ids.end(), m_sel.begin(), m_sel.end());
    return m_sel.empty() ? 0 : 1;
}

int CSelect::GetAllGjIds(AcDbObjectIdArray&, std::vector<int>&) { return 0; }

int CSelect::GetAllGjInfo(std::vector<CGjSelInfo*>& records, int)
{
    AcDbObjectIdArray ids;
    std::vector<int> comIds;
    if (!GetAllGjIds(ids, comIds)) return 0;
    for (std::size_t i = 0; i < ids.size() && i < comIds.size(); ++i) {
        if (comIds[i] == -1) continue;
        // Nothing here frees the records; that falls to the caller.
        auto* record = new CGjSelInfo;
        record->SetObjId(ids[i]);
        record->SetComId(comIds[i]);
        records.push_back(record);
    }
    return 1;
}
