// Fuzz target: the input bytes become the shared components file
// (PublicGJ.ini) of a private project folder; the register is read, asked,
// changed, saved and read again, and what was added must still be there.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProjectDb/CConnectManager.h"
#include "RuleBook/CPublicGJManager.h"
#include "TestKit/FuzzKit.h"

namespace {

std::filesystem::path g_dir;

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "shared components", what); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = qnfuzz::PrivateFolder("publicgj");
    Check(CConnectManager::Instance()->OpenProject(g_dir.string()) == 1, "the project does not open");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    CPublicGJManager::Release();
    std::ofstream(g_dir / "PublicGJ.ini", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    CPublicGJManager* shared = CPublicGJManager::Instance();
    std::vector<unsigned> ids;
    for (int type : {0, 101, 302, 401, 9999, -1}) {
        for (const char* name : {"", "A", "公共1"}) {
            shared->IsPublicGJ(105, type, name);
            shared->GetRelation_ComID(105, type, name, ids);
        }
    }
    shared->InsertPublicGJ(401, "fuzz", "7|8|8|x||-3");
    shared->RemoveRelation_ComID(7, 401, "fuzz");
    const bool held = shared->GetRelation_ComID(8, 401, "fuzz", ids) == 1;
    shared->SavePublicGJInfo();
    CPublicGJManager::Release();
    std::vector<unsigned> again;
    const bool kept = CPublicGJManager::Instance()->GetRelation_ComID(8, 401, "fuzz", again) == 1;
    Check(held == kept && ids == again, "a saved shared component reads back otherwise");
    CPublicGJManager::Release();
    return 0;
}
