// Paths of the installation data folder and Windows-style paths on Linux.
//
// The suite writes paths the Windows way: '\' separators, any letter case,
// fixed diagnostic paths on drive C:. ResolvePath turns such a path into the
// file that is meant:
//  1. '\' becomes '/', repeated separators collapse, "." and ".." are
//     resolved by name;
//  2. a drive path ("C:\log\a.txt", "d:/x") moves into the data folder's
//     "temp" folder, keeping what follows the drive ("<data>/temp/log/a.txt");
//  3. below the data folder and below every folder registered with
//     AddCaseInsensitiveRoot, each component is matched as Windows would:
//     the exact name when it exists, else the first entry (in name order)
//     equal to it ignoring ASCII case; a component that does not exist is
//     kept as written (so new files can be created), and so is the rest.
// Other paths are only normalised (step 1).
#pragma once

#include <string>
#include <string_view>

namespace qnwin {

// $QN_HOME when set and not empty, else the source tree's Install/ folder.
// Without a trailing separator.
std::string DataFolder();

// '\' -> '/', runs of separators collapsed to one (nothing else changes).
std::string NormalizeSeparators(std::string_view path);

// `base` and `rest` joined by one '/', both normalised. An absolute `rest`
// ('/...' or a drive path) is answered alone; an empty side gives the other.
std::string JoinPath(std::string_view base, std::string_view rest);

template <class... More>
std::string JoinPath(std::string_view base, std::string_view rest, const More&... more)
{
    return JoinPath(JoinPath(base, rest), more...);
}

// True for "C:", "C:\..." and "c:/..." (any ASCII letter).
bool IsDrivePath(std::string_view path);

// The path on this system that a Windows-style path means (see above).
// A relative path is resolved against the current folder when that puts it
// below a case-insensitive root, and then answered absolute.
std::string ResolvePath(std::string_view path);

// Folders below which paths are resolved case-insensitively (the data folder
// always is). Registering a folder twice is harmless.
void AddCaseInsensitiveRoot(std::string_view folder);
void RemoveCaseInsensitiveRoot(std::string_view folder);

// On the resolved path: something exists there (file or folder) / a folder
// exists there.
bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Creates the resolved folder and its missing parents; true when the folder
// exists afterwards.
bool CreateDirectories(std::string_view path);

// Whether `path`, its links followed, lies below `folder` (links followed
// too); a path that is the folder itself is not below it. Parts of `path`
// that do not exist yet are taken as written.
bool IsBelowFolder(const std::string& path, const std::string& folder);

}  // namespace qnwin
