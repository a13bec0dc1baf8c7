// The file side of drawings: which paths are drawings, reading one without
// blocking on a special file, and the atomic save with temporaries that a
// later save or open can recognise and remove once their writer is gone.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <system_error>

#include "DbInternal.h"
#include "Host/DrawingPath.h"

namespace fs = std::filesystem;

namespace qndb {

namespace {

std::mutex g_folderMutex;
std::string g_drawingFolder;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* KindText(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a drawing file";
  if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
  if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
  return "it is not a regular file";
}

// `inner` lies below `folder` (both canonical).
bool Inside(const fs::path& inner, const fs::path& folder) {
  auto f = folder.begin(), i = inner.begin();
  for (; f != folder.end(); ++f, ++i) {
    if (i == inner.end() || *i != *f) return false;
  }
  return i != inner.end();
}

// The start time of a process (clock ticks after boot, field 22 of
// /proc/<pid>/stat); 0 when it cannot be read.
unsigned long long StartTimeOf(long pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  const std::size_t close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(line.substr(close + 1));
  std::string field;
  for (int i = 3; i <= 22 && (rest >> field); ++i) {
    if (i == 22) return std::strtoull(field.c_str(), nullptr, 10);
  }
  return 0;
}

unsigned long long OwnStartTime() {
  static const unsigned long long start = StartTimeOf(static_cast<long>(::getpid()));
  return start;
}

bool ProcessAlive(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Digits only, as a number; false for anything else.
bool Number(const std::string& text, unsigned long long& value) {
  if (text.empty() || text.size() > 20) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  errno = 0;
  value = std::strtoull(text.c_str(), nullptr, 10);
  return errno == 0;
}

constexpr const char* kSaveMark = ".qnsave-";
// The most a temporary's name adds to its stem: the dot, the mark and the
// writer's pid, start time and count (at most 10, 20 and 10 digits).
constexpr std::size_t kTemporaryExtra = 1 + 8 + 10 + 1 + 20 + 1 + 10;

// The longest file name the folder takes (255 bytes on most file systems).
std::size_t NameMax(const std::string& folder) {
  const long max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : 255;
}

// The drawing's part of its temporaries' names: the drawing's own name, or,
// when a temporary of that name would not fit the folder, its first bytes
// (whole characters) and a hash of the whole name.
std::string TemporaryStem(const std::string& folder, const std::string& drawingName) {
  const std::size_t max = NameMax(folder);
  if (drawingName.size() + kTemporaryExtra <= max) return drawingName;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : drawingName) hash = (hash ^ c) * 1099511628211ull;
  char tail[24];
  std::snprintf(tail, sizeof tail, "~%016llx", static_cast<unsigned long long>(hash));
  const std::size_t room = max > kTemporaryExtra + 17 + 16 ? max - kTemporaryExtra - 17 : 16;
  std::size_t cut = std::min(room, drawingName.size());
  while (cut > 0 && (static_cast<unsigned char>(drawingName[cut]) & 0xC0) == 0x80) --cut;
  return drawingName.substr(0, cut) + tail;
}

// Whether a temporary of `drawingName` (whose temporaries are named from
// `stem`) named `entry` belongs to a writer that is gone. Ours:
// ".<stem>.qnsave-<pid>-<start>-<n>"; the older form ".<name>.tmp<pid>_<n>"
// carries no start time and is stale only when no process has its pid.
bool StaleTemporary(const std::string& entry, const std::string& drawingName, const std::string& stem) {
  const std::string ours = "." + stem + kSaveMark;
  const std::string older = "." + drawingName + ".tmp";
  unsigned long long pid = 0, start = 0, n = 0;
  if (entry.rfind(ours, 0) == 0) {
    std::string rest = entry.substr(ours.size());
    std::size_t a = rest.find('-'), b = a == std::string::npos ? a : rest.find('-', a + 1);
    if (b == std::string::npos || !Number(rest.substr(0, a), pid) || !Number(rest.substr(a + 1, b - a - 1), start) ||
        !Number(rest.substr(b + 1), n))
      return false;
    if (!ProcessAlive(static_cast<long>(pid))) return true;
    unsigned long long now = StartTimeOf(static_cast<long>(pid));
    return now != 0 && now != start;  // the pid was taken by another process
  }
  if (entry.rfind(older, 0) == 0) {
    std::string rest = entry.substr(older.size());
    std::size_t a = rest.find('_');
    if (a == std::string::npos || !Number(rest.substr(0, a), pid) || !Number(rest.substr(a + 1), n)) return false;
    return !ProcessAlive(static_cast<long>(pid));
  }
  return false;
}

bool WriteAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<unsigned> g_saveCounter{0};

}  // namespace

void SetDrawingFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_drawingFolder = folder;
}

