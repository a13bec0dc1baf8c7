// The plug-in's extension-module record: attached once, detached once.
#include <gtest/gtest.h>

#include "Ui/AcExtensionModule.h"

TEST(AcExtensionModule, AttachesOnceAndDetachesOnce)
{
    CAcExtensionModule ext;
    EXPECT_FALSE(ext.Attached());
    ext.Detach();  // never attached: nothing
    const HINSTANCE module = qnui::ModuleHandleOf(reinterpret_cast<const void*>(&InitAcUiDLL));
    const HINSTANCE before = AfxGetResourceHandle();
    ASSERT_TRUE(ext.Attach(module));
    EXPECT_TRUE(ext.Attached());
    EXPECT_EQ(ext.DefaultResourceInstance(), before);
    EXPECT_EQ(ext.ModuleResourceInstance(), module);
    EXPECT_TRUE(ext.ExtensionModule().bInitialized);
    EXPECT_TRUE(ext.Attach(module));  // a second attach does nothing
    ext.Detach();
    EXPECT_FALSE(ext.Attached());
    EXPECT_FALSE(ext.ExtensionModule().bInitialized);
    ext.Detach();
    InitAcUiDLL();
}
