// Helpers of the tests of files written for the user: the things such a file
// must not be written through, and a child process under a file size limit.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TestKit/TestKit.h"

namespace fs = std::filesystem;

namespace qntest {

int UnderFileSizeLimit(long bytes, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(255);
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == 255) return -1;
  return WEXITSTATUS(status);
}

OutputTraps MakeOutputTraps(const char* name, const std::string& ext) {
  OutputTraps t;
  t.dir = MakeDir(name);
  t.outside = MakeDir((std::string(name) + "-outside").c_str());
  WriteFile(t.outside / ("theirs" + ext), "kept");
  fs::create_symlink(t.outside / ("theirs" + ext), t.dir / ("out" + ext));
  fs::create_symlink(t.outside / ("made" + ext), t.dir / ("dangling" + ext));
  fs::create_directory(t.dir / ("folder" + ext));
  t.names = {"out" + ext, "dangling" + ext, "folder" + ext};
  return t;
}

bool OutputTraps::Untouched() const {
  const std::string ext = fs::path(names.front()).extension().string();
  std::error_code ec;
  return fs::is_symlink(fs::symlink_status(dir / names[0])) && fs::is_symlink(fs::symlink_status(dir / names[1])) &&
         fs::is_directory(fs::symlink_status(dir / names[2])) && fs::is_empty(dir / names[2], ec) &&
         ReadFile(outside / ("theirs" + ext)) == "kept" && !fs::exists(outside / ("made" + ext));
}

}  // namespace qntest
