// The plug-in's load and unload: its commands and window classes.
#include "BendViewer/BendViewerCommands.h"

#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "Ui/WinApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace {

std::vector<std::string> Names(const char* group)
{
    std::vector<std::string> out;
    for (AcEdCommand* c : acedRegCmds->commandsOfGroup(group)) out.push_back(c->globalName());
    return out;
}

void Other() {}

TEST(BendViewerEntryTest, LoadAddsTheSevenCommandsAndUnloadRemovesBothGroups)
{
    // A command of another plug-in in "QN" goes with the group at unload.
    ASSERT_EQ(acedRegCmds->addCommand("QN", "OTHERQN", "OTHERQN", ACRX_CMD_MODAL, &Other), Acad::eOk);
    int appId = 0;
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &appId), AcRx::kRetOK);
    EXPECT_EQ(Names("QN"),
              (std::vector<std::string>{"OTHERQN", "VECTORINFO", "TESTDATASET", "SPVECTORINFO", "GJVECTORINFO"}));
    EXPECT_EQ(Names("QNQN"), (std::vector<std::string>{"CSFVECTORINFO", "SteelDiagram", "OutPutVector"}));
    for (const char* group : {"QN", "QNQN"})
        for (AcEdCommand* c : acedRegCmds->commandsOfGroup(group)) {
            if (std::string(c->globalName()) == "OTHERQN") continue;
            EXPECT_EQ(c->commandFlags(), ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET) << c->globalName();
            EXPECT_STREQ(c->localName(), c->globalName());
        }
    for (const char* cls : {"CVectorView", "CGridCtrl", "ZTitleTip"}) {
        WNDCLASS wc{};
        EXPECT_TRUE(GetClassInfo(nullptr, cls, &wc) || GetClassInfo(bendviewer::ModuleHandle(), cls, &wc)) << cls;
    }
    WNDCLASS view{};
    ASSERT_TRUE(GetClassInfo(bendviewer::ModuleHandle(), "CVectorView", &view));
    EXPECT_EQ(view.style, 11u);

    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, &appId), AcRx::kRetOK);
    EXPECT_TRUE(Names("QN").empty());
    EXPECT_TRUE(Names("QNQN").empty());
    EXPECT_EQ(acrxEntryPoint(static_cast<AcRx::AppMsgCode>(99), &appId), AcRx::kRetOK);
}

TEST(BendViewerEntryTest, AWindowClassAlreadyThereStays)
{
    WNDCLASS wc{};
    wc.style = 1;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = bendviewer::ModuleHandle();
    wc.lpszClassName = "CGridCtrl";
    UnregisterClass("CGridCtrl", bendviewer::ModuleHandle());
    ASSERT_TRUE(RegisterClass(&wc));
    int appId = 0;
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &appId), AcRx::kRetOK);
    WNDCLASS back{};
    ASSERT_TRUE(GetClassInfo(bendviewer::ModuleHandle(), "CGridCtrl", &back));
    EXPECT_EQ(back.style, 1u) << "not registered again";
    acrxEntryPoint(AcRx::kUnloadAppMsg, &appId);
}

}  // namespace
