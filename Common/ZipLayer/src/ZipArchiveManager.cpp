#include "ZipLayer/ZipArchiveManager.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <system_error>
#include <vector>

#include "ClassLib/StrUtil.h"
#include "ToolChest/QNError.h"
#include "Win/Paths.h"
#include "Win/Profile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferSize = 65536;
constexpr int kFolderLevel = 1;   // deflate level when packing a folder
constexpr std::uint64_t kRatioCheckFrom = 1u << 20;  // entries this large have their ratio checked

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

constexpr const char* kLogSection = "ZipArchive";
constexpr int kLogCode = 2;

void Log(const std::string& text)
{
    QNERROR::PrintInfo(text, kLogCode);
}

// What one extraction may write, from the data folder's config.ini.
struct ExtractLimits {
    std::uint64_t totalBytes = kDefaultMaxExtractBytes;
    std::uint64_t ratio = kDefaultMaxCompressionRatio;
};

std::uint64_t SettingOr(const std::string& ini, const char* key, std::uint64_t fallback)
{
    const std::string text = qnstr::Trim(GetPrivateProfileString(kLogSection, key, "", ini));
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return fallback;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    return errno == 0 && v > 0 ? v : fallback;
}

ExtractLimits ReadLimits()
{
    const std::string ini = qnwin::JoinPath(qnwin::DataFolder(), "config", "config.ini");
    return {SettingOr(ini, "MaxExtractBytes", kDefaultMaxExtractBytes),
            SettingOr(ini, "MaxCompressionRatio", kDefaultMaxCompressionRatio)};
}

// The bytes an extraction has left to write.
struct ExtractBudget {
    ExtractLimits limits;
    std::uint64_t written = 0;

    std::uint64_t Left() const { return written < limits.totalBytes ? limits.totalBytes - written : 0; }
};

// Why an entry of the declared sizes may not be extracted, "" when it may.
std::string RefusalOf(const zip_stat_t& st, const ExtractBudget& budget)
{
    if (!(st.valid & ZIP_STAT_SIZE))
        return "its size is unknown";
    if (st.size > budget.Left())
        return qnstr::Format("its %llu bytes pass the limit of %llu bytes of one extraction",
                             static_cast<unsigned long long>(st.size),
                             static_cast<unsigned long long>(budget.limits.totalBytes));
    // Small entries pass whatever their ratio: only a large one can be a bomb.
    if (st.size >= kRatioCheckFrom && (st.valid & ZIP_STAT_COMP_SIZE) &&
        (st.comp_size == 0 || st.size / st.comp_size > budget.limits.ratio))
        return qnstr::Format("its %llu bytes packed into %llu pass the compression ratio limit of %llu",
                             static_cast<unsigned long long>(st.size),
                             static_cast<unsigned long long>(st.comp_size),
                             static_cast<unsigned long long>(budget.limits.ratio));
    return {};
}

// Reads entry `index` into a temporary file beside `target`, then renames it
// over the target. Stops (and removes the temporary file) when the entry
// yields more bytes than it declared.
bool WriteEntryFile(zip_t* z, zip_uint64_t index, const std::string& name, const fs::path& target,
                    ExtractBudget& budget)
{
    zip_stat_t declared;
    zip_stat_init(&declared);
    if (zip_stat_index(z, index, 0, &declared) != 0)
        return false;
    const std::string refusal = RefusalOf(declared, budget);
    if (!refusal.empty()) {
        Log("refused to extract " + name + ": " + refusal);
        return false;
    }
    std::string temp = (target.parent_path() / ".qnzip-XXXXXX").string();
    int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = false;
    if (zip_file_t* in = zip_fopen_index(z, index, 0)) {
        std::vector<char> buffer(kBufferSize);
        std::uint64_t total = 0;
        ok = true;
        for (;;) {
            zip_int64_t n = zip_fread(in, buffer.data(), buffer.size());
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            total += static_cast<std::uint64_t>(n);
            if (total > declared.size) {
                Log("refused to extract " + name + ": it holds more bytes than the " +
                    std::to_string(declared.size) + " it declares");
                ok = false;
                break;
            }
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
        budget.written += total;
    }
    if (ok) {
        fchmod(fd, FileMode());
        if (declared.valid & ZIP_STAT_MTIME) {
            struct timespec times[2] = {{declared.mtime, 0}, {declared.mtime, 0}};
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

bool ExtractEntry(zip_t* z, zip_uint64_t index, const std::string& name, const fs::path& root,
                  ExtractBudget& budget)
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
    return WriteEntryFile(z, index, name, target, budget);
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
    ExtractBudget budget{ReadLimits()};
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
        if (!ExtractEntry(z.get(), static_cast<zip_uint64_t>(i), name, root, budget))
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
    const fs::path realFolder = fs::weakly_canonical(folderPath, ec);
    if (ec)
        return 0;
    fs::recursive_directory_iterator it(folderPath, ec), end;
    if (ec)
        return 0;
    for (; it != end; it.increment(ec)) {
        if (ec)
            return 0;
        const fs::directory_entry& entry = *it;
        std::string name = entry.path().lexically_relative(folderPath).generic_string();
        fs::path source = entry.path();
        if (entry.is_symlink(ec)) {
            // Nothing from outside the folder is packed; a link to a file
            // inside it is packed as that file, read from where it really is.
            std::error_code linkEc;
            const fs::path target = fs::canonical(entry.path(), linkEc);
            if (!linkEc && !IsInside(target, realFolder, false)) {
                Log("skipped " + entry.path().string() + " when packing " + archivePath.string() +
                    ": it links to " + target.string() + ", outside the folder");
                continue;
            }
            if (entry.is_directory(ec))
                continue;   // not followed, as the walk does not descend into it
            if (!linkEc)
                source = target;
        }
        if (entry.is_directory(ec)) {
            if (fs::is_empty(entry.path(), ec) && !ec)
                items.push_back({name + "/", entry.path(), true});
        } else if (entry.is_regular_file(ec)) {
            if (fs::equivalent(entry.path(), archivePath, ec))
                continue;
            items.push_back({name, source, false});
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
