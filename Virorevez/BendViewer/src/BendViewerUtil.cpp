#include "BendViewer/BendViewerUtil.h"

#include "ClassLib/StrUtil.h"
#include "ClassLib/StructuredException.h"
#include "Host/AcApDocManager.h"
#include "Host/AcEdCommand.h"
#include "PanelCore/UIFunction.h"
#include "SharedPanels/Globel_Function.h"
#include "TableCache/NDataModelDataSet.h"

#include "Win/Paths.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace bendviewer {

int CheckName(const std::string& name, const std::string& expression)
{
    return Globel_Function::CheckRegex_RegName(name, expression);
}

void CollectDigitsAfterKey(const std::vector<std::string>& texts, const std::string& key,
                           std::vector<std::string>& out)
{
    out.clear();
    for (const std::string& t : texts) {
        std::string run;
        const std::size_t at = key.empty() ? std::string::npos : t.find(key);
        if (at != std::string::npos)
            for (std::size_t i = at + key.size(); i < t.size() && t[i] >= '1' && t[i] <= '8'; ++i) run += t[i];
        out.push_back(run);
    }
}

int DumpDataSetRows(const NDataModelDataSet& set, std::vector<std::string>* rows)
{
    if (rows) rows->clear();
    for (int r = 1; r <= set.GetRowCount(); ++r) {
        std::string line;
        for (int f = 0; f < set.GetFieldCount(); ++f) {
            const int type = set.GetFieldDataType(f);
            const std::string value = type == NFT_Text || type == NFT_FixedText
                                          ? set.GetAsString(f, r, 0, 0)
                                          : fmt::format("{}", set.GetAsInteger(f, r, 0, 0));
            line += set.GetFieldName(f) + "=" + value + ",";
        }
        // 512 characters or more are cut to the first 511 characters (whole
        // UTF-8 sequences, not bytes: a cut inside one leaves no valid text).
        std::size_t chars = 0, keep = line.size();
        for (std::size_t i = 0; i < line.size(); ++i)
            if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80 && chars++ == 511) keep = i;
        if (chars >= 512) line.resize(keep);
        if (rows) rows->push_back(line);
    }
    return set.GetRowCount();
}

namespace {

// Sorts the set by the field alone; its index, or -1 without such a field.
int SortBy(NDataModelDataSet& set, const std::string& field)
{
    const int index = set.GetFieldIndex(field);
    if (index < 0) return -1;
    set.ResetSortField();
    set.AddSortField(field, 1);
    set.Sort();
    return index;
}

int RowOf(int found)
{
    return found < 0 ? -1 : found + 1;
}

}  // namespace

int FindRowByInt(NDataModelDataSet& set, const std::string& field, int value)
{
    const int index = SortBy(set, field);
    return index < 0 ? -1 : RowOf(set.BisearchInt(value, index));
}

int FindRowByText(NDataModelDataSet& set, const std::string& field, const std::string& value)
{
    const int index = SortBy(set, field);
    return index < 0 ? -1 : RowOf(set.BisearchString(value, index));
}

int ReadTextFile(const std::string& path, std::string& text)
{
    const std::string file = qnwin::ResolvePath(path);
    std::error_code error;
    // A folder opens on Linux but is no file to read.
    if (!std::filesystem::is_regular_file(file, error)) return 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    try {
        in.exceptions(std::ios::badbit);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw std::ios_base::failure("read");
        text = qnstr::AnsiToUtf8(bytes);
        return 1;
    }
    QN_PASS_STRUCTURED_EXCEPTION
    catch (...) {
        UIFunction::QNMessageBox("不存在文件" + path, "", 0);
        return 0;
    }
}

int SendCommandString(const std::string& text)
{
    acedCommand(RTNONE);
    acedCommand(RTNONE);
    if (text.empty()) return 0;
    const std::string line = text + "\n";
    return acDocManager->sendStringToExecute(acDocManager->curDocument(), line.c_str(), false, true, true) ==
                   Acad::eOk
               ? 1
               : 0;
}

}  // namespace bendviewer
