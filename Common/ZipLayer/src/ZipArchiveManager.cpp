#include "ZipLayer/ZipArchiveManager.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "Win/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr int kFolderLevel = 1;   // deflate level when packing a folder

// Discards the archive unless it was closed.
class ZipHandle {
public:
    explicit ZipHandle(zip_t* z) : m_z(z) {}
    ~ZipHandle() { if (m_z) zip_discard(m_z); }
    ZipHandle(const ZipHandle&) = delete;
    ZipHandle& operator=(const ZipHandle&) = delete;

    zip_t* get() const { return m_z; }
    explicit operator bool() const { return m_z != nullptr; }

    // Writes the archive; false (and the archive discarded) on failure.
    bool Close()
    {
        if (zip_close(m_z) == 0) {
            m_z = nullptr;
            return true;
        }
        zip_discard(m_z);
        m_z = nullptr;
        return false;
    }

private:
    zip_t* m_z;
};

fs::path Resolve(const std::string& path)
{
    std::string resolved = qnwin::ResolvePath(path);
    while (resolved.size() > 1 && resolved.back() == '/')
        resolved.pop_back();
    return fs::path(resolved);
}

bool IsDirectory(const fs::path& p)
{
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p)
{
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

zip_t* OpenArchive(const fs::path& path, int flags)
{
    int error = 0;
    return zip_open(path.c_str(), flags, &error);
}

// An archive without entries: the end-of-central-directory record alone.
// (libzip writes nothing at all for an archive left empty.)
bool WriteEmptyArchive(const fs::path& path)
{
    static const char record[22] = {'P', 'K', 5, 6};
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(record, sizeof record);
    return static_cast<bool>(out);
}

bool AddFile(zip_t* z, const fs::path& file, const std::string& name, int level)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(file.c_str(), 0, 0, &error);
    zip_error_fini(&error);
    if (!source)
        return false;
    zip_int64_t index = zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                    static_cast<zip_uint32_t>(level)) == 0;
}

// The relative path an entry name stands for, with '/' separators and "."
// components dropped; nothing when the name is absolute, starts with a drive
// or holds a ".." component.
std::optional<std::string> SafeRelativeName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return std::nullopt;
    if (name.size() >= 2 && name[1] == ':')
        return std::nullopt;
    std::string relative;
    std::string component;
    auto flush = [&]() -> bool {
        if (component == "..")
            return false;
        if (!component.empty() && component != ".") {
            if (!relative.empty())
                relative += '/';
            relative += component;
        }
        component.clear();
        return true;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!flush())
                return std::nullopt;
        } else if (c == '\0') {
            return std::nullopt;
        } else {
            component += c;
        }
    }
    if (!flush())
        return std::nullopt;
    return relative;
}

bool IsInside(const fs::path& path, const fs::path& root, bool allowEqual)
{
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec)
        return false;
    auto [rootEnd, pathIt] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    if (rootEnd != root.end())
        return false;
    return allowEqual || pathIt != p.end();
}

// The mode a newly created file gets: 0666 less the process's umask, read
// without changing it (umask() would, for a moment, for every thread).
mode_t FileMode()
{
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0) {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    return 0666 & ~mask;
}

// Reads entry `index` into a temporary file beside `target`, then renames it
// over the target.
bool WriteEntryFile(zip_t* z, zip_uint64_t index, const fs::path& target)
{
    std::string temp = (target.parent_path() / ".qnzip-XXXXXX").string();
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = false;
    if (zip_file_t* in = zip_fopen_index(z, index, 0)) {
        std::vector<char> buffer(kBufferSize);
        ok = true;
        for (;;) {
            zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            const char* p = buffer.data();
            while (n > 0) {
                ssize_t written = write(fd, p, static_cast<std::size_t>(n));
                if (written <= 0) {
                    ok = false;
                    break;
                }
                p += written;
                n -= written;
            }
            if (!ok)
                break;
        }
        if (zip_fclose(in) != 0)
            ok = false;
    }
    if (ok) {
        fchmod(fd, FileMode());
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) {
            struct timespec times[2] = {{st.mtime, 0}, {st.mtime, 0}};
            futimens(fd, times);
        }
    }
    if (close(fd) != 0)
        ok = false;
    if (ok && rename(temp.c_str(), target.c_str()) != 0)
        ok = false;
    if (!ok)
        unlink(temp.c_str());
    return ok;
}

