// The host program loads the plug-in, unloads it on request (the load
// unlocked it) and ends cleanly, with nothing left behind for the leak check;
// QuantCore, which exports an entry of the same name, keeps its own.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "SolidForge/SolidForgeEntry.h"
#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace sfhost_test {

std::string PluginFile()
{
    Dl_info self{};
    return dladdr(reinterpret_cast<void*>(&RegisterAllCalClasses), &self) && self.dli_fname ? self.dli_fname : "";
}

qntest::RunResult RunHost(const std::vector<std::string>& plugins, const std::string& script)
{
    const fs::path scr = qntest::MakeDir("sfhost") / "run.scr";
    qntest::WriteFile(scr, script);
    std::vector<std::string> argv{qntest::BuildPath("bin/qnhost"), "--data", qntest::DataHome().string()};
    for (const std::string& p : plugins) argv.insert(argv.end(), {"--load", p});
    argv.insert(argv.end(), {"--script", scr.string()});
    return qntest::RunProgram(argv);
}

// How often `text` occurs in `out`.
int Count(const std::string& out, const std::string& text)
{
    int n = 0;
    for (auto at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
}


TEST(SolidForgeHostTest, LoadUnloadAndSessionEnd)
{
    ASSERT_TRUE(fs::exists(qntest::BuildPath("bin/qnhost")));
    ASSERT_FALSE(PluginFile().empty());
    struct Case {
        std::vector<std::string> plugins;
        const char* script;
        std::vector<std::pair<std::string, int>> shown;  // text, times
    };
    const std::string self = PluginFile();
    const Case cases[] = {
        // Unloaded on request: the plug-in unlocked itself at load.
        {{self},
         "ARX\n?\nARX\nU\nSolidForge\nARX\n?\n",
         {{"Loaded plug-ins:\n  " + self, 1}, {"unloaded.", 1}, {"No plug-in is loaded.", 1}}},
        // Unloaded by the end of the session.
        {{self}, "ARX\n?\n", {{"Loaded plug-ins:", 1}}},
        // After QuantCore: each library's entry is its own, so unloading
        // this plug-in leaves QuantCore's commands in place.
        {{"QuantCore", self}, "ARX\nC\nARX\nU\nSolidForge\nARX\nC\n", {{"QN: ", 2}, {"unloaded.", 1}}},
    };
    for (const Case& c : cases) {
        const qntest::RunResult r = RunHost(c.plugins, c.script);
        EXPECT_EQ(r.code, 0) << c.script << r.out << r.err;
        for (const auto& [text, times] : c.shown) EXPECT_EQ(Count(r.out, text), times) << text << "\n" << r.out;
        EXPECT_EQ(r.out.find("Unable"), std::string::npos) << r.out;
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
    }
}

}  // namespace sfhost_test
