// A fresh project opened and the plug-in loaded (its window classes are
// those of the dialog templates' controls), for the dialogs run modally with
// the user's actions from the script queue.
#pragma once

#include "Host/AcRxDynamicLinker.h"
#include "PartRegistry/CComsService.h"
#include "ProjectDb/ProjectDb.h"
#include "TestKit/TestKit.h"
#include "Ui/CommandLine.h"
#include "Ui/ScriptInput.h"
#include "Ui/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

class BendViewerDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CConnectManager::Instance()->OpenProject(qntest::MakeDir("project").string()), 1);
        acrxEntryPoint(AcRx::kInitAppMsg, &m_appId);
        qnui::CommandLine::Instance().Clear();
    }
    void TearDown() override
    {
        qnui::DestroyAllWindows();
        acrxEntryPoint(AcRx::kUnloadAppMsg, &m_appId);
        CQNUI_Context::Instance()->SetSoftRunMode(0);
        CConnectManager::Release();
    }
    template <class Dialog>
    static INT_PTR Run(const std::vector<std::string>& actions, Dialog& dialog)
    {
        qnui::ScriptInput::Instance().Push(actions);
        return dialog.DoModal();
    }

    int m_appId = 0;
};
