// Helpers of the fuzz targets. Header only: the fuzz build links no test kit.
//   Check          a broken property names the target and what broke on
//                  standard error and aborts, which the fuzzer (or the replay
//                  of the seed corpus) reports with the input
//   PrivateFolder  a new folder under the temporary folder, removed when the
//                  process exits, for targets that write their input as files
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace qnfuzz {

inline void Check(bool ok, const char* target, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "%s fuzz: %s\n", target, what);
        std::abort();
    }
}

inline std::filesystem::path PrivateFolder(const char* name)
{
    static std::filesystem::path folder;
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + ".XXXXXX")).string();
    if (!mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder;
}

}  // namespace qnfuzz
