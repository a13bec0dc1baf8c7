// Atomic file replacement and the advisory lock around read-modify-write.
#include "Win/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace qnwin {

namespace {

// The file a path names after following symbolic links; the path itself when
// it is no link (or a dangling one, whose target is then created).
std::string TargetOf(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(current.c_str(), buf, sizeof buf - 1);
        if (n <= 0)
            return current;
        std::string link(buf, static_cast<std::size_t>(n));
        if (link.front() != '/') {
            const std::size_t slash = current.rfind('/');
            link = (slash == std::string::npos ? std::string() : current.substr(0, slash + 1)) + link;
        }
        current = link;
    }
    return current;
}

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::atomic<unsigned> g_tempCounter{0};

// Opens a file for reading without blocking (a FIFO put in its place must
// not hang the caller) and checks that it is a regular file; -1 with errno
// (EINVAL for a folder, FIFO, device or socket) otherwise.
int OpenRegularFile(const std::string& path, int flags, struct stat& st)
{
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    const bool examined = ::fstat(fd, &st) == 0;
    if (!examined || !S_ISREG(st.st_mode)) {
        const int saved = examined ? EINVAL : errno;
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// The pid a temporary of ours, ".<name>.tmp<pid>_<n>", was written by; 0
// when the entry is no such temporary.
long TemporaryWriter(const std::string& entry, const std::string& name)
{
    const std::string start = "." + name + ".tmp";
    if (entry.compare(0, start.size(), start) != 0)
        return 0;
    const std::string rest = entry.substr(start.size());
    const std::size_t cut = rest.find('_');
    if (cut == 0 || cut == std::string::npos || cut + 1 == rest.size())
        return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != cut && (rest[i] < '0' || rest[i] > '9'))
            return 0;
    if (cut > 9)
        return 0;
    return std::strtol(rest.substr(0, cut).c_str(), nullptr, 10);
}

// Removes the temporaries of `name` in `folder` left by writers that were
// killed before their rename (their process is gone).
void RemoveStaleTemporaries(const std::string& folder, const std::string& name)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* e = ::readdir(dir)) {
        const long pid = TemporaryWriter(e->d_name, name);
        if (pid <= 0 || pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string full = folder + "/" + e->d_name;
        struct stat st;
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ::unlink(full.c_str());
    }
    ::closedir(dir);
}

}  // namespace

std::optional<std::string> ReadFileBytes(const std::string& path)
{
    struct stat st;
    const int fd = OpenRegularFile(path, O_RDONLY, st);
    if (fd < 0)
        return std::nullopt;
    if (st.st_size > static_cast<off_t>(kMaxReadBytes)) {
        ::close(fd);
        errno = EFBIG;
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    for (;;) {
        // A file that grows past the bound while it is read is refused too.
        if (bytes.size() > kMaxReadBytes) {
            ::close(fd);
            errno = EFBIG;
            return std::nullopt;
        }
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, Durability durability)
{
    const bool durable = durability == Durability::Durable;
    const std::string target = TargetOf(path);
    const std::string folder = FolderOf(target);
    const std::size_t slash = target.rfind('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);

    // Only a regular file (or nothing) is replaced: a device, FIFO or folder
    // in its place stays as it is.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        errno = EINVAL;
        return false;
    }
    RemoveStaleTemporaries(folder, name);

    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + name + ".tmp" + std::to_string(::getpid()) + "_" +
               std::to_string(g_tempCounter.fetch_add(1));
        // 0666 less the umask for a new file.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;

    bool ok = WriteAll(fd, bytes);
    struct stat st;
    if (ok && ::stat(target.c_str(), &st) == 0)
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    if (ok && durable)
        ok = ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    if (ok)
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    if (!durable)
        return true;
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::string FileLock::LockPathFor(const std::string& path) { return TargetOf(path) + ".lock"; }

FileLock::FileLock(const std::string& path)
{
    struct stat st;
    m_fd = OpenRegularFile(LockPathFor(path), O_RDWR | O_CREAT, st);
    if (m_fd < 0)
        return;
    while (::flock(m_fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

FileLock::~FileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);  // releases the lock
}

bool UpdateFileLocked(const std::string& path,
                      const std::function<bool(std::string& bytes, bool existed)>& change,
                      Durability durability)
{
    FileLock lock(path);
    if (!lock.Locked())
        return false;
    const std::string target = TargetOf(path);
    std::string bytes;
    bool existed = false;
    if (auto current = ReadFileBytes(target)) {
        bytes = std::move(*current);
        existed = true;
    } else if (errno != ENOENT) {
        return false;
    }
    if (!change(bytes, existed))
        return true;
    return WriteFileAtomically(target, bytes, durability);
}

}  // namespace qnwin
