// The private-profile (ini file) functions with the Windows behaviour.
//
// The file path goes through qnwin::ResolvePath ('\' separators, letter case,
// drive paths); a path that is not absolute is taken below the data folder,
// as Windows takes it below its system folder. Files are read "as ANSI" (a
// byte-order mark is honoured; valid UTF-8 stays; anything else is GBK) and
// written as UTF-8 in the file's own line-ending style ("\r\n" for a new
// file). See Win/IniDocument.h for how lines are read and kept.
//
// Every write is a locked, atomic read-modify-write of the whole file
// (Win/AtomicFile.h), so processes writing one file at the same time lose
// nothing. UpdatePrivateProfile makes several changes in one such step.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Win/AtomicFile.h"
#include "Win/IniDocument.h"
#include "Win/Types.h"

// The value of the key, or `defaultValue` (trailing blanks removed, as
// Windows does) when the file, section or key is missing.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view file);

// The value read as an integer the Windows way: an empty or missing value
// gives `defaultValue`; otherwise leading white space, a sign and digits
// ("0x" hexadecimal, "0o" octal, "0b" binary) are read, and text without a
// number gives 0. Too large a number wraps to 32 bits.
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         std::string_view file);

// Sets a value, creating the file and the section as needed. A null value
// deletes the key; a null key deletes the whole section. FALSE when the file
// cannot be written, and when a name or the value would change the file's
// structure (line breaks, ']' in a section name, '=' in a key).
BOOL WritePrivateProfileString(std::string_view section, const char* key, const char* value,
                               std::string_view file);
BOOL WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::string_view value, std::string_view file);

// Section names in file order.
std::vector<std::string> GetPrivateProfileSectionNames(std::string_view file);
// "key=value" lines of the section in file order.
std::vector<std::string> GetPrivateProfileSection(std::string_view section, std::string_view file);

namespace qnwin {

// The keys of a section in file order (what the Windows call answers for a
// null key).
std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view file);

// The path the profile functions use for `file`.
std::string ProfilePath(std::string_view file);

// One locked, atomic read-modify-write of an ini file: `change` edits the
// document and answers whether to write it. FALSE on I/O errors. A file that
// only carries messages between running processes is written Transient.
bool UpdatePrivateProfile(std::string_view file, const std::function<bool(IniDocument&)>& change,
                          Durability durability = Durability::Durable);

}  // namespace qnwin
