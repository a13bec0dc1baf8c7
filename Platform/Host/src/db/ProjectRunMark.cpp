#include "Host/ProjectRunMark.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "Host/AcutPrint.h"

namespace qndb {

namespace {

constexpr int kPollMs = 50;

// The mark's file, opened without following a link and without blocking on
// a FIFO put in its place; -1 with `why` when it cannot be, or is no file.
int OpenMark(const std::string& path, bool& writable, std::string& why) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  writable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    writable = false;
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
  }
  if (fd < 0) {
    why = "cannot open " + path + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = path + " is not a regular file";
    ::close(fd);
    return -1;
  }
  return fd;
}

// The process id the last calculation wrote into the mark; 0 when unknown.
long HolderPid(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? std::strtol(text, nullptr, 10) : 0;
}

std::string ByProcess(long pid) { return pid > 0 ? " by process " + std::to_string(pid) : ""; }

}  // namespace

ProjectRunMark::ProjectRunMark(const std::string& folder, Kind kind, int waitMs) {
  if (folder.empty()) {
    m_why = "no project folder";
    return;
  }
  const std::string path = folder + "/" + kFileName;
  bool writable = false;
  const int fd = OpenMark(path, writable, m_why);
  if (fd < 0) return;
  const auto start = std::chrono::steady_clock::now();
  bool told = false;
  for (;;) {
    if (::flock(fd, (kind == kCalculating ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) break;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) {
      m_why = "cannot lock " + path + ": " + std::strerror(errno);
      ::close(fd);
      return;
    }
    // Held by a calculation, or (for a calculation) by readers only: these
    // let a shared lock through.
    bool calculating = true;
    if (kind == kCalculating && ::flock(fd, LOCK_SH | LOCK_NB) == 0) {
      ::flock(fd, LOCK_UN);
      calculating = false;
    }
    const long pid = HolderPid(fd);
    const bool late = waitMs >= 0 && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(waitMs);
    if ((kind == kCalculating && calculating) || late) {
      m_why = calculating ? "the project is being calculated" + ByProcess(pid) : "the project is being read";
      ::close(fd);
      return;
    }
    if (kind == kReading && !told) {
      acutPrintf("\nThe project is being calculated%s: waiting for the calculation to end.", ByProcess(pid).c_str());
      told = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
  }
  // The process id is for the messages of others only: the mark is the lock.
  if (kind == kCalculating && writable && ::ftruncate(fd, 0) == 0) {
    const std::string text = std::to_string(::getpid()) + "\n";
    (void)!::pwrite(fd, text.data(), text.size(), 0);
  }
  m_fd = fd;
}

ProjectRunMark::~ProjectRunMark() {
  if (m_fd < 0) return;
  ::flock(m_fd, LOCK_UN);
  ::close(m_fd);
}

}  // namespace qndb
