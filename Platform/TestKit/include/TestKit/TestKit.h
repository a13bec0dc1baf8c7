#pragma once
// What a test may ask of its private surroundings. The test main sets
// QN_HOME to a fresh copy of Install/ and XDG_CONFIG_HOME to an empty
// folder, both below one temporary folder removed when the process ends.
#include <filesystem>

namespace qntest {

// The temporary folder of this test process.
const std::filesystem::path& TempDir();
// The private copy of the installation data folder ($QN_HOME).
const std::filesystem::path& DataHome();
// The private user profile folder ($XDG_CONFIG_HOME).
const std::filesystem::path& ConfigHome();
// A new empty folder below TempDir(), named after `name` (made unique).
std::filesystem::path MakeDir(const char* name);

}  // namespace qntest
