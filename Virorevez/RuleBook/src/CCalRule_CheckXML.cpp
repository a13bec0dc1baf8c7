/*
 * Fills three linked data sets (component types, their calculation items, the items' rules) from
 * an XML tree and the rule numbers in 03DEJSGZ.ini, and later writes chosen rules back to that ini
 * file. The load stores in a parent row the first row and the number of its children, so the three
 * sets form one tree joined by 1-based row numbers. The reset follows these links to turn a
 * position in an item's rule list into a rule id, so it needs the rows as the load left them. Both
 * do nothing to the data unless all three sets exist.
 */
#include "RuleBook/CCalRule_CheckXML.h"

#include <cctype>
#include <limits>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/CQDDEManagers.h"
#include "RuleBook/GetNodeAttribute.h"
#include "RuleBookModule.h"
#include "TableCache/NDataModelDataSet.h"
#include "ToolChest/QnMfcFun.h"
#include "Win/Profile.h"
#include "Xml/XmlDom.h"

namespace {

// Load and reset both take the path from here, so a position is looked up in the same file the
// rule lists came from.
std::string RuleFilePath()
{
    return QnMfc::Fun::GetSysDataPath(rulebook::ModuleHandle()) + "\\界面数据\\03DEJSGZ.ini";
}

// The whole value of a key ("" when absent): a long rule list must not be cut.
std::string ReadValue(const std::string& section, const std::string& key, const std::string& file)
{
    return GetPrivateProfileString(section, key, "", file);
}

// The rule id of rule number n under a key: keys ending "02" and "03" number
// their rules from 2000 and 3000. False for a number whose id does not fit.
bool RuleIdOf(const std::string& parmId, int n, int& ruleId)
{
    // Widened before the offset is added, so that a number near the int limit is refused below and
    // does not overflow.
    long long id = n;
    // Number 12 becomes 2012 under a key ending "02", 3012 under one ending "03", and stays 12
    // under any other key.
    if (qnstr::Right(parmId, 2) == "02")
        id += 2000;
    else if (qnstr::Right(parmId, 2) == "03")
        id += 3000;
    if (id > std::numeric_limits<int>::max())
        return false;
    ruleId = static_cast<int>(id);
    return true;
}

// A position text: optional blanks and digits only.
bool ReadPosition(const std::string& text, int& position)
{
    const std::string trimmed = qnstr::Trim(text);
    // Nine digits at most keep the value below 1000000000, which fits an int. An absent key reads
    // as empty text and is refused here.
    if (trimmed.empty() || trimmed.size() > 9)
        return false;
    // The characters are taken as unsigned char because isdigit is undefined for negative values.
    // Signs and commas fail the test, so a rule list such as "1,2,5" is never taken for a
    // position.
    for (unsigned char c : trimmed)
        if (!std::isdigit(c))
            return false;
    position = qnstr::Atoi(trimmed);
    return true;
}

}  // namespace

