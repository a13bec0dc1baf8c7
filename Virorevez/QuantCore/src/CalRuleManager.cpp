/*
 * Builds an in-memory table of the calculation lines of the components on chosen floors, with the
 * item number, rule list, unit, sections and formulas of each line. The constructor sets up the
 * columns and keeps their positions, which the filling uses instead of names.
 * InitCustomRuleDataSet empties and refills the table together with a map from component id to row
 * number; GetComRuleDataSetRow reads that map, so a lookup before the first fill gives -1.
 * HasEditedRow works only on the set it is given and uses none of this state.
 */
#include "QuantCore/CalRuleManager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "ConvKit/Timing.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CAccessProject_ProjectInfoTable.h"
#include "ProjectDb/CProjectConnectTransaction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "ProjectDb/ProjectTables.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleBook/CQDDE_JSGZ_Controler.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnCommon.h"

CCalRuleManager* CCalRuleManager::s_pInstance = nullptr;

namespace {
constexpr int kInteger = 3;
constexpr int kText = 15;
constexpr int kShortText = 1;
constexpr int kReal = 6;

bool EndsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    // The length test must come first: for a shorter text the unsigned subtraction would wrap and
    // compare would throw out_of_range.
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}
}  // namespace

CCalRuleManager* CCalRuleManager::Instance(int)
{
    if (!s_pInstance) s_pInstance = new CCalRuleManager();
    return s_pInstance;
}

void CCalRuleManager::Release()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CCalRuleManager::CCalRuleManager() : m_pRuleDataSet(new NDataModelDataSet()) { AddFields(); }

CCalRuleManager::~CCalRuleManager() { delete m_pRuleDataSet; }

void CCalRuleManager::AddFields()
{
    NDataModelDataSet* set = m_pRuleDataSet;
    set->AddField("comid", kInteger);
    set->AddField("floorid", kInteger);
    set->AddField("mode", kInteger);
    set->AddField("calitemname", kText);
    set->AddField("qdindex", kInteger);
    set->AddField("calitemid", kInteger);
    set->AddField("deindex", kShortText, 10);
    set->AddField("calalgrule", kText);
    set->AddField("unit", kText);
    set->AddField("allowunit", kText);
    set->AddField("fjcc", kText);
    set->AddField("formulas", kText);
    set->AddField("calmode", kInteger);
    set->AddField("calvalue", kReal);
    // Positions can be looked up only once the fields exist, so a new column needs its AddField
    // above and its index here.
    m_nComIDIndex = set->GetFieldIndex("comid");
    m_nFloorIDIndex = set->GetFieldIndex("floorid");
    m_nModeIndex = set->GetFieldIndex("mode");
    m_nCalItemNameIndex = set->GetFieldIndex("calitemname");
    m_nQDIndexIndex = set->GetFieldIndex("qdindex");
    m_nCalItemIDIndex = set->GetFieldIndex("calitemid");
    m_nDEIndexIndex = set->GetFieldIndex("deindex");
    m_nCalAlgRuleIndex = set->GetFieldIndex("calalgrule");
    m_nUnitIndex = set->GetFieldIndex("unit");
    m_nAllowUnitIndex = set->GetFieldIndex("allowunit");
    m_nFJCCIndex = set->GetFieldIndex("fjcc");
    m_nFormulasIndex = set->GetFieldIndex("formulas");
    m_nCalModeIndex = set->GetFieldIndex("calmode");
    m_nCalValueIndex = set->GetFieldIndex("calvalue");
}

int CCalRuleManager::GetComRuleDataSetRow(int comId) const
{
    auto it = m_ComRowIndex.find(comId);
    // -1 stands both for a component that was not taken in and for one that had no lines.
    return it == m_ComRowIndex.end() ? -1 : it->second;
}

