// Helpers of the capture tests: a capture runs once per process, so each
// one runs in a child process that shares the private data folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestKit/TestKit.h"

namespace faulttest {

namespace fs = std::filesystem;

// Runs f in a child; its exit status (f returning gives 0), or 128 + the
// signal that ended it.
inline int RunInChild(const std::function<void()>& f)
{
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        f();
        std::fflush(nullptr);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

inline fs::path TempFolder()
{
    return qntest::DataHome() / "temp";
}

// Empties the data folder's temp.
inline void ClearTemp()
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TempFolder(), ec)) fs::remove_all(e.path(), ec);
}

inline std::vector<fs::path> TempFiles()
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(TempFolder(), ec))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

using qntest::ReadFile;

}  // namespace faulttest
