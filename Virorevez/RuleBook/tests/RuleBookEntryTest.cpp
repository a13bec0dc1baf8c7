// The plug-in frame: loading registers nothing, unloading releases the tables.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "RuleBook/CCalUnitManager.h"
#include "RuleBook/CGridFaceManager.h"
#include "RuleBookTestData.h"

namespace {

std::string RuleBookPath()
{
    Dl_info info{};
    dladdr(reinterpret_cast<const void*>(&CGridFaceManager::Instance), &info);
    return info.dli_fname ? info.dli_fname : "";
}

std::string CanonicalM3()
{
    std::string unit;
    double factor = 0;
    CCalUnitManager::Instance()->RevertUnit("立方", unit, factor);
    return unit;
}

}  // namespace

TEST(RuleBookEntry, LoadRegistersNothingAndUnloadReleasesTables)
{
    const std::string path = RuleBookPath();
    ASSERT_FALSE(path.empty());
    auto* stack = &AcEdCommandStack::instance();
    const auto groups = stack->groupNames();

    ASSERT_TRUE(acrxDynamicLinker->loadModule(path.c_str(), false));
    EXPECT_EQ(stack->groupNames(), groups);
    EXPECT_TRUE(acrxDynamicLinker->isAppMDIAware(path.c_str()));
    EXPECT_FALSE(acrxDynamicLinker->isApplicationLocked(path.c_str()));

    // Use two tables, then change their files: the next use after the unload
    // builds them again from the files.
    std::ofstream(qntest::DataHome() / "SysData" / "TransUnit.ini") << "[TransUnit]\nNum=1\nUnit1=m3\nUnits1=立方\n";
    rbtest::WriteInterfaceFile("QDDE.xml", "before");
    CCalUnitManager::Release();
    EXPECT_EQ(CanonicalM3(), "m3");
    EXPECT_EQ(CGridFaceManager::Instance()->GetGridFace("QDDE"), "before");

    std::ofstream(qntest::DataHome() / "SysData" / "TransUnit.ini") << "[TransUnit]\nNum=1\nUnit1=M3\nUnits1=立方\n";
    const std::string saved = CGridFaceManager::m_strFilePath;
    CGridFaceManager::m_strFilePath = (qntest::MakeDir("elsewhere")).string();
    EXPECT_EQ(CanonicalM3(), "m3");

    ASSERT_TRUE(acrxDynamicLinker->unloadModule(path.c_str()));
    EXPECT_EQ(CanonicalM3(), "M3");
    EXPECT_EQ(CGridFaceManager::Instance()->GetGridFace("QDDE"), "");  // rebuilt under the new folder
    CGridFaceManager::Release();
    CGridFaceManager::m_strFilePath = saved;
    CCalUnitManager::Release();
}

TEST(RuleBookEntry, UnloadBeforeAnyUseAndOtherMessages)
{
    using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
    void* module = dlopen(RuleBookPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(module, nullptr);
    auto entry = reinterpret_cast<EntryPoint>(dlsym(module, "acrxEntryPoint"));
    ASSERT_NE(entry, nullptr);
    const auto transUnit = qntest::DataHome() / "SysData" / "TransUnit.ini";
    const std::string saved = CGridFaceManager::m_strFilePath;

    // Two unloads with no table in use build none: the registry made after
    // them takes the folder set afterwards, the unit table the file written
    // afterwards.
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    const auto elsewhere = qntest::MakeDir("elsewhere");
    std::filesystem::create_directories(elsewhere / "界面数据");
    std::ofstream(elsewhere / "界面数据" / "QDDE.xml") << "elsewhere";
    CGridFaceManager::m_strFilePath = elsewhere.string();
    std::ofstream(transUnit) << "[TransUnit]\nNum=1\nUnit1=m3\nUnits1=立方\n";
    EXPECT_EQ(CGridFaceManager::Instance()->GetGridFace("QDDE"), "elsewhere");
    EXPECT_EQ(CanonicalM3(), "m3");

    // The document and other messages release nothing: the tables in use
    // keep what they read.
    CGridFaceManager::m_strFilePath = saved;
    std::ofstream(transUnit) << "[TransUnit]\nNum=1\nUnit1=M3\nUnits1=立方\n";
    for (AcRx::AppMsgCode msg : {AcRx::kLoadDwgMsg, AcRx::kUnloadDwgMsg, AcRx::kQuitMsg, AcRx::kOleUnloadAppMsg,
                                 AcRx::kPreQuitMsg, AcRx::kSaveMsg})
        EXPECT_EQ(entry(msg, nullptr), AcRx::kRetOK) << msg;
    EXPECT_EQ(CanonicalM3(), "m3");
    EXPECT_EQ(CGridFaceManager::Instance()->GetGridFace("QDDE"), "elsewhere");

    // The unload message does release them.
    EXPECT_EQ(entry(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);
    EXPECT_EQ(CanonicalM3(), "M3");
    EXPECT_NE(CGridFaceManager::Instance()->GetGridFace("QDDE"), "elsewhere");
    CCalUnitManager::Release();
    CGridFaceManager::Release();
    dlclose(module);
}
