// Private-profile functions over IniDocument, with a small cache of parsed
// files that is checked against the file's identity on every read.
#include "Win/Profile.h"

#include "Win/AtomicFile.h"
#include "Win/Paths.h"

#include <sys/stat.h>

#include <map>
#include <memory>
#include <mutex>

namespace qnwin {

namespace {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};

    bool operator==(const FileStamp& o) const
    {
        return dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec &&
               ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

struct CacheEntry {
    FileStamp stamp;
    std::shared_ptr<const IniDocument> doc;
};

std::mutex g_cacheMutex;
std::map<std::string, CacheEntry> g_cache;
constexpr std::size_t kCacheLimit = 64;

bool StampOf(const std::string& path, FileStamp& stamp)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    stamp.dev = st.st_dev;
    stamp.ino = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtime = st.st_mtim;
    stamp.ctime = st.st_ctim;
    return true;
}

// The parsed file (an empty document when it cannot be read).
std::shared_ptr<const IniDocument> Load(const std::string& path)
{
    FileStamp before;
    if (!StampOf(path, before))
        return std::make_shared<const IniDocument>();
    {
        std::lock_guard lock(g_cacheMutex);
        auto it = g_cache.find(path);
        if (it != g_cache.end() && it->second.stamp == before)
            return it->second.doc;
    }
    auto bytes = ReadFileBytes(path);
    if (!bytes)
        return std::make_shared<const IniDocument>();
    auto doc = std::make_shared<const IniDocument>(IniDocument::FromBytes(*bytes));
    // Cache only when the file did not change while it was read.
    FileStamp after;
    if (StampOf(path, after) && after == before) {
        std::lock_guard lock(g_cacheMutex);
        if (g_cache.size() >= kCacheLimit)
            g_cache.clear();
        g_cache[path] = CacheEntry{before, doc};
    }
    return doc;
}

std::string TrimTrailingBlanks(std::string_view s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return std::string(s);
}

int ParseProfileInt(std::string_view s, int defaultValue)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r')))
        ++i;
    if (i == s.size())
        return defaultValue;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') {
        negative = s[i] == '-';
        ++i;
    }
    unsigned base = 10;
    if (i + 1 < s.size() && s[i] == '0') {
        const char p = s[i + 1];
        if (p == 'x' || p == 'X') base = 16;
        else if (p == 'o' || p == 'O') base = 8;
        else if (p == 'b' || p == 'B') base = 2;
        if (base != 10)
            i += 2;
    }
    std::uint32_t value = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
        else break;
        if (digit >= base)
            break;
        value = value * base + digit;  // wraps, as Windows does
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

BOOL Write(std::string_view section, const std::string* key, const std::string* value,
           std::string_view file)
{
    if (!IniDocument::IsValidSectionName(section))
        return FALSE;
    if (key && !IniDocument::IsValidKey(*key))
        return FALSE;
    if (value && !IniDocument::IsValidValue(*value))
        return FALSE;
    return UpdatePrivateProfile(file, [&](IniDocument& doc) {
        if (!key)
            return doc.RemoveSection(section);
        if (!value)
            return doc.RemoveKey(section, *key);
        return doc.Set(section, *key, *value);
    }) ? TRUE : FALSE;
}

}  // namespace

std::string ProfilePath(std::string_view file)
{
    std::string p = NormalizeSeparators(file);
    if (!p.empty() && p.front() != '/' && !IsDrivePath(p))
        p = JoinPath(DataFolder(), p);
    return ResolvePath(p);
}

bool UpdatePrivateProfile(std::string_view file, const std::function<bool(IniDocument&)>& change,
                          Durability durability)
{
    const std::string path = ProfilePath(file);
    if (path.empty())
        return false;
    return UpdateFileLocked(path, [&](std::string& bytes, bool) {
        IniDocument doc = IniDocument::FromBytes(bytes);
        if (!change(doc))
            return false;
        bytes = doc.ToBytes();
        return true;
    }, durability);
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view file)
{
    return Load(ProfilePath(file))->Keys(section);
}

}  // namespace qnwin

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view file)
{
    if (auto v = qnwin::Load(qnwin::ProfilePath(file))->Get(section, key))
        return *v;
    return qnwin::TrimTrailingBlanks(defaultValue);
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file)
{
    auto v = qnwin::Load(qnwin::ProfilePath(file))->Get(section, key);
    return v ? qnwin::ParseProfileInt(*v, defaultValue) : defaultValue;
}

BOOL WritePrivateProfileString(std::string_view section, const char* key, const char* value,
                               std::string_view file)
{
    const std::string k = key ? key : "";
    const std::string v = value ? value : "";
    return qnwin::Write(section, key ? &k : nullptr, value ? &v : nullptr, file);
}

BOOL WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file)
{
    const std::string k(key);
    const std::string v(value);
    return qnwin::Write(section, &k, &v, file);
}

std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file)
{
    return qnwin::Load(qnwin::ProfilePath(file))->SectionNames();
}

std::vector<std::string> GetPrivateProfileSection(std::string_view section, std::string_view file)
{
    return qnwin::Load(qnwin::ProfilePath(file))->SectionLines(section);
}
