// The host program loads the plug-in, unloads it on request (the load
// unlocked it) and ends cleanly, with nothing left behind for the leak check.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "SolidForge/SolidForgeEntry.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace {

std::string PluginFile()
{
    Dl_info self{};
    return dladdr(reinterpret_cast<void*>(&RegisterAllCalClasses), &self) && self.dli_fname ? self.dli_fname : "";
}

qntest::RunResult RunHost(const std::string& script)
{
    const fs::path scr = qntest::MakeDir("sfhost") / "run.scr";
    qntest::WriteFile(scr, script);
    return qntest::RunProgram({qntest::BuildPath("bin/qnhost"), "--data", qntest::DataHome().string(), "--load",
                               PluginFile(), "--script", scr.string()});
}

}  // namespace

TEST(SolidForgeHostTest, LoadUnloadAndSessionEnd)
{
    ASSERT_TRUE(fs::exists(qntest::BuildPath("bin/qnhost")));
    ASSERT_FALSE(PluginFile().empty());
    struct Case {
        const char* script;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        // Unloaded on request: the plug-in unlocked itself at load.
        {"ARX\n?\nARX\nU\nSolidForge\nARX\n?\n",
         {"Loaded plug-ins:\n  " + fs::path(PluginFile()).string(), "unloaded.", "No plug-in is loaded."}},
        // Unloaded by the end of the session.
        {"ARX\n?\n", {"Loaded plug-ins:"}},
    };
    for (const Case& c : cases) {
        const qntest::RunResult r = RunHost(c.script);
        EXPECT_EQ(r.code, 0) << c.script << r.out << r.err;
        for (const std::string& text : c.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
        EXPECT_EQ(r.out.find("Unable"), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    }
}
