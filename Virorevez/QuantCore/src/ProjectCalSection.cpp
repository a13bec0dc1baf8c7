// The section information rows of a floor's calculated components.
#include <memory>

#include "ProjectDb/CAccessProject_ResultTables.h"
#include "ProjectDb/ResultTables.h"
#include "QuantCore/CalEntity.h"
#include "QuantCore/ProjectCal.h"
#include "ToolChest/QnMfcFun.h"

namespace {
const char* const kSectionSaveFailed = "构件截面信息保存失败!";
}

int CProjectCal::ReSetSumResult_GJJM(std::vector<CCalEntity*>& entities, CAccessProject_GJJMInfoTable* table)
{
    CAccessProject_GJJMInfoTable own;
    CAccessProject_GJJMInfoTable& access = table ? *table : own;
    int nextId = 0;
    if (!GetResultMaxID(access, nextId, kSectionSaveFailed)) return 0;
    std::unique_ptr<CSQLDataSet> set(access.GetEmptyDataSet());
    if (!set) {
        AddRunFailure(kSectionSaveFailed);
        return 0;
    }
    using F = CProject_GJJMInfoTable::CFieldInfo;
    for (CCalEntity* e : entities) {
        if (!e) continue;
        const std::string handles = e->GetEntityObjecId_ChildHandle();
        const std::string pathLength = QnMfc::Fun::DoubleToString(GetSumLength(e), 3);
        const std::string label = GetSumResult_GJJM_JMBZ(e);
        std::string area, girth, top, bottom, secWidth, secHeight, extend;
        GetSumResult_GJJM_JMArea_Length(e, area, girth);
        const std::string width = GetSumResult_GJJM_Width(e);
        GetSumResult_GJJM_BG(e, top, bottom);
        GetSumResult_GJJM_B_H(e, secWidth, secHeight);
        int shape = 0;
        GetSumResult_GJJM_PMXZ(e, shape);
        GetSumResult_GJJM_Extend(e, extend);

        if (!TakeResultId(access, nextId)) return 0;
        const int row = set->InsertRow(0);
        set->SetAsInteger(F::id, row, nextId);
        set->SetAsString(F::cadhandle, row, handles);
        set->SetAsInteger(F::comid, row, e->GetComID());
        set->SetAsInteger(F::comtype, row, e->GetComType());
        set->SetAsInteger(F::floorid, row, e->GetFloorID());
        set->SetAsString(F::pathlength, row, pathLength);
        set->SetAsString(F::jminfo, row, label);
        set->SetAsString(F::jmarea, row, area);
        set->SetAsString(F::width, row, width);
        set->SetAsString(F::dingbg, row, top);
        set->SetAsString(F::dibg, row, bottom);
        set->SetAsString(F::jmgirth, row, girth);
        set->SetAsString(F::jmb, row, secWidth);
        set->SetAsString(F::jmh, row, secHeight);
        set->SetAsInteger(F::pmxz, row, shape);
        set->SetAsString(F::extend, row, extend);
    }
    // A failed write is reported to the run, whose floor transaction then
    // rolls the floor back.
    if (set->GetRowCount() > 0 && !access.SaveDataSet(set.get())) {
        AddRunFailure(kSectionSaveFailed);
        return 0;
    }
    return 1;
}
