#include "BendViewer/DiagramExport.h"

#include "PanelCore/UIFunction.h"
#include "ProjectDb/CAccessSysData_Diagrams.h"
#include "RuleBook/CCalRule_CheckXML.h"
#include "RuleBook/CGridFaceManager.h"
#include "TableCache/NDataModelDataSet.h"
#include "Win/OutputFile.h"
#include "Win/Paths.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string_view>

namespace bendviewer {

std::string ExportFileName(const std::string& name)
{
    std::string out = name;
    std::replace(out.begin(), out.end(), '/', '_');
    std::replace(out.begin(), out.end(), '\\', '_');
    for (std::size_t at = out.find(".."); at != std::string::npos; at = out.find("..", at)) out.replace(at, 2, "__");
    return out;
}

namespace {

constexpr const char* kRoot = "C:\\temp";

// A name Windows refuses as a file name (so the file cannot be made there).
bool IsRefusedName(const std::string& name)
{
    if (name.empty()) return true;
    for (unsigned char c : name)
        if (c < 32 || std::string("<>:\"|?*").find(static_cast<char>(c)) != std::string::npos) return true;
    return false;
}

void MakeFolder(const std::string& path)
{
    // An existing folder, or one that cannot be made, is no error here.
    qnwin::CreateDirectories(path);
}

// Writes the bytes as the file (made or replaced). false when the file
// cannot be made or its bytes do not all reach it; then an earlier file stays
// whole, and nothing is written through a FIFO, a folder or a link out of
// its folder.
bool WriteFile(const std::string& folder, const std::string& name, const unsigned char* data, int length)
{
    if (IsRefusedName(name)) return false;
    const std::string path = qnwin::ResolvePath(folder + "\\" + name);
    std::string why;
    const std::string_view bytes(reinterpret_cast<const char*>(data), data && length > 0 ? static_cast<std::size_t>(length) : 0);
    return qnwin::WriteOutputFile(path, bytes, "", why);
}

struct Pass {
    std::function<CSQLDataSet*()> read;
    const char* blob;
    const char* root;
    bool subFolder;
    // The folder name (when subFolder) and the file name of a row.
    std::function<void(NDataModelDataSet&, int, std::string&, std::string&)> names;
};

std::string Text(NDataModelDataSet& set, const char* field, int row)
{
    return set.GetAsString(field, row, 0, 0);
}

}  // namespace

int ExportAllDiagrams()
{
    using G = CSysVectorGraphTable::CFieldInfo;
    using S = CSysCsfvectordiagramTable::CFieldInfo;
    using D = CSysSteelDiagramTable::CFieldInfo;
    const auto graphNames = [](NDataModelDataSet& s, int r, std::string& folder, std::string& file) {
        folder = Text(s, G::comtype, r);
        file = Text(s, G::VectorGraphName, r);
    };
    const auto sketchNames = [](NDataModelDataSet& s, int r, std::string& folder, std::string& file) {
        folder = Text(s, S::comtype, r) + Text(s, S::parmName, r);
        file = Text(s, S::viewtext, r);
    };
    const Pass passes[] = {
        {[] { return CAccessSysData_VectorGraphTable().GetDataSet(); }, G::VectorGraph, "VectorGraphic", true,
         graphNames},
        {[] { return CAccessSysData_VectorGraph_GjTable().GetDataSet(); }, G::VectorGraph, "VectorGraphic_GJ", false,
         graphNames},
        {[] { return CAccessSysData_VectorGraphTable().GetDataSet(); }, G::VectorGraph, "VectorGraphGraphics", true,
         [&](NDataModelDataSet& s, int r, std::string& folder, std::string& file) {
             graphNames(s, r, folder, file);
             std::replace(file.begin(), file.end(), ';', '_');
             std::replace(file.begin(), file.end(), ':', '_');
         }},
        {[] { return CAccessSysData_CsfvectordiagramTable().GetDataSet(); }, S::VectorGraph, "CSFVectorDiagram", true,
         sketchNames},
        {[] { return CAccessSysData_Csfvectordiagram_GjTable().GetDataSet(); }, S::VectorGraph,
         "CSFVectorDiagram_GJ", true, sketchNames},
        {[] { return CAccessSysData_SteelDiagramTable().GetDataSet(); }, D::diagram, "Steeldiagram", false,
         [](NDataModelDataSet& s, int r, std::string&, std::string& file) { file = Text(s, D::id, r); }},
    };
    MakeFolder(qnwin::ResolvePath(kRoot));
    for (const Pass& pass : passes) {
        const std::string root = std::string(kRoot) + "\\" + pass.root;
        MakeFolder(qnwin::ResolvePath(root));
        std::unique_ptr<CSQLDataSet> set(pass.read());
        if (!set) continue;
        for (int row = 1; row <= set->GetRowCount(); ++row) {
            std::string folder, file;
            pass.names(*set, row, folder, file);
            const unsigned char* data = nullptr;
            const int length = set->GetBlob(pass.blob, row, data, 0, 0);
            std::string where = root;
            if (pass.subFolder) {
                where += "\\" + ExportFileName(folder);
                MakeFolder(qnwin::ResolvePath(where));
            }
            if (!WriteFile(where, ExportFileName(file), data, length)) {
                UIFunction::QNMessageBox("文件创建失败!", "", 0);
                return 0;
            }
        }
    }
    return 1;
}

int CheckDefaultRuleXml(int& comTypes, int& calItems, int& calRules)
{
    NDataModelDataSet types, items, rules;
    types.AddField("comtypeid", NFT_Integer, 0);
    types.AddField("comtypename", NFT_Text, 0);
    types.AddField("calitemstartrow", NFT_Integer, 0);
    types.AddField("calitemcount", NFT_Integer, 0);
    items.AddField("calitemid", NFT_Integer, 0);
    items.AddField("calitemname", NFT_Text, 0);
    items.AddField("units", NFT_Text, 0);
    items.AddField("calalgrulestartrow", NFT_Integer, 0);
    items.AddField("calalgrulecount", NFT_Integer, 0);
    rules.AddField("calalgruleid", NFT_Integer, 0);
    rules.AddField("calalgrulename", NFT_Text, 0);
    CCalRule_CheckXML check;
    check.m_pComTypeDataSet = &types;
    check.m_pCalItemDataSet = &items;
    check.m_pCalAlgRuleDataSet = &rules;
    const int result = check.LoadJSGZXML(CGridFaceManager::SysDefRule);
    comTypes = types.GetRowCount();
    calItems = items.GetRowCount();
    calRules = rules.GetRowCount();
    return result;
}

}  // namespace bendviewer
