// The application's per-user profile, as a class-library application keeps
// it: one ini file, $XDG_CONFIG_HOME/<app>/<app>.ini ($HOME/.config when
// XDG_CONFIG_HOME is unset or not absolute), read and written by section and
// key with the private-profile functions (so writes are locked and atomic).
//
// The application name is set once, before the first use; until then it is
// the program's name.
#pragma once

#include <string>
#include <string_view>

namespace qnwin {

// Sets the application name. The first name set stays: a later call with
// another name answers false. A name that is empty, "." or "..", or holds
// '/' or '\', is refused.
bool SetProfileAppName(std::string_view name);
std::string ProfileAppName();

// The profile file's path (its folder is created on the first write).
std::string ProfileFilePath();

std::string GetProfileString(std::string_view section, std::string_view key,
                             std::string_view defaultValue = {});
int GetProfileInt(std::string_view section, std::string_view key, int defaultValue);

// A null value deletes the key, a null key the section.
bool WriteProfileString(std::string_view section, const char* key, const char* value);
bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
bool WriteProfileInt(std::string_view section, std::string_view key, int value);

}  // namespace qnwin
