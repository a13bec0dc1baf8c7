// The wall fixture with the plug-in loaded: commands are looked up in the
// host's command stack and run on scripted input.
#pragma once

#include <string>
#include <vector>

#include "Host/AcEdCommandStack.h"
#include "Host/AcRxDynamicLinker.h"
#include "Ui/ScriptInput.h"
#include "WallFixture.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId);

namespace wallfix {

class CommandTest : public WallTest {
 protected:
  void SetUp() override
  {
    WallTest::SetUp();
    ASSERT_EQ(acrxEntryPoint(AcRx::kInitAppMsg, &appId), AcRx::kRetOK);
    TakeOut();
  }
  void TearDown() override
  {
    acrxEntryPoint(AcRx::kUnloadAppMsg, &appId);
    WallTest::TearDown();
  }
  static void Feed(const std::vector<std::string>& lines) { qnui::ScriptInput::Instance().Push(lines); }
  static std::string Pick(AcDbObjectId id) { return "handle:" + id.handle().text(); }
  static void Run(const char* name)
  {
    AcEdCommand* c = acedRegCmds->lookupGlobalCmd(name);
    ASSERT_NE(c, nullptr) << name;
    c->functionAddr()();
  }
  int appId = 0;
};

}  // namespace wallfix
