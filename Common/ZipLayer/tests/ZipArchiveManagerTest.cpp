#include "ZipLayer/ZipArchiveManager.h"

#include <zip.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TestKit/TestKit.h"
#include "ToolChest/QNError.h"
#include "Win/Profile.h"

namespace fs = std::filesystem;

namespace {

using qntest::FolderTree;
using qntest::ReadFile;
using qntest::WriteFile;

std::map<std::string, std::string> Tree(const fs::path& root) { return FolderTree(root); }

struct Entry {
    std::string name;
    std::string data;
};

// An archive written directly with libzip, names stored as given and data
// uncompressed (or deflated), so tests can hold names no packer would write.
void MakeArchive(const fs::path& path, const std::vector<Entry>& entries, zip_int32_t method = ZIP_CM_STORE)
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const Entry& e : entries) {
        zip_source_t* s = zip_source_buffer(z, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << e.name;
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), method, 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

std::vector<std::string> EntryNames(const fs::path& path)
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    std::vector<std::string> names;
    if (!z)
        return names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        names.push_back(zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
    zip_discard(z);
    return names;
}

class ZipArchiveManagerTest : public ::testing::Test {
protected:
    fs::path dir = qntest::MakeDir("zip");
    CZipArchiveManager zip;
};

TEST_F(ZipArchiveManagerTest, FolderRoundTripsWithSubfoldersAndRelativeNames)
{
    std::string big;
    for (int i = 0; i < 200000; ++i)
        big += static_cast<char>((i * 7919) % 251);
    fs::path src = dir / "src";
    WriteFile(src / "a.txt", "alpha");
    WriteFile(src / "sub" / "b.txt", "beta");
    WriteFile(src / "sub" / "deeper" / "c.bin", big);
    WriteFile(src / "中文" / "报告.txt", "文本");
    WriteFile(src / "zero.dat", "");
    fs::create_directories(src / "empty");

    fs::path archive = dir / "out.zip";
    ASSERT_EQ(zip.ZipFolder(archive.string(), src.string()), 1);
    EXPECT_EQ(EntryNames(archive),
              (std::vector<std::string>{"a.txt", "empty/", "sub/b.txt", "sub/deeper/c.bin",
                                        "zero.dat", "中文/报告.txt"}));

    fs::path dst = dir / "dst";
    ASSERT_EQ(zip.ExtractAllFiles(archive.string(), dst.string()), 1);
    EXPECT_EQ(Tree(dst), Tree(src));
}

TEST_F(ZipArchiveManagerTest, ZipFolderReplacesAnOldArchiveAndLeavesItselfOut)
{
    fs::path src = dir / "src";
    WriteFile(src / "a.txt", "alpha");
    fs::path inside = src / "self.zip";
    WriteFile(inside, "not an archive yet");
    ASSERT_EQ(zip.ZipFolder(inside.string(), src.string()), 1);
    EXPECT_EQ(EntryNames(inside), std::vector<std::string>{"a.txt"});

    // An empty folder still gives an archive that opens.
    fs::create_directories(dir / "none");
    fs::path empty = dir / "empty.zip";
    ASSERT_EQ(zip.ZipFolder(empty.string(), (dir / "none").string()), 1);
    EXPECT_EQ(zip.ExtractAllFiles(empty.string(), (dir / "x").string()), 1);
    EXPECT_TRUE(EntryNames(empty).empty());
}

TEST_F(ZipArchiveManagerTest, ZipFolderFailures)
{
    fs::path src = dir / "src";
    WriteFile(src / "a.txt", "alpha");
    fs::path old = dir / "old.zip";
    MakeArchive(old, {{"keep.txt", "kept"}});
    WriteFile(src / "locked.txt", "secret");
    fs::permissions(src / "locked.txt", fs::perms::none);
    bool unreadable = access((src / "locked.txt").c_str(), R_OK) != 0;   // not as root

    struct Case {
        fs::path archive, folder;
    } cases[] = {
        {dir / "a.zip", dir / "missing"},
        {dir / "nowhere" / "a.zip", src},
        {src, dir},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zip.ZipFolder(c.archive.string(), c.folder.string()), 0) << c.archive;
    if (unreadable) {
        EXPECT_EQ(zip.ZipFolder(old.string(), src.string()), 0);
        EXPECT_EQ(EntryNames(old), std::vector<std::string>{"keep.txt"});
    }
    fs::permissions(src / "locked.txt", fs::perms::owner_all);
}

TEST_F(ZipArchiveManagerTest, AddFileCreatesAppendsAndRefuses)
{
    fs::path a = dir / "a.txt", b = dir / "b.txt", archive = dir / "crash.zip";
    WriteFile(a, "first");
    WriteFile(b, "second");

    EXPECT_EQ(zip.AddFileToZip(archive.string(), a.string(), "a.txt", 1), 0);   // nothing to open
    EXPECT_FALSE(fs::exists(archive));
    ASSERT_EQ(zip.AddFileToZip(archive.string(), a.string(), "a.txt", 0), 1);
    ASSERT_EQ(zip.AddFileToZip(archive.string(), b.string(), "dir\\b.txt", 1), 1);
    ASSERT_EQ(zip.AddFileToZip(archive.string(), b.string(), "a.txt", 1), 1);   // same name replaced
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "dir/b.txt"}));
    fs::path out = dir / "out";
    ASSERT_EQ(zip.ExtractAllFiles(archive.string(), out.string()), 1);
    EXPECT_EQ(ReadFile(out / "a.txt"), "second");

    // Without append the archive starts anew.
    ASSERT_EQ(zip.AddFileToZip(archive.string(), a.string(), "only.txt", 0), 1);
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"only.txt"});

    EXPECT_EQ(zip.AddFileToZip(dir.string(), a.string(), "a.txt", 1), 0);   // archive is a folder
    EXPECT_EQ(zip.AddFileToZip(archive.string(), (dir / "gone.txt").string(), "g.txt", 1), 0);
    EXPECT_EQ(EntryNames(archive), std::vector<std::string>{"only.txt"});
    WriteFile(dir / "junk.zip", "not a zip");
    EXPECT_EQ(zip.AddFileToZip((dir / "junk.zip").string(), a.string(), "a.txt", 1), 0);
}

