// Fuzz target: the input bytes become the default rule file
// (计算默认规则/SysDefRule.xml) of a private data folder, beside a small
// quota rule file; the file is unfolded into the three flat tables and the
// rule positions rewritten.
#include <cstddef>
#include <cstdint>

#include "SysDefRule.h"

namespace {

std::filesystem::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = rulefuzz::DataFolder("sysdefrule");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    static const char kQuota[] = "[301]\r\n3010101=2\r\n3010102=1,5\r\n3010201=9\r\n";
    rulefuzz::Write(g_dir / "界面数据" / "03DEJSGZ.ini", kQuota, sizeof kQuota - 1);
    rulefuzz::Write(g_dir / "计算默认规则" / "SysDefRule.xml", reinterpret_cast<const char*>(data), size);
    rulefuzz::UnfoldAndRewrite("SysDefRule");
    return 0;
}
