/*
 * Flattens XML items nested up to three levels deep into in-memory tables, one row per item in
 * document order. The three managers differ in the table they create and the columns they fill;
 * loading, walking and numbering are shared through Load, WalkSection and WriteRow. Each manager
 * owns its table, and every load replaces it along with any pointer taken from it earlier.
 */
#include "RuleBook/CQDDEManagers.h"

#include "ClassLib/StrUtil.h"
#include "PanelCore/UIFunction.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBook/GetNodeAttribute.h"
#include "RuleTableQueries.h"
#include "TableCache/NDataModelDataSet.h"
#include "Xml/XmlDom.h"

namespace {

enum class Kind { Sizes, Rules, QuantityRules };

// Appends the row of one item; `level` is 1 to 3.
void WriteRow(Kind kind, NDataModelDataSet* set, const MSXML::IXMLDOMNodePtr& item, int level, int id)
{
    const int row = set->InsertRow(0);
    set->SetAsInteger("id", row, id);
    if (kind == Kind::Sizes) {
        set->SetAsString("comtype", row, GetNodeAttribute(item, "ComType"));
        set->SetAsString("parmdisplayname", row, GetNodeAttribute(item, "Name"));
        set->SetAsString("parmvalue", row, GetNodeAttribute(item, "Value"));
        set->SetAsString("listdata", row, GetNodeAttribute(item, "ListData"));
        set->SetAsString("inputmode", row, GetNodeAttribute(item, "InputMode"));
        const std::string check = GetNodeAttribute(item, "CheckReg");
        // Both "1" and "2" store the same marker text; other values, or a missing attribute, leave
        // the column empty.
        set->SetAsString("checkreg", row, (check == "1" || check == "2") ? "($shishu$)" : "");
        return;
    }
    set->SetAsString("parmid", row, GetNodeAttribute(item, "ParmID"));
    set->SetAsString("parmname", row, GetNodeAttribute(item, "ParmName"));
    // An item's Value is its list of choices; "value" is left for overrides.
    set->SetAsString("listdata", row, GetNodeAttribute(item, "Value"));
    set->SetAsString("initype", row, GetNodeAttribute(item, "IniType"));
    set->SetAsString("desc", row, GetNodeAttribute(item, "Desc"));
    // Just the innermost items carry a default and an override; the upper two levels leave these
    // columns unset.
    if (level == 3) {
        set->SetAsString("defvalue", row, GetNodeAttribute(item, "DefValue"));
        set->SetAsString("value", row, "");
    }
    if (kind == Kind::QuantityRules)
        set->SetAsString("output", row, GetNodeAttribute(item, "OutPut"));
}

void WalkSection(Kind kind, NDataModelDataSet* set, const MSXML::IXMLDOMNodePtr& section)
{
    const char* numberAttr = kind == Kind::Sizes ? "ComType" : "ParmID";
    for (MSXML::IXMLDOMNodePtr l1 = section->firstChild(); l1; l1 = l1->nextSibling()) {
        // A number whose hundred would not fit an id counts as no number.
        int number = qnstr::Atoi(GetNodeAttribute(l1, numberAttr));
        if (!rulebook::TypeHundredFits(number))
            number = 0;
        // Ids run on through all levels below one top item and start afresh at the next. A top
        // item numbered 102 gets 10201, its first child 10202, and that child's first child 10203.
        // Without a usable number the ids start at 1.
        int counter = number * 100 + 1;
        WriteRow(kind, set, l1, 1, counter++);
        for (MSXML::IXMLDOMNodePtr l2 = l1->firstChild(); l2; l2 = l2->nextSibling()) {
            WriteRow(kind, set, l2, 2, counter++);
            for (MSXML::IXMLDOMNodePtr l3 = l2->firstChild(); l3; l3 = l3->nextSibling())
                WriteRow(kind, set, l3, 3, counter++);
        }
    }
}

NDataModelDataSet* NewSet(Kind kind)
{
    switch (kind) {
    case Kind::Sizes:
        return CQDDE_FJCC_Com::GetDataSet();
    case Kind::Rules:
        return CQDDE_JSGZ_Com::GetDataSet();
    case Kind::QuantityRules:
        break;
    }
    // Reached for QuantityRules, whose case merely breaks out of the switch.
    return CDE_SWL_Com::GetDataSet();
}

int Load(Kind kind, NDataModelDataSet*& set, std::string& softCode, const std::string& key,
         const std::string& section)
{
    delete set;
    // Cleared before the new table is made, so that an exception there cannot leave the destructor
    // a pointer that was already deleted.
    set = nullptr;
    set = NewSet(kind);

    MSXML::IXMLDOMElementPtr root;
    // From here on a failure returns 0 with a new table that has no rows and with softCode
    // unchanged. A false result ends quietly, while a missing root also tells the user.
    if (!LoadGridFaceXml(key, root))
        return 0;
    if (!root) {
        UIFunction::QNMessageBox(kind == Kind::Sizes ? "默认附件尺寸文件出错!" : "默认计算规则文件出错!", "", 0);
        return 0;
    }
    for (MSXML::IXMLDOMNodePtr child = root->firstChild(); child; child = child->nextSibling()) {
        const std::string name = child->nodeName();
        // SoftCode is read whatever section was asked for, and its name must match exactly.
        // Section names ignore case, and an empty section loads all of them.
        if (name == "SoftCode")
            softCode = GetNodeAttribute(child, "Code");
        else if (section.empty() || qnstr::EqualNoCase(name, section))
            WalkSection(kind, set, child);
    }
    return 1;
}

}  // namespace

CQDDE_FJCCManager::~CQDDE_FJCCManager()
{
    delete m_pDataSet;
}

int CQDDE_FJCCManager::LoadXML(std::string key, std::string section)
{
    return Load(Kind::Sizes, m_pDataSet, m_strSoftCode, key, section);
}

CQDDE_JSGZManager::~CQDDE_JSGZManager()
{
    delete m_pDataSet;
}

int CQDDE_JSGZManager::LoadXML(std::string key, std::string section)
{
    return Load(Kind::Rules, m_pDataSet, m_strSoftCode, key, section);
}

CQDDE_SWLManager::~CQDDE_SWLManager()
{
    delete m_pDataSet;
}

int CQDDE_SWLManager::LoadXML(std::string key, std::string section)
{
    return Load(Kind::QuantityRules, m_pDataSet, m_strSoftCode, key, section);
}