TEST_F(ZipArchiveManagerTest, ExtractNamedMatchesWholeNamesExactly)
{
    fs::path archive = dir / "r.zip";
    MakeArchive(archive, {{"report.txt", "r"}, {"sub/x.txt", "x"}, {"sub/y.txt", "y"}});

    fs::path none = dir / "none";
    EXPECT_EQ(zip.ExtractNamedFiles(archive.string(), none.string(), {"Report.txt", "x.txt", "sub"}), 1);
    EXPECT_FALSE(fs::exists(none));

    fs::path some = dir / "some";
    EXPECT_EQ(zip.ExtractNamedFiles(archive.string(), some.string(), {"sub/x.txt", "report.txt"}), 1);
    EXPECT_EQ(Tree(some), (std::map<std::string, std::string>{
                              {"report.txt", "r"}, {"sub/", ""}, {"sub/x.txt", "x"}}));
}

TEST_F(ZipArchiveManagerTest, ExtractRefusesWhatIsNoArchive)
{
    WriteFile(dir / "text.zip", "PK but not really");
    for (const fs::path& p : {dir / "missing.zip", dir, dir / "text.zip"}) {
        EXPECT_EQ(zip.ExtractAllFiles(p.string(), (dir / "out").string()), 0) << p;
        EXPECT_EQ(zip.ExtractNamedFiles(p.string(), (dir / "out").string(), {"a"}), 0) << p;
    }
}

TEST_F(ZipArchiveManagerTest, ExtractReplacesFilesAndReadsWindowsNames)
{
    fs::path archive = dir / "w.zip";
    // "中文.txt" in GBK, as Chinese Windows stores names without the UTF-8 flag.
    MakeArchive(archive, {{"dir\\file.txt", "new"}, {"\xD6\xD0\xCE\xC4.txt", "gbk"}});
    fs::path out = dir / "out";
    WriteFile(out / "dir" / "file.txt", "old and longer");
    mode_t oldMask = umask(027);
    ASSERT_EQ(zip.ExtractAllFiles(archive.string(), out.string()), 1);
    umask(oldMask);
    // Files get the mode any new file gets (0666 less the umask).
    EXPECT_EQ(fs::status(out / "中文.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{
                             {"dir/", ""}, {"dir/file.txt", "new"}, {"中文.txt", "gbk"}}));
}

