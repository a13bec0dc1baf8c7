// Fuzz target of the entry-name checks of extraction: each input line is the
// name of one entry (its text the line's number) of a new archive, which is
// extracted into a folder of a private folder. Whatever the names, nothing
// may be written outside the target folder.
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "TestKit/FuzzKit.h"
#include "ZipLayer/ZipArchiveManager.h"

namespace fs = std::filesystem;

namespace {

fs::path g_dir;

void Check(bool ok, const char* what) { qnfuzz::Check(ok, "zip names", what); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_dir = qnfuzz::PrivateFolder("zipnames");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 4096) return 0;
    if (g_dir.empty()) LLVMFuzzerInitialize(nullptr, nullptr);
    std::error_code ec;
    const fs::path work = g_dir / "work";
    fs::remove_all(work, ec);
    fs::create_directories(work / "into" / "target");
    const fs::path archive = work / "names.zip";
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    Check(z != nullptr, "the archive cannot be made");
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int line = 0; start <= text.size() && line < 32; ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string name = text.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        static std::string bodies[32];
        bodies[line] = std::to_string(line);
        zip_source_t* src = zip_source_buffer(z, bodies[line].data(), bodies[line].size(), 0);
        if (!src) continue;
        // Names go in raw, as another program may have stored them.
        if (zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE) < 0) zip_source_free(src);
    }
    if (zip_close(z) != 0) {
        zip_discard(z);
        return 0;
    }
    const fs::path target = work / "into" / "target";
    CZipArchiveManager().ExtractAllFiles(archive.string(), target.string());
    // Only the target folder may have gained anything.
    for (auto it = fs::recursive_directory_iterator(work, fs::directory_options::none, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path p = it->path();
        if (p == archive || p == work / "into" || p == target) continue;
        // Outside means a relative path that climbs out ("../x"), not a name
        // that merely starts with two dots ("..x" is inside).
        const fs::path rel = p.lexically_relative(target);
        Check(!rel.empty() && *rel.begin() != "..", "an entry was written outside the target folder");
    }
    return 0;
}
