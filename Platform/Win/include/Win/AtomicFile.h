// Whole-file reads, atomic replacement, and locked read-modify-write.
//
// A file that several processes update (ini files, the progress protocol
// file) is changed only through UpdateFileLocked: it takes an exclusive
// advisory lock (flock on the sidecar "<file>.lock", which outlives the
// renames that replace the file itself), reads the current contents, lets the
// caller change them, and writes them with WriteFileAtomically. Readers need
// no lock: they see either the old or the new file, never a half-written one.
//
// The paths given here are used as they are (no ResolvePath); a symbolic
// link is followed, so the file it points to is the one replaced.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qnwin {

// The most ReadFileBytes reads: 64 MiB, far above any ini or text file of
// the suite.
inline constexpr std::size_t kMaxReadBytes = std::size_t{64} << 20;

// The whole file, or nullopt when it cannot be read (errno tells why). Only a
// regular file is read: it is opened without blocking and its type checked
// on the open file, so a FIFO, a device (or a link to one) or a folder gives
// nullopt (EINVAL) at once; a file above kMaxReadBytes gives nullopt (EFBIG).
std::optional<std::string> ReadFileBytes(const std::string& path);

// How a write reaches the disk. Durable flushes the new file before the
// rename and the folder after it, so that a crash leaves the old or the new
// file. Transient leaves the flushes to the system, for a file that only
// carries messages between running processes (the progress protocol file):
// its readers still see the old or the new file whole.
enum class Durability { Durable, Transient };

// Writes `bytes` to a new file in the same folder, flushes it to disk (when
// durable) and renames it over `path`. An existing file keeps its permissions; a new one
// gets 0666 less the umask. Only a regular file is replaced: a FIFO, device
// or folder at `path` (or at a link's target) fails the write (EINVAL). The
// temporaries of earlier writes whose process is gone (killed before their
// rename) are removed first. False (and `path` untouched) on any error.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         Durability durability = Durability::Durable);

// Under the lock: calls change(bytes, existed) with the current contents
// (empty and existed = false when there is no file) and, when it answers
// true, writes the changed bytes atomically. Answers false when the lock, the
// read or the write failed; true otherwise (also when change declined).
bool UpdateFileLocked(const std::string& path,
                      const std::function<bool(std::string& bytes, bool existed)>& change,
                      Durability durability = Durability::Durable);

// The exclusive lock UpdateFileLocked takes, for callers that need to hold it
// across more than one step. Blocks until the lock is granted.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Locked() const { return m_fd >= 0; }

    // "<path>.lock" for the target of `path` (symbolic links followed).
    static std::string LockPathFor(const std::string& path);

private:
    int m_fd = -1;
};

}  // namespace qnwin
