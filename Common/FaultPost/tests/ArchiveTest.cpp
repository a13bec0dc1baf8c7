// The archive of a capture's files when some of them were not written.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "FaultPost/QNTryCatch.h"
#include "FaultTestUtil.h"
#include "ZipLayer/ZipArchiveManager.h"

namespace {

struct Archiver : CQNTryCatch {
    using CQNTryCatch::ZipFiles;
};

std::set<std::string> Entries(const faulttest::fs::path& zip)
{
    const faulttest::fs::path out = qntest::MakeDir("archive-out");
    std::set<std::string> names;
    if (CZipArchiveManager().ExtractAllFiles(zip.string(), out.string()) != 1) return names;
    for (const auto& e : faulttest::fs::directory_iterator(out)) names.insert(e.path().filename().string());
    return names;
}

// A file that is missing does not lose the ones listed after it: the archive
// is made by the first one that exists.
TEST(Archive, AMissingFirstFileLeavesTheLaterOnesInTheArchive)
{
    const faulttest::fs::path dir = qntest::MakeDir("archive-in");
    qntest::WriteFile(dir / "a.txt", "report");
    qntest::WriteFile(dir / "a.png", "picture");
    const faulttest::fs::path zip = dir / "a.zip";
    Archiver archiver;
    EXPECT_EQ(archiver.ZipFiles(zip.string(), {(dir / "a.dmp").string(), (dir / "a.txt").string(),
                                               (dir / "a.png").string()}),
              1);
    EXPECT_EQ(Entries(zip), (std::set<std::string>{"a.txt", "a.png"}));
}

}  // namespace
