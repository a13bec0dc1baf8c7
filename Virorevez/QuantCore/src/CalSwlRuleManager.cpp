/*
 * Builds the in-memory rule table of the physical-quantity run. InitSwljsRuleDataSet goes through
 * the components of the given floors, writes the rule rows of a component type when it first meets
 * one, and notes for each of these components the row where its type begins. An item's rule comes
 * from the user's ini file if it has a section there, otherwise from the system tables loaded in
 * the constructor and the system ini file. Readers take the start row from GetComRuleRow and go on
 * while the type stays the same, so the rows of one type must stay together.
 */
#include "QuantCore/CalSwlRuleManager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include <fmt/format.h>

#include "ConvKit/Timing.h"
#include "ProjectDb/CAccessProject_ComponentsTable.h"
#include "ProjectDb/CProjectConnectTransaction.h"
#include "ProjectDb/CSLComponentManager.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleBook/CGridFaceManager.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnMfcFun.h"

CalSwlRuleManager* CalSwlRuleManager::s_pInstance = nullptr;

namespace {

// The leading integer of a text (blanks before it allowed), as the rule
// numbers are written; false when there is none or it leaves the int range.
bool LeadingInt(const std::string& text, long long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    if (end == begin || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    value = v;
    return true;
}

bool EndsWith(const std::string& text, const char* tail)
{
    const std::string t(tail);
    return text.size() >= t.size() && text.compare(text.size() - t.size(), t.size(), t) == 0;
}

// Appends "n," for each number of a comma-separated list, raised by 2000 for
// an addition category ("..02") and by 3000 for a deduction ("..03").
void AppendRuleNumbers(const std::string& category, const std::string& list, std::string& out)
{
    // The category ends in the two digits that choose the shift: category 1040102 with the list
    // 5,7 appends "2005,2007,". Other endings append the numbers unshifted.
    long long shift = 0;
    if (EndsWith(category, "02"))
        shift = 2000;
    else if (EndsWith(category, "03"))
        shift = 3000;
    std::vector<std::string> numbers;
    QnMfc::Fun::SplitCString(list, ',', numbers);
    for (const std::string& piece : numbers) {
        long long n = 0;
        // The sum is checked in long long, because the numbers are read back as int later. A piece
        // without a usable number is left out and the rest of the list still counts.
        if (!LeadingInt(piece, n) || n + shift > INT_MAX)
            continue;
        out += std::to_string(n + shift);
        out += ',';
    }
}

std::string FirstPiece(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    QnMfc::Fun::SplitCString(text, separator, pieces);
    return pieces.empty() ? std::string() : pieces.front();
}

void IndexFirstRows(const NDataModelDataSet* set, const char* field, std::unordered_map<std::string, int>& rows)
{
    rows.clear();
    if (!set)
        return;
    const int column = set->GetFieldIndex(field);
    if (column < 0)
        return;
    // Rows count from 1, which leaves 0 free to mean "no row". emplace keeps an entry that is
    // already there, so a repeated id stays at its first row.
    for (int row = 1; row <= set->GetRowCount(); ++row)
        rows.emplace(set->GetAsString(column, row), row);
}

// The row of an id in a table indexed by IndexFirstRows; 0 without a table
// or when the id has no row.
int RowOf(const NDataModelDataSet* set, const std::unordered_map<std::string, int>& rows, const std::string& id)
{
    if (!set)
        return 0;
    const auto it = rows.find(id);
    return it == rows.end() ? 0 : it->second;
}

}  // namespace

// The first call loads the tables. Release drops them together with the rule table, so pointers
// from GetRuleDataSet must not be used after it; the next call starts again with an empty rule
// table.
CalSwlRuleManager* CalSwlRuleManager::Instance()
{
    if (!s_pInstance)
        s_pInstance = new CalSwlRuleManager();
    return s_pInstance;
}

void CalSwlRuleManager::Release()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CalSwlRuleManager::CalSwlRuleManager()
{
    const std::string data = QnMfc::Fun::GetSysDataPath();
    m_strListRuleIni = data + "\\实物量计算规则\\实物量清单计算规则.ini";
    m_strUserRuleIni = data + "\\Userdata\\SwljsRules.ini";

    m_FjccManager.LoadXML(CGridFaceManager::Swl_QDDE_FJCC, "");
    m_SwlManager.LoadXML(CGridFaceManager::Swl_SysDefRule, "");
    // Either table may be null. IndexFirstRows then leaves its index empty and RowOf answers 0, so
    // the item lookups find nothing. The indexes hold row numbers of these very tables and have to
    // be rebuilt if a table is loaded again.
    m_pFjcc = m_FjccManager.m_pDataSet;
    m_pSysDefRule = m_SwlManager.m_pDataSet;
    IndexFirstRows(m_pSysDefRule, "parmid", m_SysDefRowOf);
    IndexFirstRows(m_pFjcc, "comtype", m_FjccRowOf);

    CreateRuleDataSet();
}

CalSwlRuleManager::~CalSwlRuleManager() = default;

void CalSwlRuleManager::CreateRuleDataSet()
{
    // Cells are addressed through the kept column numbers, also by CalSwljsRule, so the order of
    // the columns is free but each number must come from its own AddField.
    m_pRuleDataSet = std::make_unique<NDataModelDataSet>();
    NDataModelDataSet& set = *m_pRuleDataSet;
    m_nComIdCol = set.AddField("comid", 3);
    m_nFloorIdCol = set.AddField("floorid", 3);
    m_nModeCol = set.AddField("mode", 3);
    m_nCalItemNameCol = set.AddField("calitemname", 15);
    m_nQdIndexCol = set.AddField("qdindex", 3);
    m_nCalItemIdCol = set.AddField("calitemid", 3);
    m_nDeIndexCol = set.AddField("deindex", 1, 10);
    m_nCalAlgRuleCol = set.AddField("calalgrule", 15);
    m_nUnitCol = set.AddField("unit", 15);
    m_nAllowUnitCol = set.AddField("allowunit", 15);
    m_nFjccCol = set.AddField("fjcc", 15);
    m_nFormulasCol = set.AddField("formulas", 15);
    m_nCalModeCol = set.AddField("calmode", 3);
    m_nCalValueCol = set.AddField("calvalue", 6);
    m_nComTypeCol = set.AddField("comtype", 3);
    m_nCalExportCol = set.AddField("calexport", 3);
}

int CalSwlRuleManager::GetComRuleRow(int comId) const
{
    // Callers have to test for a row below 1: 0 means the rule set never met the component, -1
    // that it did but its type has no rows.
    const auto it = m_ComRuleMap.find(comId);
    return it == m_ComRuleMap.end() ? 0 : it->second;
}

int CalSwlRuleManager::GetTypeRuleRow(int type) const
{
    const auto it = m_TypeRuleMap.find(type);
    return it == m_TypeRuleMap.end() ? 0 : it->second;
}

std::string CalSwlRuleManager::GetIniValue(const std::string& section, const std::string& key,
                                           const std::string& file, const std::string& missing)
{
    // The preset is what comes back when the read leaves the value alone. Callers that must tell a
    // missing key from an empty one compare with "error".
    std::string value = missing;
    QnMfc::Fun::ReadIniFileInfo(section, key, value, file);
    return value;
}

int CalSwlRuleManager::InitSwljsRuleDataSet(const std::vector<unsigned>& floors)
{
    CTiming timing("CalSwlRuleManager::InitSwljsRuleDataSet", 1, "InitCal");
    // Reads only: no write lock to wait for.
    CProjectConnectTransaction transaction(CProjectConnectTransaction::kRead);

    // The maps hold row numbers of the rule table, so the three are emptied together.
    m_ComRuleMap.clear();
    m_TypeRuleMap.clear();
    m_pRuleDataSet->Reset();

    std::vector<int> ids;
    CAccessProject_ComponentsTable().GetAllComIDArr(ids);
    CSLComponentManager* components = CSLComponentManager::Instance();
    for (const int comId : ids) {
        if (comId < 101)
            continue;
        int floor = CSLComponentManager::NoFloor;
        components->GetFloorId(comId, floor);
        // An empty floor list matches no component and leaves the rule table empty.
        bool onFloor = false;
        for (const unsigned f : floors)
            onFloor = onFloor || static_cast<int>(f) == floor;
        if (!onFloor)
            continue;
        const int type = components->GetComType(comId);

        // Components of one type share its rows. If 205 and 230 are both of type 104, 205 writes
        // the rows and 230 gets the same start row; the comid and floorid cells therefore name 205
        // alone, the component met first.
        int row = GetTypeRuleRow(type);
        if (row <= 0) {
            row = AddComTypeRules(fmt::format("{}", type), fmt::format("{}", floor), fmt::format("{}", comId));
            if (row > 0)
                m_TypeRuleMap[type] = row;
        }
        // The -1 keeps the component in the map, where GetAllGJSComIndi_NoPerant looks for the id
        // and not for a row.
        m_ComRuleMap[comId] = row > 0 ? row : -1;
    }
    return 1;
}

// Writes the rows of one type, system items first and then the user's own, and returns the first
// row written or 0. The length of an id gives its level: up to 3 characters a type, 5 an item, 7 a
// sub-row of an item.
int CalSwlRuleManager::AddComTypeRules(const std::string& type, const std::string& floor, const std::string& comId)
{
    int first = 0;
    std::vector<std::string> added;  // the items of the type met so far
    auto keep = [&first](int row) {
        if (first == 0 && row != 0)
            first = row;
    };

    if (const int typeRow = RowOf(m_pSysDefRule, m_SysDefRowOf, type)) {
        const int parmCol = m_pSysDefRule->GetFieldIndex("parmid");
        // For 104, 10401, 1040101, 10402, 105 the walk adds 10401 and 10402, passes over the
        // sub-row and ends at 105.
        for (int row = typeRow + 1; row <= m_pSysDefRule->GetRowCount(); ++row) {
            const std::string parmId = m_pSysDefRule->GetAsString(parmCol, row);
            if (parmId.size() <= 3)
                break;
            if (parmId.size() == 5) {
                keep(AddParmRule(floor, comId, type, parmId, row));
                added.push_back(parmId);
            }
        }
    }

    const std::string all = GetIniValue(type, "all", m_strUserRuleIni);
    if (!all.empty() && all != "error") {
        std::vector<std::string> entries;
        QnMfc::Fun::SplitCString(all, '|', entries);
        for (const std::string& entry : entries) {
            long long last = 0;
            const std::string tail = entry.size() > 2 ? entry.substr(entry.size() - 2) : entry;
            // An item met before gets no second row.
            if (std::find(added.begin(), added.end(), entry) != added.end())
                continue;
            // The last two digits decide: 10452 gives 52 and is taken, 10407 gives 7 and is left
            // to the system table. Row 0 tells AddParmRule that there is no system row to fall
            // back on.
            if (LeadingInt(tail, last) && last >= 50) {
                keep(AddParmRule(floor, comId, type, entry, 0));
                added.push_back(entry);
            }
        }
    }
    return first;
}

int CalSwlRuleManager::AddParmRule(const std::string& floor, const std::string& comId, const std::string& type,
                                   const std::string& parmId, int defRuleRow)
{
    std::string units = GetParmIniType(parmId);
    SParmRule rule;
    // A user section replaces the system rule as a whole; the two are not mixed field by field.
    // With neither, no row is written and 0 goes back.
    if (!GetUserParmRule(parmId, rule)) {
        if (defRuleRow == 0)
            return 0;
        rule.mode = "1";
        rule.itemId = parmId;
        rule.name = m_pSysDefRule ? m_pSysDefRule->GetAsString("parmname", defRuleRow) : std::string();
        // The first unit in the list is the default: m3\m2 gives m3.
        rule.unit = FirstPiece(units, '\\');
        rule.calAlgRule = GetParmCalAlgRule(type, parmId);
        rule.fjcc = GetParmFjcc(parmId);
        rule.exportFlag = GetParmOutput(parmId);
        // AddSwlItems looks for the letter A in this text to decide whether the item is
        // calculated, so the default keeps it on.
        rule.formulas = "A";
    }
    // A user item without system sub-rows has no unit list; its own unit is then the one allowed
    // choice.
    if (units.empty())
        units = rule.unit;
    std::vector<std::string> allowed;
    QnMfc::Fun::SplitCString(units, '\\', allowed);
    int mode = 0;
    double factor = 0.0;
    // The unit may be changed here, so the returned one goes into the table; mode and factor
    // travel with it to SetSpecCalInfo.
    const std::string unit = CCalUnitManager::Instance()->CalUnitInfo(rule.unit, allowed, mode, factor);

    NDataModelDataSet& set = *m_pRuleDataSet;
    // The qdindex, deindex and allowunit cells are not filled for the new row.
    const int row = set.InsertRow(0);
    set.SetAsString(m_nComTypeCol, row, type);
    set.SetAsString(m_nComIdCol, row, comId);
    set.SetAsString(m_nFloorIdCol, row, floor);
    set.SetAsString(m_nModeCol, row, rule.mode);
    set.SetAsString(m_nCalItemNameCol, row, rule.name);
    set.SetAsString(m_nCalItemIdCol, row, rule.itemId);
    set.SetAsString(m_nCalAlgRuleCol, row, rule.calAlgRule);
    set.SetAsString(m_nUnitCol, row, unit);
    set.SetAsString(m_nFjccCol, row, rule.fjcc);
    set.SetAsString(m_nFormulasCol, row, rule.formulas);
    set.SetAsString(m_nCalModeCol, row, fmt::format("{}", mode));
    set.SetAsString(m_nCalValueCol, row, fmt::format("{:f}", factor));
    set.SetAsString(m_nCalExportCol, row, rule.exportFlag);
    return row;
}

int CalSwlRuleManager::GetUserParmRule(const std::string& parmId, SParmRule& rule)
{
    const std::string& file = m_strUserRuleIni;
    // The parmid key merely shows that the section exists; its value is not compared with the
    // item.
    if (GetIniValue(parmId, "parmid", file) == "error")
        return 0;
    rule.mode = "1";
    rule.itemId = parmId;
    rule.name = GetIniValue(parmId, "name", file, "");
    rule.unit = GetIniValue(parmId, "unit", file, "");
    rule.fjcc = GetIniValue(parmId, "sections", file, "");
    rule.formulas = GetIniValue(parmId, "formulas", file, "A");
    rule.exportFlag = GetIniValue(parmId, "export", file, "1");

    rule.calAlgRule.clear();
    std::vector<std::string> groups;
    QnMfc::Fun::SplitCString(GetIniValue(parmId, "quantity", file, ""), ';', groups);
    // For 1040102\5,7;1040103\4 the result is "2005,2007,3004,". A group that does not split into
    // exactly two parts is left out.
    for (const std::string& group : groups) {
        std::vector<std::string> parts;
        QnMfc::Fun::SplitCString(group, '\\', parts);
        if (parts.size() == 2)
            AppendRuleNumbers(parts[0], parts[1], rule.calAlgRule);
    }
    return 1;
}

// The system table names the sub-rows, and the ini file holds their numbers under the type as
// section and the sub-row id as key. The result has the same comma-ended form as the user's rules.
std::string CalSwlRuleManager::GetParmCalAlgRule(const std::string& type, const std::string& parmId)
{
    std::string rules;
    const int parmRow = RowOf(m_pSysDefRule, m_SysDefRowOf, parmId);
    if (parmRow == 0)
        return rules;
    const int parmCol = m_pSysDefRule->GetFieldIndex("parmid");
    std::string last;
    bool haveLast = false;
    for (int row = parmRow + 1; row <= m_pSysDefRule->GetRowCount(); ++row) {
        const std::string id = m_pSysDefRule->GetAsString(parmCol, row);
        // Only the item's own sub-rows give its rules: the next item or
        // type row ends them, also for an item without sub-rows.
        if (id.size() <= 5 || (haveLast && id.substr(0, 5) != last.substr(0, 5)))
            break;
        if (id.size() == 7) {
            // A sub-row without a key in the file names no rule; one with an
            // empty value is passed over.
            const std::string value = GetIniValue(type, id, m_strListRuleIni, "error");
            if (value.empty())
                continue;
            if (value != "error")
                AppendRuleNumbers(id, value, rules);
        }
        last = id;
        haveLast = true;
    }
    return rules;
}

// Joins the item's sizes as "name\value;", the form that AddSwlItems takes apart again. An item
// without a row gives an empty text, which means no sizes.
std::string CalSwlRuleManager::GetParmFjcc(const std::string& parmId) const
{
    std::string sizes;
    const int parmRow = RowOf(m_pFjcc, m_FjccRowOf, parmId);
    if (parmRow == 0)
        return sizes;
    const int typeCol = m_pFjcc->GetFieldIndex("comtype");
    const int nameCol = m_pFjcc->GetFieldIndex("parmdisplayname");
    const int valueCol = m_pFjcc->GetFieldIndex("parmvalue");
    for (int row = parmRow + 1; row <= m_pFjcc->GetRowCount(); ++row) {
        const std::string id = m_pFjcc->GetAsString(typeCol, row);
        // The sizes of another item or component type never belong to this one.
        if (id.size() <= 5)
            break;
        if (id.size() == 7)
            sizes += m_pFjcc->GetAsString(nameCol, row) + "\\" + m_pFjcc->GetAsString(valueCol, row) + ";";
    }
    return sizes;
}

// Returns the first non-empty unit text among the item's sub-rows; it may name several units
// parted by a backslash. An empty result makes AddParmRule use the rule's own unit.
std::string CalSwlRuleManager::GetParmIniType(const std::string& parmId) const
{
    const int parmRow = RowOf(m_pSysDefRule, m_SysDefRowOf, parmId);
    if (parmRow == 0)
        return {};
    const int parmCol = m_pSysDefRule->GetFieldIndex("parmid");
    const int typeCol = m_pSysDefRule->GetFieldIndex("initype");
    for (int row = parmRow + 1; row <= m_pSysDefRule->GetRowCount(); ++row) {
        const std::string id = m_pSysDefRule->GetAsString(parmCol, row);
        // Only the item's own sub-rows give its units.
        if (id.size() <= 5)
            break;
        if (id.size() != 7)
            continue;
        std::string units = m_pSysDefRule->GetAsString(typeCol, row);
        if (!units.empty())
            return units;
    }
    return {};
}

std::string CalSwlRuleManager::GetParmOutput(const std::string& parmId) const
{
    if (!m_pSysDefRule)
        return {};
    const int parmRow = RowOf(m_pSysDefRule, m_SysDefRowOf, parmId);
    // An unlisted item counts as exported. WriteSwlResultRows holds back "0" alone, so an empty
    // cell is exported too.
    return parmRow == 0 ? std::string("1") : m_pSysDefRule->GetAsString("output", parmRow);
}
