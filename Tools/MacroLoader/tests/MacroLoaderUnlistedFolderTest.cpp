// A script folder below which a folder cannot be listed: the import stores
// nothing and names the folder, so the scripts in it are not lost unseen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "MacroLoaderTestSupport.h"

namespace {

// Folders nested below `root` until their path is longer than the system
// lets a program open by name (so even root cannot list them), made one
// below the other through open folder handles; the last holds deep.js.
class TooDeepFolder {
public:
    explicit TooDeepFolder(const std::filesystem::path& root) : m_name(200, 'd')
    {
        int at = open(root.c_str(), O_RDONLY | O_DIRECTORY);
        std::size_t length = root.string().size();
        while (at >= 0 && length <= PATH_MAX) {
            if (mkdirat(at, m_name.c_str(), 0755) != 0) break;
            const int below = openat(at, m_name.c_str(), O_RDONLY | O_DIRECTORY);
            m_handles.push_back(at);
            at = below;
            length += m_name.size() + 1;
        }
        if (at < 0) return;
        const int f = openat(at, "deep.js", O_WRONLY | O_CREAT, 0644);
        if (f >= 0) {
            m_made = write(f, "deep", 4) == 4;
            close(f);
        }
        m_handles.push_back(at);
    }
    ~TooDeepFolder()
    {
        // Taken down from the bottom through the same handles.
        if (!m_handles.empty()) unlinkat(m_handles.back(), "deep.js", 0);
        for (std::size_t i = m_handles.size(); i-- > 1;) {
            close(m_handles[i]);
            unlinkat(m_handles[i - 1], m_name.c_str(), AT_REMOVEDIR);
        }
        if (!m_handles.empty()) close(m_handles.front());
    }
    bool Made() const { return m_made; }

private:
    std::string m_name;
    std::vector<int> m_handles;
    bool m_made = false;
};

TEST(MacroLoaderUnlistedFolder, AFolderThatCannotBeListedFailsTheImport)
{
    const auto dir = qntest::MakeDir("unlisted");
    const auto db = mltest::OldScriptsDb(dir);
    const auto tree = mltest::ScriptTree("unlistedtree");
    TooDeepFolder deep(tree);
    ASSERT_TRUE(deep.Made());
    const auto r = qntest::RunProgram({MACROLOADER_EXE, "--data", qntest::DataHome().string(), "import", "--scripts",
                                       tree.string(), "--db", db.string()});
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_NE(r.out.find("导入脚本失败!"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cannot list the folder " + tree.string() + "/ddd"), std::string::npos) << r.out;
    EXPECT_EQ(mltest::MacroRows(db), (mltest::Rows{{"old.js", "old text"}}));
}

}  // namespace
