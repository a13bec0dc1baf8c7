// Fuzz target: the input bytes become the rule description file
// (计算默认规则/RuleDesc.ini) of a private data folder; the rule names, the
// rules' component types and the default related types are asked for and
// the table released.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RuleBook/CRuleDesc_Manager.h"
#include "TestKit/FuzzKit.h"

namespace {

std::filesystem::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = qnfuzz::PrivateFolder("ruledesc");
    std::filesystem::create_directories(g_dir / "计算默认规则");
    setenv("QN_HOME", g_dir.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_dir.empty())
        LLVMFuzzerInitialize(nullptr, nullptr);
    std::ofstream(g_dir / "计算默认规则" / "RuleDesc.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CRuleDesc_Manager* rules = CRuleDesc_Manager::Instance();
    std::string name;
    std::vector<int> types;
    for (int rule : {0, 1, 1001, 2999, 3000, 3001, 4999, -1}) {
        rules->GetCalRuleName(rule, name);
        rules->GetCalRule_ComType(302, rule, types);
    }
    for (int type : {0, 101, 201, 302, -5}) rules->GetDefRelationComType(type, types);
    CRuleDesc_Manager::Release();
    return 0;
}
