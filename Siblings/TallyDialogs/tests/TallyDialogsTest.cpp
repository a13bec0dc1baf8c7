// The run's floor and type choice and the result list dialog.
#include <gtest/gtest.h>

#include <filesystem>

#include "FloorPanel/SL_UIFunction.h"
#include "Host/HostSession.h"
#include "ProjectDb/ProjectDb.h"
#include "TallyDialogs/InterfaceOfUI.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"

namespace {

TEST(TallyDialogsTest, ChoiceOverTheProjectAndResultList)
{
    qnui::CommandLine::Instance().SetSink({});
    const auto folder = qntest::MakeDir("house");
    // Works on a copy, so the source database stays as it is.
    std::filesystem::copy_file(QN_HOUSE_DB, folder / CConnectManager::ProjectFileName);
    ASSERT_EQ(CConnectManager::Instance()->OpenProject(folder.string()), 1);

    std::vector<int> floors, types;
    // No script actions are queued yet, so every floor and type of the project is expected.
    EXPECT_EQ(InterfaceOfUI::Get_Choose_Floor_ComType("选择要全层运算的类型", floors, types, 1), 1);
    EXPECT_EQ(floors, SL_UIFunction::ProjectFloorIds());
    EXPECT_EQ(types, SL_UIFunction::ProjectComTypes());
    // With checkAll 0 and one scripted click, only floor 1 comes back. Both vectors still hold the
    // previous choice, so the results also show that the call replaces their contents.
    qnui::ScriptInput::Instance().Push(std::vector<std::string>{"dlg:click 1001 1", "dlg:ok"});
    EXPECT_EQ(InterfaceOfUI::Get_Choose_Floor_ComType("选择要全层运算的类型", floors, types, 0), 1);
    EXPECT_EQ(floors, std::vector<int>{1});
    EXPECT_TRUE(types.empty());
    qnui::ScriptInput::Instance().Push("dlg:cancel");
    EXPECT_EQ(InterfaceOfUI::Get_Choose_Floor_ComType("选择要全层运算的类型", floors, types, 1), 0);

    const std::vector<std::string> lines{"[1000] 墙 102 无法生成实体", "[2001] 规则异常"};
    // Nothing is queued for this dialog, so it closes at once, yet its lines must already be
    // stored.
    InterfaceOfUI::ShowCalResult(lines);
    EXPECT_EQ(InterfaceOfUI::GetLastCalResult(), lines);
    const std::string log = qnui::CommandLine::Instance().Text();
    EXPECT_NE(log.find("[dialog] 计算结果"), std::string::npos);
    // The leading line break shows that the second message starts a line of its own.
    EXPECT_NE(log.find("\n[2001] 规则异常"), std::string::npos);

    // The open project, the session and the sink are shared by the whole process, so they are put
    // back for later tests.
    CSLComponentManager::Release();
    CConnectManager::Release();
    qned::EndSession();
    qnui::CommandLine::Instance().ResetSink();
}

}  // namespace