bool ExtractEntry(zip_t* z, zip_uint64_t index, const std::string& name, const fs::path& root)
{
    std::optional<std::string> relative = SafeRelativeName(name);
    if (!relative)
        return false;
    if (relative->empty())
        return true;
    fs::path target = fs::path(qnwin::ResolvePath(qnwin::JoinPath(root.string(), *relative)));
    std::error_code ec;
    const char last = name.back();
    // Checked before anything is created, so that a link in the target
    // cannot make us create folders elsewhere.
    if (last == '/' || last == '\\') {
        if (!IsInside(target, root, false))
            return false;
        fs::create_directories(target, ec);
        return IsDirectory(target) && IsInside(target, root, false);
    }
    fs::path parent = target.parent_path();
    if (!IsInside(parent, root, true))
        return false;
    fs::create_directories(parent, ec);
    if (!IsDirectory(parent) || !IsInside(parent, root, true))
        return false;
    if (fs::is_directory(fs::symlink_status(target, ec)))
        return false;
    return WriteEntryFile(z, index, target);
}

// Extracts the entries `wanted` accepts, in archive order, stopping at the
// first one that cannot be extracted.
int ExtractEntries(const std::string& archive, const std::string& folder,
                   const std::function<bool(const std::string&)>& wanted)
{
    fs::path archivePath = Resolve(archive);
    if (!IsRegularFile(archivePath))
        return 0;
    ZipHandle z(OpenArchive(archivePath, ZIP_RDONLY));
    if (!z)
        return 0;
    fs::path root = Resolve(folder);
    zip_int64_t count = zip_get_num_entries(z.get(), 0);
    bool rootReady = false;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!raw)
            return 0;
        std::string name = qnstr::AnsiToUtf8(raw);
        if (!wanted(name))
            continue;
        if (!rootReady) {
            std::error_code ec;
            fs::create_directories(root, ec);
            root = fs::weakly_canonical(root, ec);
            if (ec || !IsDirectory(root))
                return 0;
            rootReady = true;
        }
        if (!ExtractEntry(z.get(), static_cast<zip_uint64_t>(i), name, root))
            return 0;
    }
    return 1;
}

}  // namespace

CZipArchiveManager::~CZipArchiveManager() = default;

int CZipArchiveManager::ZipFolder(const std::string& archive, const std::string& folder)
{
    fs::path archivePath = Resolve(archive);
    fs::path folderPath = Resolve(folder);
    if (!IsDirectory(folderPath) || IsDirectory(archivePath) ||
        !IsDirectory(archivePath.parent_path().empty() ? fs::path(".") : archivePath.parent_path()))
        return 0;

    struct Item {
        std::string name;
        fs::path path;
        bool folder;
    };
    std::vector<Item> items;
    std::error_code ec;
    fs::recursive_directory_iterator it(folderPath, ec), end;
    if (ec)
        return 0;
    for (; it != end; it.increment(ec)) {
        if (ec)
            return 0;
        const fs::directory_entry& entry = *it;
        std::string name = entry.path().lexically_relative(folderPath).generic_string();
        if (entry.is_symlink(ec) && entry.is_directory(ec))
            continue;   // not followed, as the walk does not descend into it
        if (entry.is_directory(ec)) {
            if (fs::is_empty(entry.path(), ec) && !ec)
                items.push_back({name + "/", entry.path(), true});
        } else if (entry.is_regular_file(ec)) {
            if (fs::equivalent(entry.path(), archivePath, ec))
                continue;
            items.push_back({name, entry.path(), false});
        }
    }
    if (ec)
        return 0;
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.name < b.name; });

    ZipHandle z(OpenArchive(archivePath, ZIP_CREATE | ZIP_TRUNCATE));
    if (!z)
        return 0;
    if (items.empty())
        return WriteEmptyArchive(archivePath) ? 1 : 0;
    for (const Item& item : items) {
        if (item.folder) {
            if (zip_dir_add(z.get(), item.name.c_str(), ZIP_FL_ENC_GUESS) < 0)
                return 0;
        } else if (!AddFile(z.get(), item.path, item.name, kFolderLevel)) {
            return 0;
        }
    }
    return z.Close() ? 1 : 0;
}

int CZipArchiveManager::AddFileToZip(const std::string& archive, const std::string& file,
                                     const std::string& entryName, int append)
{
    fs::path archivePath = Resolve(archive);
    if (append == 1 && IsDirectory(archivePath))
        return 0;
    fs::path filePath = Resolve(file);
    std::string name = entryName;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || !IsRegularFile(filePath) || access(filePath.c_str(), R_OK) != 0)
        return 0;
    ZipHandle z(OpenArchive(archivePath, append != 0 ? 0 : ZIP_CREATE | ZIP_TRUNCATE));
    if (!z)
        return 0;
    if (!AddFile(z.get(), filePath, name, 0))
        return 0;
    return z.Close() ? 1 : 0;
}

int CZipArchiveManager::ExtractAllFiles(const std::string& archive, const std::string& folder)
{
    return ExtractEntries(archive, folder, [](const std::string&) { return true; });
}

int CZipArchiveManager::ExtractNamedFiles(const std::string& archive, const std::string& folder,
                                          const std::vector<std::string>& names)
{
    return ExtractEntries(archive, folder, [&names](const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}
