// Fuzz target of the '$' variables of component parameter values ("$cg-120")
// on a wall of a private project whose floor is 3300 high: any text is
// translated or kept. A text without '$' is never changed; a translated
// one holds no '$' any more.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "ProjectDb/CComponentsContainer.h"
#include "ProjectDb/CConnectManager.h"
#include "ProjectDb/CConnect_sqlite.h"
#include "ProjectDb/CSLComponentManager.h"
#include "TestKit/FuzzKit.h"

namespace {

int g_wall = 0;

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "parameter variables", what); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::filesystem::path dir = qnfuzz::PrivateFolder("parmvariables");
    Check(CConnectManager::Instance()->OpenProject(dir.string()) == 1, "the project does not open");
    CConnect_sqlite* c = CConnectManager::Instance()->GetConnectCtrl();
    Check(c && c->ExecuteSQL("INSERT INTO Floor (id, lcmc, cg, ldmbg, dwgname, sortid) "
                             "VALUES (1, '1F', '3300', -450, '1.dwg', 1)"),
          "the floor cannot be written");
    Check(CSLComponentManager::Instance()->CreateComponent(302, "Q1", 1, g_wall) == 1, "the wall cannot be made");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    if (g_wall == 0) LLVMFuzzerInitialize(nullptr, nullptr);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int comId : {g_wall, 999999, -1}) {
        const std::string out = CComponentsContainer::TransComParms_ParmValue(comId, text);
        if (text.find('$') == std::string::npos) Check(out == text, "a text without variables was changed");
        if (out != text) Check(out.find('$') == std::string::npos, "a translated text still holds a variable");
    }
    return 0;
}
