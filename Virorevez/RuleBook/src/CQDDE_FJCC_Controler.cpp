/*
 * Serves default sizes from a table loaded once per singleton, copying the rows for one component
 * type into a caller's table with the caller's overrides applied. A second method turns such a
 * table into a single string. Release drops the loaded data, and the next Instance() call reads it
 * again.
 */
#include "RuleBook/CQDDE_FJCC_Controler.h"

#include <vector>

#include "PanelCore/UIFunction.h"
#include "ProjectDb/RuleDataSets.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleTableQueries.h"
#include "TableCache/NDataModelDataSet.h"

CQDDE_FJCC_Controler* CQDDE_FJCC_Controler::m_pInstance = nullptr;

CQDDE_FJCC_Controler* CQDDE_FJCC_Controler::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = new CQDDE_FJCC_Controler();
    return m_pInstance;
}

void CQDDE_FJCC_Controler::Release()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

CQDDE_FJCC_Controler::CQDDE_FJCC_Controler()
{
    InitFJXXInfo();
}

CQDDE_FJCC_Controler::~CQDDE_FJCC_Controler() = default;

void CQDDE_FJCC_Controler::InitFJXXInfo()
{
    m_Manager.LoadXML(CGridFaceManager::QDDE_FJCC, "");
    // Borrowed from m_Manager, which deletes it; this must follow LoadXML, since loading replaces
    // the table.
    m_pDataSet = m_Manager.m_pDataSet;
    m_strSoftCode = m_Manager.GetSoftCode();
}

int CQDDE_FJCC_Controler::GetFJCCInfo(int id, std::string overrides, NDataModelDataSet* out)
{
    // Rejected arguments leave out untouched, whereas a failed lookup below leaves it reset.
    if (id < 10000 || out == nullptr)
        return 0;
    out->Reset();
    // Rebuilds the id that the loader gave the top item: 10203 becomes 102 * 100 + 1 = 10201.
    const int first = id / 100 * 100 + 1;
    const int found = m_pDataSet ? UIFunction::FindInt_DataSet(m_pDataSet, "id", first) : -1;
    if (found < 1) {
        UIFunction::QNMessageBox("获取附件尺寸出错!", "", 0);
        return 0;
    }
    const std::string prefix = std::to_string(id);
    std::vector<std::string> names, values;
    rulebook::ParseOverrides(overrides, names, values);

    bool matched = false;
    for (int row = found; row <= m_pDataSet->GetRowCount(); ++row) {
        const std::string comType = m_pDataSet->GetAsString("comtype", row);
        if (!rulebook::ExtendsPrefix(comType, prefix)) {
            // Rows before the first match are skipped, and the first mismatch after it ends the
            // scan, so matching rows must lie next to each other.
            if (matched)
                break;
            continue;
        }
        matched = true;
        const std::string name = m_pDataSet->GetAsString("parmdisplayname", row);
        std::string value = m_pDataSet->GetAsString("parmvalue", row);
        // There is no early exit, so when a name is overridden twice the last value wins.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name)
                value = values[i];
        const int at = out->InsertRow(0);
        out->SetAsInteger("id", at, at);
        out->SetAsString("comtype", at, comType);
        out->SetAsString("parmdisplayname", at, name);
        out->SetAsString("parmvalue", at, value);
        out->SetAsString("listdata", at, m_pDataSet->GetAsString("listdata", row));
        out->SetAsString("inputmode", at, m_pDataSet->GetAsString("inputmode", row));
        out->SetAsString("checkreg", at, m_pDataSet->GetAsString("checkreg", row));
    }
    return 1;
}

// Two rows give text such as "A\12;B\30;". A null set leaves text as it was, and a set without
// rows empties it and still returns 1.
int CQDDE_FJCC_Controler::GetFJCC_String(NDataModelDataSet* set, std::string& text)
{
    if (set == nullptr)
        return 0;
    text.clear();
    for (int row = 1; row <= set->GetRowCount(); ++row)
        text += set->GetAsString("parmdisplayname", row) + "\\" + set->GetAsString("parmvalue", row) + ";";
    return 1;
}
