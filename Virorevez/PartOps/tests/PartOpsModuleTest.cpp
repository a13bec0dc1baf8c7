// The library's load and unload steps: the register builder handed over, and
// the releases of the unload step in their order.
#include <gtest/gtest.h>

#include "CadGlue/QnFun.h"
#include "DrawingStore/QNDWG_GJInfo.h"
#include "KeptNamedObject.h"
#include "PartOps/CQNDWG_GJInfo_Control.h"
#include "PartOps/CRelateOp.h"
#include "PartOps/PartOpsModule.h"
#include "PartOps/QnConfig.h"
#include "PartOps/SubCallBack.h"
#include "TestKit/TestKit.h"

namespace {

std::filesystem::path ModuleIniPath() { return qntest::DataHome() / "SysData" / "QnConfig.ini"; }

// A named object that, when deleted, notes whether the configuration was
// already written back.
struct IniWatcher : SubCallBack::CQnObject {
    explicit IniWatcher(int& seen) : seen(seen) {}
    ~IniWatcher() override
    {
        seen = qntest::ReadFile(ModuleIniPath()).find("bAutoExternd=0") != std::string::npos ? 2 : 1;
    }
    int& seen;
};

class PartOpsModuleTest : public ::testing::Test {
protected:
    void SetUp() override { original = qntest::ReadFile(ModuleIniPath()); }
    void TearDown() override
    {
        QnConfig::Release();
        qntest::WriteFile(ModuleIniPath(), original);
    }
    std::string original;
    // The unload deletes the named objects; the library's own is kept out of its reach.
    KeptNamedObject core{SubCallBack::CHoldMapPtr::CMD_CORE};
};

TEST_F(PartOpsModuleTest, LoadHandsTheBuilderUnloadTakesItBack)
{
    CQNDWG_GJInfoManager* manager = CQNDWG_GJInfoManager::Instance();
    // The load step ran when the library was mapped.
    EXPECT_NE(dynamic_cast<CQNDWG_GJInfo_Control*>(manager->GetGJInfo_Control()), nullptr);

    PartOpsModule::Unload();
    EXPECT_EQ(manager->GetGJInfo_Control(), nullptr);
    PartOpsModule::Load();
    EXPECT_NE(dynamic_cast<CQNDWG_GJInfo_Control*>(manager->GetGJInfo_Control()), nullptr);

    // Another builder already in place is kept by the load and the unload.
    struct Other : CQNDWG_GJInfo_ControlBase {
        int InitFloorData(AcDbDatabase*, const std::string&) override { return 0; }
        int RefreshFloorRelation(CQNDWGData_FloorInfo*) override { return 0; }
        int CreateGJInfo(AcDbEntity*, CQNDWGData_GJInfo*&) override { return 0; }
        int GetRelationHandles_3DShow(CQNDWGData_FloorInfo*, int, const AcDbHandle&,
                                      std::vector<CQNDWGData_GJInfo*>&) override { return 0; }
        int ClearRelation_3DShow(CQNDWGData_FloorInfo*, int, AcDbObjectId) override { return 0; }
    };
    auto* other = new Other;
    manager->SetGJInfo_Control(other);
    PartOpsModule::Load();
    EXPECT_EQ(manager->GetGJInfo_Control(), other);
    PartOpsModule::Unload();
    EXPECT_EQ(manager->GetGJInfo_Control(), other);
    manager->SetGJInfo_Control(new CQNDWG_GJInfo_Control);
}

int PartOpsStamps()
{
    int n = 0;
    for (const auto& m : QnFun::oth::LoadedModules())
        if (m.path.find("libPartOps.so") != std::string::npos && m.date.size() == 11 && m.time.size() == 8) ++n;
    return n;
}

TEST_F(PartOpsModuleTest, LoadAndUnloadAreReportedWithTheBuildStamp)
{
    EXPECT_EQ(PartOpsStamps(), 1);
    PartOpsModule::Unload();
    EXPECT_EQ(PartOpsStamps(), 0);
    PartOpsModule::Load();
    EXPECT_EQ(PartOpsStamps(), 1);
}

TEST_F(PartOpsModuleTest, UnloadWritesTheConfigurationAfterTheNamedObjects)
{
    QnConfig* cfg = QnConfig::Instance();
    ASSERT_TRUE(cfg->SetValueB(QnConfig::KN_Wall, QnConfig::VN_bAutoExternd, false, true));
    int seen = 0;
    SubCallBack::CHoldMapPtr::Regest("unload-watcher", new IniWatcher(seen));
    CRelateOp* cache = CRelateOp::Instance();
    ASSERT_NE(cache, nullptr);

    PartOpsModule::Unload();
    EXPECT_EQ(seen, 1);  // deleted before the file was written
    EXPECT_NE(qntest::ReadFile(ModuleIniPath()).find("bAutoExternd=0"), std::string::npos);
    SubCallBack::CQnObject* left = nullptr;
    EXPECT_EQ(SubCallBack::CHoldMapPtr::Get("unload-watcher", left), 0);
    PartOpsModule::Load();
}

}  // namespace