int CCalRule_CheckXML::LoadJSGZXML(std::string key)
{
    MSXML::IXMLDOMElementPtr root;
    if (!LoadGridFaceXml(key, root))
        return 0;
    // The loader also answers true for text that is not well-formed, and then only the null root
    // tells.
    if (!root)
        return 0;
    if (!m_pComTypeDataSet || !m_pCalItemDataSet || !m_pCalAlgRuleDataSet)
        return 0;

    const std::string iniFile = RuleFilePath();
    // Counts rule rows from 1 without asking the data set, so the stored links fit only when the
    // rule set is empty at the start.
    int ruleCounter = 1;
    for (MSXML::IXMLDOMNodePtr section = root->firstChild(); section; section = section->nextSibling()) {
        const std::string sectionName = section->nodeName();
        for (MSXML::IXMLDOMNodePtr type = section->firstChild(); type; type = type->nextSibling()) {
            const int typeId = qnstr::Atoi(GetNodeAttribute(type, "ParmID"));
            // The ini section is the number printed back, not the attribute's own text: "0101"
            // looks in section "101".
            const std::string typeSection = std::to_string(typeId);
            const int typeRow = m_pComTypeDataSet->InsertRow(0);
            m_pComTypeDataSet->SetAsInteger("comtypeid", typeRow, typeId);
            m_pComTypeDataSet->SetAsString("comtypename", typeRow, GetNodeAttribute(type, "ParmName"));

            // Stays 0 for a type without items; the item count of 0 then marks the range as empty.
            int firstItemRow = 0;
            int itemCount = 0;
            for (MSXML::IXMLDOMNodePtr item = type->firstChild(); item; item = item->nextSibling()) {
                const std::string itemId = GetNodeAttribute(item, "ParmID");
                const int itemRow = m_pCalItemDataSet->InsertRow(0);
                m_pCalItemDataSet->SetAsInteger("calitemid", itemRow, qnstr::Atoi(itemId));
                m_pCalItemDataSet->SetAsString("calitemname", itemRow, GetNodeAttribute(item, "ParmName"));
                // Only the first item's row is kept. Start plus count describes the items
                // correctly because a type's items are inserted one after another.
                if (itemCount++ == 0)
                    firstItemRow = itemRow;

                int ruleCount = 0;
                for (MSXML::IXMLDOMNodePtr parm = item->firstChild(); parm; parm = parm->nextSibling()) {
                    const std::string parmId = GetNodeAttribute(parm, "ParmID");
                    const std::string value = ReadValue(typeSection, parmId, iniFile);
                    if (value.empty())
                        continue;
                    std::vector<std::string> pieces;
                    QnMfc::Fun::SplitCString(value, ",", pieces);
                    for (const std::string& piece : pieces) {
                        int ruleId = 0;
                        if (!RuleIdOf(parmId, qnstr::Atoi(piece), ruleId))
                            continue;
                        const int ruleRow = m_pCalAlgRuleDataSet->InsertRow(0);
                        m_pCalAlgRuleDataSet->SetAsInteger("calalgruleid", ruleRow, ruleId);
                        // The rule's name is just its id as text; no descriptive name is looked up
                        // here.
                        m_pCalAlgRuleDataSet->SetAsString("calalgrulename", ruleRow, std::to_string(ruleId));
                        ++ruleCount;
                    }
                }

                std::string sizes;
                CQDDE_FJCCManager sizeTable;
                sizeTable.LoadXML(CGridFaceManager::QDDE_FJCC, sectionName);
                NDataModelDataSet* set = sizeTable.m_pDataSet;
                for (int row = 1; set && row <= set->GetRowCount(); ++row) {
                    const std::string comType = set->GetAsString("comtype", row);
                    // The item id must be a true prefix: item "101" takes "10102" but not "101"
                    // itself. Matches are joined in row order, as in "A\200;B\300;".
                    if (comType.size() > itemId.size() && comType.compare(0, itemId.size(), itemId) == 0)
                        sizes += set->GetAsString("parmdisplayname", row) + "\\" +
                                 set->GetAsString("parmvalue", row) + ";";
                }
                m_pCalItemDataSet->SetAsString("fjcc", itemRow, sizes);
                // An item without rules still gets a start row. Rule counts of 3, 0 and 2 give the
                // starts 1, 4 and 4, and the counter ends at 6.
                m_pCalItemDataSet->SetAsInteger("calalgrulestartrow", itemRow, ruleCounter);
                m_pCalItemDataSet->SetAsInteger("calalgrulecount", itemRow, ruleCount);
                ruleCounter += ruleCount;
            }
            // Known only after the item loop, so the type row is completed here.
            m_pComTypeDataSet->SetAsInteger("calitemstartrow", typeRow, firstItemRow);
            m_pComTypeDataSet->SetAsInteger("calitemcount", typeRow, itemCount);
        }
    }
    return 1;
}

// Replaces each usable position in the ini file by the id of the rule at that position. A written
// id looks like a position to a second run, so run it once for each set of chosen positions.
void CCalRule_CheckXML::ReSetDEJSGZ()
{
    if (!m_pComTypeDataSet || !m_pCalItemDataSet || !m_pCalAlgRuleDataSet)
        return;
    const std::string iniFile = RuleFilePath();
    for (int typeRow = 1; typeRow <= m_pComTypeDataSet->GetRowCount(); ++typeRow) {
        const std::string section = m_pComTypeDataSet->GetAsString("comtypeid", typeRow);
        const int start = m_pComTypeDataSet->GetAsInteger("calitemstartrow", typeRow);
        const int count = m_pComTypeDataSet->GetAsInteger("calitemcount", typeRow);
        for (int itemRow = start; count > 0 && itemRow < start + count; ++itemRow) {
            // A link that leads outside the item rows ends the work on this type.
            if (itemRow < 1 || itemRow > m_pCalItemDataSet->GetRowCount())
                break;
            // Only the "01" list, whose ids carry no offset, can hold a position.
            const std::string key = m_pCalItemDataSet->GetAsString("calitemid", itemRow) + "01";
            const int ruleStart = m_pCalItemDataSet->GetAsInteger("calalgrulestartrow", itemRow);
            const int ruleCount = m_pCalItemDataSet->GetAsInteger("calalgrulecount", itemRow);
            int position = 0;
            // Only a position among this item's own rules is rewritten: any
            // other would take a rule id of the next item.
            if (!ReadPosition(ReadValue(section, key, iniFile), position) || position < 1 ||
                position > ruleCount)
                continue;
            // Position 2 in a list starting at row 4 is row 5.
            const int ruleRow = ruleStart + position - 1;
            if (ruleRow < 1 || ruleRow > m_pCalAlgRuleDataSet->GetRowCount())
                continue;
            const std::string ruleId = m_pCalAlgRuleDataSet->GetAsString("calalgruleid", ruleRow);
            WritePrivateProfileString(section, key, ruleId, iniFile);
        }
    }
}