std::string DrawingFolder() {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  return g_drawingFolder;
}

DrawingPathKind CheckDrawingPath(const std::string& path, std::string& why, std::string* target) {
  why.clear();
  if (target) *target = path;
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return DrawingPathKind::kMissing;
    why = std::string("it cannot be examined: ") + std::strerror(errno);
    return DrawingPathKind::kRefused;
  }
  if (S_ISREG(st.st_mode)) return DrawingPathKind::kFile;
  if (!S_ISLNK(st.st_mode)) {
    why = KindText(st.st_mode);
    return DrawingPathKind::kRefused;
  }
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  struct stat ts;
  if (ec || ::stat(real.c_str(), &ts) != 0) {
    why = "it is a link that leads to no file";
    return DrawingPathKind::kRefused;
  }
  if (!S_ISREG(ts.st_mode)) {
    why = std::string("it is a link to something that is not a regular file (") + KindText(ts.st_mode) + ")";
    return DrawingPathKind::kRefused;
  }
  std::string folder = DrawingFolder();
  fs::path root = fs::canonical(folder.empty() ? FolderOf(fs::absolute(path, ec).string()) : folder, ec);
  if (ec || !Inside(real, root)) {
    why = "it is a link to a file outside the " + std::string(folder.empty() ? "link's folder" : "project folder");
    return DrawingPathKind::kRefused;
  }
  if (target) *target = real.string();
  return DrawingPathKind::kFile;
}

int RemoveStaleSaveTemporaries(const std::string& drawing) {
  const std::string folder = FolderOf(drawing);
  const std::string name = NameOf(drawing);
  const std::string stem = TemporaryStem(folder, name);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(dir)) {
    std::string entry = e->d_name;
    if (entry.size() <= 1 || entry[0] != '.' || !StaleTemporary(entry, name, stem)) continue;
    struct stat st;
    const std::string full = folder + "/" + entry;
    // Only files: a folder or link of that name is left alone.
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(dir);
  return removed;
}

bool readDrawingBytes(const std::string& path, std::string& bytes, std::string& why, bool& missing) {
  missing = false;
  // Non-blocking, so that a FIFO put in place meanwhile cannot hang the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    missing = errno == ENOENT;
    why = missing ? "no such file" : std::string("cannot read the file: ") + std::strerror(errno);
    return false;
  }
  struct stat st;
  const bool examined = ::fstat(fd, &st) == 0;
  if (!examined || !S_ISREG(st.st_mode)) {
    why = examined ? KindText(st.st_mode) : "it cannot be examined";
    ::close(fd);
    return false;
  }
  bytes.clear();
  if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = std::string("cannot read the file: ") + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

Acad::ErrorStatus writeDrawingFile(const std::string& target, const std::string& bytes,
                                   const std::function<bool(const std::string& temp, std::string& why)>& verify,
                                   std::string& why) {
  const std::string folder = FolderOf(target);
  const std::string prefix = folder + "/." + TemporaryStem(folder, NameOf(target)) + kSaveMark +
                             std::to_string(::getpid()) + "-" + std::to_string(OwnStartTime()) + "-";
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = prefix + std::to_string(g_saveCounter.fetch_add(1));
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    why = std::string("cannot write the file: ") + std::strerror(errno);
    return Acad::eCantOpenFile;
  }
  auto failWith = [&](std::string text, Acad::ErrorStatus es = Acad::eCantOpenFile) {
    ::unlink(temp.c_str());
    why = std::move(text);
    return es;
  };
  // An existing drawing keeps its permissions.
  struct stat st;
  bool ok = WriteAll(fd, bytes) && (::stat(target.c_str(), &st) != 0 || ::fchmod(fd, st.st_mode & 07777) == 0) &&
            ::fsync(fd) == 0;
  int saved = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) return failWith(std::string("cannot write the file: ") + std::strerror(saved));
  // What was written must read back before it replaces the drawing.
  std::string refusal;
  if (verify && !verify(temp, refusal))
    return failWith("the saved drawing would not read back (" + refusal + ")", Acad::eFilerError);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return failWith(std::string("cannot replace the file: ") + std::strerror(errno));
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return Acad::eOk;
}

}  // namespace qndb
