// Fuzz target: the input bytes become the quota rule file
// (界面数据/03DEJSGZ.ini) of a private data folder whose default rule file
// is a small one; its rule positions are rewritten into rule ids.
#include <cstddef>
#include <cstdint>

#include "SysDefRule.h"

namespace {

std::filesystem::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = rulefuzz::DataFolder("quotarules");
    static const char kRules[] = R"(<R><SoftCode Code="x"/><Qiang>
  <I ParmID="301" ParmName="墙">
    <I ParmID="30101" ParmName="体积"><I ParmID="3010101"/><I ParmID="3010102"/><I ParmID="3010103"/></I>
    <I ParmID="30102" ParmName="模板"><I ParmID="3010201"/><I ParmID="3010205"/><I ParmID="3010203"/></I>
  </I>
</Qiang></R>)";
    rulefuzz::Write(g_dir / "计算默认规则" / "SysDefRule.xml", kRules, sizeof kRules - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    rulefuzz::Write(g_dir / "界面数据" / "03DEJSGZ.ini", reinterpret_cast<const char*>(data), size);
    rulefuzz::UnfoldAndRewrite("QuotaRules");
    return 0;
}
