// Data folder, path normalisation and case-insensitive resolution.
#include "Win/Paths.h"

#include "ClassLib/StrUtil.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace qnwin {

namespace {

std::mutex g_rootsMutex;
std::vector<std::string> g_roots;  // normalised absolute folders

std::string WithoutTrailingSlash(std::string p)
{
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// Normalised separators, then "." and ".." resolved by name.
std::string Lexical(std::string_view path)
{
    const std::string norm = NormalizeSeparators(path);
    if (norm.empty())
        return norm;
    std::string out = fs::path(norm).lexically_normal().generic_string();
    return WithoutTrailingSlash(out.empty() ? "." : out);
}

std::vector<std::string> Components(std::string_view path)
{
    return qnstr::Split(path, "/", false);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `folder` that `name` means: itself when it exists, else the
// first entry in name order equal to it ignoring ASCII case; empty for none.
std::string MatchEntry(const std::string& folder, const std::string& name)
{
    if (Exists(folder + "/" + name))
        return name;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return {};
    std::vector<std::string> hits;
    while (dirent* e = ::readdir(dir)) {
        if (qnstr::EqualNoCase(e->d_name, name))
            hits.emplace_back(e->d_name);
    }
    ::closedir(dir);
    if (hits.empty())
        return {};
    return *std::min_element(hits.begin(), hits.end());
}

// When `path` lies below `root` (components compared ignoring ASCII case),
// the number of root components; else -1.
int RootDepth(const std::vector<std::string>& path, const std::vector<std::string>& root)
{
    if (root.size() > path.size())
        return -1;
    for (std::size_t i = 0; i < root.size(); ++i) {
        if (!qnstr::EqualNoCase(path[i], root[i]))
            return -1;
    }
    return static_cast<int>(root.size());
}

}  // namespace

std::string DataFolder()
{
    const char* home = std::getenv("QN_HOME");
    std::string folder = NormalizeSeparators(home && *home ? home : QN_SOURCE_INSTALL);
    if (!folder.empty() && folder.front() != '/') {
        // Absolute, so that a later change of the current folder moves nothing.
        std::error_code ec;
        folder = Lexical((fs::current_path(ec) / folder).generic_string());
    }
    return WithoutTrailingSlash(folder);
}

std::string NormalizeSeparators(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '\\')
            c = '/';
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out += c;
    }
    return out;
}

bool IsDrivePath(std::string_view path)
{
    if (path.size() < 2 || path[1] != ':')
        return false;
    const char c = path[0];
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) &&
           (path.size() == 2 || path[2] == '\\' || path[2] == '/');
}

std::string JoinPath(std::string_view base, std::string_view rest)
{
    std::string r = NormalizeSeparators(rest);
    if (base.empty() || (!r.empty() && (r.front() == '/' || IsDrivePath(r))))
        return r;
    std::string b = NormalizeSeparators(base);
    if (r.empty())
        return b;
    if (b.back() != '/')
        b += '/';
    return b + r;
}

void AddCaseInsensitiveRoot(std::string_view folder)
{
    std::string root = Lexical(folder);
    if (root.empty())
        return;
    if (root.front() != '/') {
        std::error_code ec;
        root = Lexical((fs::current_path(ec) / root).generic_string());
    }
    std::lock_guard lock(g_rootsMutex);
    if (std::find(g_roots.begin(), g_roots.end(), root) == g_roots.end())
        g_roots.push_back(root);
}

void RemoveCaseInsensitiveRoot(std::string_view folder)
{
    std::string root = Lexical(folder);
    if (!root.empty() && root.front() != '/') {
        std::error_code ec;
        root = Lexical((fs::current_path(ec) / root).generic_string());
    }
    std::lock_guard lock(g_rootsMutex);
    g_roots.erase(std::remove(g_roots.begin(), g_roots.end(), root), g_roots.end());
}

std::string ResolvePath(std::string_view path)
{
    std::string p = NormalizeSeparators(path);
    if (p.empty())
        return p;
    const std::string data = Lexical(DataFolder());
    if (IsDrivePath(p)) {
        // What follows the drive, taken from the drive's root: ".." cannot
        // climb above it (as on Windows), so nothing leaves the temp folder.
        // Spelt out: g++ 12 warns falsely (-Wrestrict) on the shorter form.
        const std::string rest = Lexical(std::string(1, '/').append(p, 2));
        p = data + "/temp" + (rest == "/" ? std::string() : rest);
    }
    p = Lexical(p);

    std::string absolute = p;
    if (absolute.front() != '/') {
        std::error_code ec;
        absolute = Lexical((fs::current_path(ec) / p).generic_string());
    }

    // The deepest root the path lies below.
    std::vector<std::string> roots{data};
    {
        std::lock_guard lock(g_rootsMutex);
        roots.insert(roots.end(), g_roots.begin(), g_roots.end());
    }
    const std::vector<std::string> parts = Components(absolute);
    int depth = -1;
    std::string rootPath;
    for (const std::string& root : roots) {
        const int d = RootDepth(parts, Components(root));
        if (d > depth) {
            depth = d;
            rootPath = root;
        }
    }
    if (depth < 0)
        return p;

    // The root as it is registered (the caller may have written another
    // case), then each component below it as found on disk.
    const std::vector<std::string> rootParts = Components(rootPath);
    std::string resolved;
    for (int i = 0; i < depth; ++i)
        resolved += "/" + rootParts[static_cast<std::size_t>(i)];
    bool found = true;
    for (std::size_t i = static_cast<std::size_t>(depth); i < parts.size(); ++i) {
        std::string entry = found ? MatchEntry(resolved.empty() ? "/" : resolved, parts[i]) : std::string();
        if (entry.empty()) {
            found = false;  // nothing below a missing component exists either
            entry = parts[i];
        }
        resolved += "/" + entry;
    }
    return resolved.empty() ? "/" : resolved;
}

bool FileExists(std::string_view path)
{
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0;
}

bool DirectoryExists(std::string_view path)
{
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateDirectories(std::string_view path)
{
    const std::string p = ResolvePath(path);
    if (p.empty())
        return false;
    std::error_code ec;
    fs::create_directories(p, ec);
    return fs::is_directory(p, ec);
}

bool IsBelowFolder(const std::string& path, const std::string& folder)
{
    std::error_code ec;
    // A dangling link would lead a new file to wherever it points.
    if (std::filesystem::is_symlink(path, ec) && !std::filesystem::exists(path, ec)) return false;
    const std::filesystem::path real = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return false;
    const std::filesystem::path root = std::filesystem::canonical(folder, ec);
    if (ec) return false;
    const std::filesystem::path below = real.lexically_relative(root);
    return !below.empty() && *below.begin() != ".." && below != ".";
}

}  // namespace qnwin