// An entry that would land outside the target stops the extraction; what came
// before stays, nothing is written outside, and the failure is reported.
TEST_F(ZipArchiveManagerTest, EntriesLeavingTheTargetAreRefused)
{
    fs::path outside = dir / "outside";
    fs::create_directories(outside);
    const std::string absolute = (outside / "abs.txt").string();
    const std::string badNames[] = {
        "../outside/evil.txt", "sub/../../outside/evil.txt", "..\\outside\\evil.txt",
        "sub\\..\\..\\outside\\evil.txt", absolute, "\\outside\\evil.txt", "C:\\evil.txt",
        "C:evil.txt", "../outside/",
    };
    int n = 0;
    for (const std::string& bad : badNames) {
        fs::path archive = dir / ("bad" + std::to_string(n) + ".zip");
        fs::path target = dir / ("t" + std::to_string(n++));
        MakeArchive(archive, {{"one.txt", "1"}, {"two.txt", "2"}, {bad, "evil"}, {"four.txt", "4"}});

        EXPECT_EQ(zip.ExtractAllFiles(archive.string(), target.string()), 0) << bad;
        EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{{"one.txt", "1"}, {"two.txt", "2"}}))
            << bad;
        EXPECT_EQ(zip.ExtractNamedFiles(archive.string(), (target / "n").string(), {bad}), 0) << bad;
        EXPECT_TRUE(fs::is_empty(outside)) << bad;
        EXPECT_FALSE(fs::exists(dir / "evil.txt")) << bad;
    }
}

TEST_F(ZipArchiveManagerTest, LinksInTheTargetAreNotFollowed)
{
    fs::path outside = dir / "outside";
    WriteFile(outside / "victim.txt", "untouched");
    fs::path target = dir / "target";
    fs::create_directories(target);
    fs::create_directory_symlink(outside, target / "out");
    fs::create_symlink(outside / "victim.txt", target / "f.txt");

    fs::path archive = dir / "l.zip";
    MakeArchive(archive, {{"f.txt", "mine"}, {"out/x.txt", "evil"}});
    EXPECT_EQ(zip.ExtractAllFiles(archive.string(), target.string()), 0);
    EXPECT_FALSE(fs::is_symlink(target / "f.txt"));
    EXPECT_EQ(ReadFile(target / "f.txt"), "mine");

    for (const char* name : {"out/new/", "out/deep/x.txt"}) {
        MakeArchive(archive, {{name, ""}});
        EXPECT_EQ(zip.ExtractAllFiles(archive.string(), target.string()), 0) << name;
    }
    EXPECT_EQ(Tree(outside), (std::map<std::string, std::string>{{"victim.txt", "untouched"}}));
}

// A damaged third entry: the first two are extracted, the third leaves no
// file (not even a temporary one) and the loop stops.
TEST_F(ZipArchiveManagerTest, DamagedEntryStopsTheExtraction)
{
    fs::path archive = dir / "d.zip";
    const std::string marker = "THIRD-ENTRY-PAYLOAD";
    MakeArchive(archive, {{"1.txt", "one"}, {"2.txt", "two"}, {"3.txt", marker}, {"4.txt", "four"}});
    std::string bytes = ReadFile(archive);
    std::size_t at = bytes.find(marker);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';   // the stored CRC no longer matches
    WriteFile(archive, bytes);

    fs::path out = dir / "out";
    EXPECT_EQ(zip.ExtractAllFiles(archive.string(), out.string()), 0);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{"1.txt", "one"}, {"2.txt", "two"}}));
}

// The limits of one extraction, set small through the setting.
class ZipLimitsTest : public ZipArchiveManagerTest {
protected:
    void SetUp() override { QNERROR::SetPrintToStderr(false); }
    void TearDown() override
    {
        WritePrivateProfileString("ZipArchive", nullptr, nullptr, Ini());
        QNERROR::SetLogSink({});
        QNERROR::SetPrintToStderr(true);
    }
    static std::string Ini() { return (qntest::DataHome() / "config" / "config.ini").string(); }
    static void Set(const char* key, const char* value)
    {
        ASSERT_TRUE(WritePrivateProfileString("ZipArchive", key, value, Ini()));
    }
    std::vector<std::string> log;
    void CatchLog()
    {
        QNERROR::SetLogSink([this](const std::string& text, int) { log.push_back(text); });
    }
};

