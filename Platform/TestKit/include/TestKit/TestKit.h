#pragma once
// What a test may ask of its private surroundings. The test main sets
// QN_HOME to a fresh copy of Install/ and XDG_CONFIG_HOME to an empty
// folder, both below one temporary folder removed when the process ends;
// both are filled afresh before each test, as when ctest runs every test in
// a process of its own.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qntest {

// The temporary folder of this test process.
const std::filesystem::path& TempDir();
// The private copy of the installation data folder ($QN_HOME).
const std::filesystem::path& DataHome();
// The private user profile folder ($XDG_CONFIG_HOME).
const std::filesystem::path& ConfigHome();
// The absolute path of `relative` below the source tree or the build tree
// this program was built from. Test programs name their fixed paths this way
// (see qn_path_definitions), so that nothing absolute is compiled into them.
// The text lives as long as the process.
const char* SourcePath(const char* relative);
const char* BuildPath(const char* relative);

// A new empty folder below TempDir(), named after `name` (made unique).
std::filesystem::path MakeDir(const char* name);

// The whole content of a file ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);
// Writes `text` as the whole file, making its folders first.
void WriteFile(const std::filesystem::path& file, const std::string& text);
// Every file and folder below `root`: relative path ('/'-separated) -> the
// file's content; folders are listed as "name/" with an empty content.
std::map<std::string, std::string> FolderTree(const std::filesystem::path& root);

// What a program run by RunProgram left: its exit status (128 + signal when
// a signal ended it, -1 when it could not be started) and its output.
struct RunResult {
  int code = -1;
  std::string out, err;
};

// Runs the program argv[0] with the arguments, `input` as its standard
// input, and this process's environment with the "NAME=value" entries of
// `env` put in place of those of the same name; waits for it to end.
RunResult RunProgram(const std::vector<std::string>& argv, const std::string& input = "",
                     const std::vector<std::string>& env = {});

// Runs `body` in a child process whose file size limit is `bytes`, with
// SIGXFSZ ignored so that a write past the limit fails with EFBIG as a
// full disk fails with ENOSPC. The child's exit status is body's result;
// -1 when the child could not be made, set its limit or ended otherwise.
int UnderFileSizeLimit(long bytes, const std::function<int()>& body);

// What an output file must never be written through, placed in a new
// folder: "out<ext>" a link to a file of another folder (holding "kept"),
// "dangling<ext>" a link to a missing file there, "folder<ext>" a folder.
struct OutputTraps {
  std::filesystem::path dir, outside;
  std::vector<std::string> names;
  // Whether each trap and the other folder are as they were made.
  bool Untouched() const;
};
OutputTraps MakeOutputTraps(const char* name, const std::string& ext);

}  // namespace qntest
