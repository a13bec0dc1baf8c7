// The extension-module record names the library it lies in (here the test
// program) and is attached from the start.
#include "SharedPanels/CPlugInModule.h"

#include <gtest/gtest.h>

namespace {

CPlugInModule g_testModule;

TEST(PlugInModuleTest, TheRecordIsAttachedForItsOwnLibrary)
{
    EXPECT_EQ(g_testModule.Handle(), qnui::ProgramModule());
    EXPECT_TRUE(g_testModule.Extension().Attached());
    EXPECT_EQ(g_testModule.Extension().ModuleResourceInstance(), qnui::ProgramModule());
}

}  // namespace