int CCalRuleManager::InitCustomRuleDataSet(const std::vector<unsigned>& floors)
{
    CTiming timing("CCalRuleManager::InitCustomRuleDataSet", "InitCal");
    // One read transaction for the many reads below; it takes no write lock,
    // so another writer does not hold the set-up up.
    CProjectConnectTransaction transaction(CProjectConnectTransaction::kRead);

    // Map and table are emptied together, because the map holds row numbers of this table.
    m_ComRowIndex.clear();
    m_pRuleDataSet->Reset();

    // One rule set is reused for all lines and freed at the end of the method.
    std::unique_ptr<CQDDE_JSGZ_Com> parms(CQDDE_JSGZ_Com::GetDataSet());
    int billMode = 1;
    CAccessProject_ProjectInfoTable().GetProjectQDMode(billMode);

    std::vector<int> ids;
    CAccessProject_ComponentsTable().GetAllComIDArr(ids);
    CSLComponentManager* registry = CSLComponentManager::Instance();
    using Q = CProject_QDDE_Table::CFieldInfo;
    int nextRow = 1;
    for (int comId : ids) {
        // Skipped components get no map entry, so a lookup for them gives -1.
        if (comId <= 100) continue;
        int floor = CSLComponentManager::NoFloor;
        registry->GetFloorId(comId, floor);
        // An empty floor list matches nothing and leaves the table empty.
        if (std::find(floors.begin(), floors.end(), static_cast<unsigned>(floor)) == floors.end()) continue;
        const int type = registry->GetComType(comId);
        std::unique_ptr<CSQLDataSet> lines(CComsService::Instance()->GetQDDEData(comId));
        const int lineCount = lines ? lines->GetRowCount() : 0;
        m_ComRowIndex[comId] = lineCount > 0 ? nextRow : -1;

        std::string itemName;
        for (int k = 1; k <= lineCount; ++k) {
            const int rowType = lines->GetAsInteger(Q::RowType, k);
            if (rowType == 1) continue;
            if (rowType == 3) {
                itemName = lines->GetAsString(billMode != 0 ? Q::subname : Q::name, k);
                // The name is kept for the type 4 lines that follow, until another type 3 row or a
                // line of a different type replaces it.
                continue;
            }
            const int mode = rowType == 4 ? 1 : 0;
            if (rowType != 4) itemName = "清单";
            const std::string unit = lines->GetAsString(Q::Unit, k);
            // The component type forms the leading digits: type 101 with the name "5" gives 10105.
            // A name that does not start with a number counts as 0 and gives 10100.
            const int itemId = type * 100 + std::atoi(lines->GetAsString(Q::name, k).c_str());

            std::string ruleList;
            // The line's own unit is the only one allowed unless a rule row below replaces it.
            std::string allowed = unit;
            // An item whose rules RuleBook does not know gets no rules (the
            // set may still hold the previous item's rows).
            if (parms && CQDDE_JSGZ_Controler::Instance()->GetJSGZInfo(
                             itemId, lines->GetAsString(Q::Quantity, k), parms.get())) {
                for (int p = 1; p <= parms->GetRowCount(); ++p) {
                    const std::string parmId = parms->GetAsString(CQDDE_JSGZ_Com::ParmID_Index, p);
                    if (parmId.size() == 7 && EndsWith(parmId, "01"))
                        allowed = parms->GetAsString(CQDDE_JSGZ_Com::IniType, p);
                    std::string values = parms->GetAsString(CQDDE_JSGZ_Com::Value_Index, p);
                    const std::string defValue = parms->GetAsString(CQDDE_JSGZ_Com::DefValue_Index, p);
                    // Defaults go in front, so they lead the list and a chosen repeat is the one
                    // dropped: default "1" with values "2,1" becomes "1,2,1" and ends as "1,2,".
                    if (!defValue.empty()) values = defValue + "," + values;
                    if (values.empty()) continue;
                    // The offset keeps the groups apart in one list: rule 5 stays 5, becomes 2005
                    // under an id ending in "02" and 3005 under one ending in "03".
                    const int offset = EndsWith(parmId, "02") ? 2000 : EndsWith(parmId, "03") ? 3000 : 0;
                    std::vector<std::string> parts;
                    qncommon::Split(values, ",", parts);
                    for (const std::string& part : parts) {
                        // An empty part names no rule; a rule both fixed
                        // by default and chosen on the line is listed once
                        // (each listed rule adds its quantity to the item).
                        if (part.find_first_not_of(" \t") == std::string::npos) continue;
                        // A number beyond int names no rule.
                        const long long n = std::strtoll(part.c_str(), nullptr, 10);
                        if (n < INT_MIN || n + offset > INT_MAX) continue;
                        const std::string rule = std::to_string(n + offset) + ",";
                        // The comma put in front makes the search match whole numbers. Without it,
                        // "1," would be found inside "11," and rule 1 would be lost.
                        if (("," + ruleList).find("," + rule) == std::string::npos) ruleList += rule;
                    }
                }
            }

            std::vector<std::string> allowedUnits;
            // Allowed units are separated by a single backslash, so the text m\m2 gives the two
            // units m and m2.
            qncommon::Split(allowed, "\\", allowedUnits);
            int calMode = 0;
            double factor = 0.0;
            const std::string unitText =
                CCalUnitManager::Instance()->CalUnitInfo(unit, allowedUnits, calMode, factor);

            // The row number returned by the insert is used for all the cells below, and nextRow
            // is taken from it, so the next component's map entry follows the last row written.
            const int row = m_pRuleDataSet->InsertRow(0);
            m_pRuleDataSet->SetAsInteger(m_nComIDIndex, row, comId);
            m_pRuleDataSet->SetAsInteger(m_nFloorIDIndex, row, floor);
            m_pRuleDataSet->SetAsInteger(m_nModeIndex, row, mode);
            m_pRuleDataSet->SetAsString(m_nCalItemNameIndex, row, itemName);
            m_pRuleDataSet->SetAsInteger(m_nCalItemIDIndex, row, itemId);
            m_pRuleDataSet->SetAsString(m_nDEIndexIndex, row, lines->GetAsString(Q::id, k));
            m_pRuleDataSet->SetAsString(m_nCalAlgRuleIndex, row, ruleList);
            m_pRuleDataSet->SetAsString(m_nFJCCIndex, row, lines->GetAsString(Q::Sections, k));
            m_pRuleDataSet->SetAsString(m_nUnitIndex, row, unitText);
            m_pRuleDataSet->SetAsString(m_nFormulasIndex, row, lines->GetAsString(Q::Formulas, k));
            m_pRuleDataSet->SetAsInteger(m_nCalModeIndex, row, calMode);
            m_pRuleDataSet->SetAsFloat(m_nCalValueIndex, row, factor);
            nextRow = row + 1;
        }
    }
    return 1;
}

int CCalRuleManager::HasEditedRow(NDataModelDataSet* set)
{
    if (!set) return 0;
    for (int row = 1; row <= set->GetRowCount(); ++row) {
        std::vector<std::string> parts;
        qncommon::Split(set->GetAsString("editmode", row), "|", parts);
        // One part other than "0" is enough: "0|0" leaves the row unedited, while "0|2" ends the
        // search with 1.
        for (const std::string& part : parts)
            if (part != "0") return 1;
    }
    return 0;
}
