// QnFile::CIniFile: an ini file held in memory.
//
// ReadFile loads the whole file; the Get/Set operations work on memory;
// WriteFile puts it back. The syntax and matching are the private-profile
// functions' (Win/IniDocument.h): "[section]" headers, "key=value" lines,
// ';' comments kept, section and key names compared ignoring ASCII case,
// values trimmed and one pair of surrounding quotes removed.
//
// WriteFile is a locked read-modify-write of the file as it is on disk at
// that moment: the keys set since the last read or write are written into
// it, everything else in the file stays. So sections that other writers
// (the profile functions, another process) added or changed meanwhile are
// not lost; when the file is unchanged since ReadFile, the result is every
// section and key held in memory. When the file no longer exists, the whole
// of memory is written.
//
// Typed values: SetValueB writes "1" or "0"; SetValueF the shortest text
// that reads back as the same double ("0.33", "10", "1e-07"); SetValueI the
// decimal integer. GetValueB reads "1"/"true"/"yes"/"on" as true and
// "0"/"false"/"no"/"off" as false (ignoring case), other numbers as non-zero;
// GetValueF and GetValueI read a leading number as _wtof/_wtoi do. A key that
// is absent, empty, or whose text is no number (no boolean word) gives the
// default.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Win/IniDocument.h"

namespace QnFile {

class CIniFile {
public:
    explicit CIniFile(std::string path = {});

    void SetPath(std::string path) { m_path = std::move(path); }
    const std::string& GetPath() const { return m_path; }

    // Replaces memory with the file's contents. False (memory then empty)
    // when the path is empty or the file cannot be read.
    bool ReadFile();
    // False when the path is empty or the file cannot be written.
    bool WriteFile();
    // Empties memory (nothing is written).
    void Reset();

    bool HasSection(std::string_view section) const;
    bool HasKey(std::string_view section, std::string_view key) const;

    std::string GetValue(std::string_view section, std::string_view key,
                         std::string_view defaultValue = {}) const;
    bool GetValueB(std::string_view section, std::string_view key, bool defaultValue) const;
    double GetValueF(std::string_view section, std::string_view key, double defaultValue) const;
    int GetValueI(std::string_view section, std::string_view key, int defaultValue) const;

    // Stores the value in memory. With `create` the section and key are added
    // when absent; without it an absent key is not added (false). False also
    // when a name or the value cannot be written (a line break, ']' in a
    // section name, '=' in a key).
    bool SetValue(std::string_view section, std::string_view key, std::string_view value,
                  bool create = true);
    bool SetValueB(std::string_view section, std::string_view key, bool value, bool create = true);
    bool SetValueF(std::string_view section, std::string_view key, double value,
                   bool create = true);
    bool SetValueI(std::string_view section, std::string_view key, int value, bool create = true);

    // Removes a key from memory (and from the file at the next WriteFile).
    bool DeleteKey(std::string_view section, std::string_view key);

private:
    struct KeyName {
        std::string section, key;  // ASCII lower case
        bool operator<(const KeyName& o) const
        {
            return std::tie(section, key) < std::tie(o.section, o.key);
        }
    };
    std::string ResolvedPath() const;
    void MarkChanged(std::string_view section, std::string_view key, std::string_view value,
                     bool removed);

    // A key changed since the last read or write, as the caller spelt it.
    struct Change {
        std::string section, key, value;
        bool removed = false;
    };

    std::string m_path;
    qnwin::IniDocument m_doc;
    std::map<KeyName, Change> m_changes;
};

// The wide text as a narrow string: both are UTF-8 here, so a copy.
inline std::string CString2StdString(std::string_view text) { return std::string(text); }

}  // namespace QnFile