TEST_F(ZipLimitsTest, EntriesPastTheLimitsAreRefused)
{
    const std::string zeros(2 << 20, '\0');  // deflates about 1000 to 1
    std::string noise;
    std::uint32_t x = 1;
    for (int i = 0; i < (2 << 20); ++i) {
        x = x * 1664525u + 1013904223u;
        noise += static_cast<char>(x >> 24);
    }
    const std::string small(100000, 'a');

    struct Case {
        const char* name;
        const char* key;
        const char* value;
        std::vector<Entry> entries;
        std::map<std::string, std::string> extracted;
    } cases[] = {
        // A total of 1500 bytes: the second entry would pass it.
        {"total", "MaxExtractBytes", "1500", {{"a.txt", std::string(1000, 'a')}, {"b.txt", std::string(1000, 'b')}},
         {{"a.txt", std::string(1000, 'a')}}},
        // A ratio of 10: zeros are refused, small or incompressible data pass.
        {"ratio", "MaxCompressionRatio", "10", {{"small.txt", small}, {"noise.bin", noise}, {"zeros.bin", zeros}},
         {{"small.txt", small}, {"noise.bin", noise}}},
        // An unusable setting keeps the default; the default ratio (1000)
        // refuses 2 MiB of zeros, which deflate just past it.
        {"unusable", "MaxExtractBytes", "-5", {{"noise.bin", noise}, {"zeros.bin", zeros}}, {{"noise.bin", noise}}},
    };
    for (const Case& c : cases) {
        Set(c.key, c.value);
        CatchLog();
        fs::path archive = dir / (std::string(c.name) + ".zip");
        MakeArchive(archive, c.entries, ZIP_CM_DEFLATE);
        fs::path out = dir / c.name;
        const bool all = c.extracted.size() == c.entries.size();
        EXPECT_EQ(zip.ExtractAllFiles(archive.string(), out.string()), all ? 1 : 0) << c.name;
        EXPECT_TRUE(Tree(out) == c.extracted) << c.name;  // no partial or temporary file
        EXPECT_EQ(log.size(), all ? 0u : 1u) << c.name;
        WritePrivateProfileString("ZipArchive", nullptr, nullptr, Ini());
        log.clear();
    }
}

TEST_F(ZipLimitsTest, AnEntryYieldingMoreThanItDeclaresLeavesNoFile)
{
    fs::path archive = dir / "liar.zip";
    MakeArchive(archive, {{"ok.txt", "fine"}, {"liar.txt", std::string(5000, 'x')}}, ZIP_CM_DEFLATE);
    // Declare 100 bytes for the second entry, in its local header (offset 22)
    // and its central directory record (offset 24).
    std::string bytes = ReadFile(archive);
    auto patch = [&bytes](std::size_t at) { bytes.replace(at, 4, std::string("\x64\0\0\0", 4)); };
    const std::size_t local = bytes.find("PK\x03\x04", bytes.find("PK\x03\x04") + 4);
    const std::size_t central = bytes.find("PK\x01\x02", bytes.find("PK\x01\x02") + 4);
    ASSERT_NE(local, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    patch(local + 22);
    patch(central + 24);
    WriteFile(archive, bytes);

    CatchLog();
    fs::path out = dir / "out";
    EXPECT_EQ(zip.ExtractAllFiles(archive.string(), out.string()), 0);
    EXPECT_EQ(Tree(out), (std::map<std::string, std::string>{{"ok.txt", "fine"}}));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("liar.txt: it holds more bytes than the 100 it declares"), std::string::npos) << log[0];
}

TEST_F(ZipLimitsTest, ZipFolderStoresNothingFromOutsideTheFolder)
{
    fs::path src = dir / "src";
    WriteFile(src / "a.txt", "alpha");
    WriteFile(dir / "secret.txt", "secret");
    WriteFile(dir / "secrets" / "key.txt", "key");
    fs::create_symlink(dir / "secret.txt", src / "out.txt");
    fs::create_directory_symlink(dir / "secrets", src / "outdir");
    fs::create_symlink(src / "a.txt", src / "in.txt");
    CatchLog();

    fs::path archive = dir / "out.zip";
    ASSERT_EQ(zip.ZipFolder(archive.string(), src.string()), 1);
    EXPECT_EQ(EntryNames(archive), (std::vector<std::string>{"a.txt", "in.txt"}));
    fs::path dst = dir / "dst";
    ASSERT_EQ(zip.ExtractAllFiles(archive.string(), dst.string()), 1);
    EXPECT_EQ(Tree(dst), (std::map<std::string, std::string>{{"a.txt", "alpha"}, {"in.txt", "alpha"}}));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[0].find("out"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("outside the folder"), std::string::npos) << log[0];
}

}  // namespace
