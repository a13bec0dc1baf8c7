// Output files: only regular files (or links to one inside the folder) are
// replaced, through a temporary and a rename.
#include "Win/OutputFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Win/AtomicFile.h"

namespace fs = std::filesystem;

namespace qnwin {

namespace {

const char* OutputKindText(mode_t mode)
{
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

// `inner` lies below `folder` (both canonical).
bool InsideFolder(const fs::path& inner, const fs::path& folder)
{
    auto f = folder.begin(), i = inner.begin();
    for (; f != folder.end(); ++f, ++i)
        if (i == inner.end() || *i != *f) return false;
    return i != inner.end();
}

}  // namespace

std::string OutputRefusal(const std::string& path, const std::string& folder, std::string* target)
{
    if (target) *target = path;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return {};  // a new file
        return std::string("it cannot be examined: ") + std::strerror(errno);
    }
    if (S_ISREG(st.st_mode)) return {};
    if (!S_ISLNK(st.st_mode)) return OutputKindText(st.st_mode);
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    struct stat ts;
    if (ec || ::stat(real.c_str(), &ts) != 0) return "it is a link that leads to no file";
    if (!S_ISREG(ts.st_mode))
        return std::string("it is a link to something that is not a regular file (") + OutputKindText(ts.st_mode) +
               ")";
    const fs::path root =
        fs::canonical(folder.empty() ? fs::absolute(path, ec).parent_path() : fs::path(folder), ec);
    if (ec || !InsideFolder(real, root))
        return std::string("it is a link to a file outside the ") +
               (folder.empty() ? "link's folder" : "project folder");
    if (target) *target = real.string();
    return {};
}

bool WriteOutputFile(const std::string& path, std::string_view bytes, const std::string& folder, std::string& why)
{
    std::string target;
    why = OutputRefusal(path, folder, &target);
    if (!why.empty()) return false;
    if (WriteFileAtomically(target, bytes)) return true;
    why = std::strerror(errno);
    return false;
}

}  // namespace qnwin
