// CModuleVersion: the version information of a module.
//
// ELF files carry no version resource, so a module's version lives in a
// text file beside it, named after the module with ".version" appended
// ("FloorPanel16.arx" -> "FloorPanel16.arx.version"), in ini form:
//
//   [Version]
//   FileVersion=16.0.3.12
//   FileDescription=Floor panel
//   ProductVersion=16.0
//
// Other keys of the section (CompanyName, ...) can be read with GetValue too.
// The file is read "as ANSI" (UTF-8, or GBK when not valid UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "Win/IniDocument.h"

class CModuleVersion {
public:
    static constexpr const char* strFileVersion = "FileVersion";
    static constexpr const char* strFileDescription = "FileDescription";
    static constexpr const char* strProductVersion = "ProductVersion";
    // The section of the version file.
    static constexpr const char* strSection = "Version";

    CModuleVersion() = default;

    // Reads the version file of the module at `modulePath` (a Windows-style
    // path is resolved). 1 when the file was read and holds a FileVersion;
    // 0 otherwise, and then GetValue gives "" and GetVersion zeros.
    int GetFileVersionInfoW(std::string_view modulePath);

    // The four numbers of FileVersion ("a.b.c.d", or with commas as Windows
    // resource scripts write them); missing or non-numeric parts are 0.
    // Answers 1 when a version was read.
    int GetVersion(int& major, int& minor, int& build, int& revision) const;

    // The text of a key of the version file ("" when absent).
    std::string GetValue(std::string_view key) const;

    // The path of the version file for a module.
    static std::string VersionFilePath(std::string_view modulePath);

private:
    bool m_read = false;
    qnwin::IniDocument m_doc;
};
