// The rule-file check of the fuzz targets SysDefRule and QuotaRules: the
// default rule file and the quota rule file of a private data folder are
// unfolded and the rule positions rewritten; the flat tables must point
// inside themselves.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "RuleBook/CCalRule_CheckXML.h"
#include "TableCache/NDbDataSet.h"
#include "TestKit/FuzzKit.h"

namespace rulefuzz {

inline std::filesystem::path DataFolder(const char* name)
{
    const std::filesystem::path dir = qnfuzz::PrivateFolder(name);
    std::filesystem::create_directories(dir / "计算默认规则");
    std::filesystem::create_directories(dir / "界面数据");
    setenv("QN_HOME", dir.c_str(), 1);
    return dir;
}

inline void Write(const std::filesystem::path& file, const char* data, std::size_t size)
{
    std::ofstream(file, std::ios::binary).write(data, static_cast<std::streamsize>(size));
}

inline std::unique_ptr<NDataModelDataSet> NewSet(std::initializer_list<std::pair<const char*, int>> fields)
{
    auto set = std::make_unique<NDbDataSet>();
    for (const auto& [name, type] : fields) set->AddField(name, type, 0);
    return set;
}

// Unfolds SysDefRule.xml of the folder, checks that every start row and
// count stays inside the next table, and rewrites 03DEJSGZ.ini.
inline void UnfoldAndRewrite(const char* target)
{
    auto types = NewSet({{"comtypeid", 3}, {"comtypename", 15}, {"calitemstartrow", 3}, {"calitemcount", 3}});
    auto items = NewSet(
        {{"calitemid", 3}, {"calitemname", 15}, {"fjcc", 15}, {"calalgrulestartrow", 3}, {"calalgrulecount", 3}});
    auto rules = NewSet({{"calalgruleid", 3}, {"calalgrulename", 15}});
    CCalRule_CheckXML checker;
    checker.m_pComTypeDataSet = types.get();
    checker.m_pCalItemDataSet = items.get();
    checker.m_pCalAlgRuleDataSet = rules.get();
    if (!checker.LoadJSGZXML("SysDefRule")) return;
    const auto inside = [&](NDataModelDataSet* set, const char* start, const char* count, int rows) {
        for (int r = 1; r <= set->GetRowCount(); ++r) {
            const int s = set->GetAsInteger(start, r), n = set->GetAsInteger(count, r);
            qnfuzz::Check(n >= 0 && (n == 0 || (s >= 1 && s + n - 1 <= rows)), target,
                          "a start row and count reach outside the next table");
        }
    };
    inside(types.get(), "calitemstartrow", "calitemcount", items->GetRowCount());
    inside(items.get(), "calalgrulestartrow", "calalgrulecount", rules->GetRowCount());
    checker.ReSetDEJSGZ();
}

}  // namespace rulefuzz
