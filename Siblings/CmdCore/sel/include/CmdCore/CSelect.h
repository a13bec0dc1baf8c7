#pragma once
// An automatic selection: lists every component of its module in the
// working drawing without asking the user. A module derives from it and
// gives the components (GetAllGjIds) or their selection records
// (GetAllGjInfo); the rest is answered here from those.
#include <vector>

#include "ClassLib/Object.h"
#include "Host/AcDbObjectId.h"

class CGjSelInfo;

class CSelect : public CObject {
    DECLARE_DYNAMIC(CSelect)

public:
    ~CSelect() override = default;

    // Takes every component of the module as the selection (emptied first):
    // 1 when GetAllGjIds succeeds.
    virtual int SelectAll();
    // The same, keeping the components of that type (ProjectDb's type of
    // the component id).
    virtual int SelectByComType(int comType);
    // The same, keeping the components of that component id.
    virtual int SelectByComId(int comId);
    // Empties the selection; 1.
    virtual int Release();
    // Appends the selection: 1 when it is not empty.
    virtual int GetAllGj(AcDbObjectIdArray& ids);
    // Appends the module's components and their component ids at the same
    // positions (-1 for none). The base knows none: 0.
    virtual int GetAllGjIds(AcDbObjectIdArray& ids, std::vector<int>& comIds);
    // Appends new selection records (owned by the caller) of the module's
    // components; bit 0 of `flags` allows records of merged components. The
    // base makes one plain record per component of GetAllGjIds that has a
    // component id: 1, or 0 when GetAllGjIds fails.
    virtual int GetAllGjInfo(std::vector<CGjSelInfo*>& records, int flags);

protected:
    CSelect() = default;

private:
    int Keep(int (*keep)(int comId, int arg), int arg);
    AcDbObjectIdArray m_sel;
};
