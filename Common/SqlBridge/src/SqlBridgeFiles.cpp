// The bridge's file helpers and clock text. None of the service operations
// calls them; their messages go to Error, which discards them.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "SqlBridge/SqlBridge.h"
#include "Win/Paths.h"

namespace {

bool StatOf(const char* path, struct stat& st)
{
    return path && ::stat(qnwin::ResolvePath(path).c_str(), &st) == 0;
}

}  // namespace

std::string CSqlBridge::GetCurFullTime()
{
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    struct timeval tv {};
    gettimeofday(&tv, nullptr);
    return fmt::format("{:02}:{:02}:{:02} {}", local.tm_hour, local.tm_min, local.tm_sec, tv.tv_usec / 1000);
}

void CSqlBridge::Error(std::string) {}

int CSqlBridge::FileExists(const char* path)
{
    struct stat st;
    return StatOf(path, st) && !S_ISDIR(st.st_mode) ? 1 : 0;
}

int CSqlBridge::IsFileReadOnly(const char* path)
{
    struct stat st;
    if (!StatOf(path, st)) return 0;
    return (st.st_mode & S_IWUSR) == 0 ? 1 : 0;
}

int CSqlBridge::SetFileReadOnly(const char* path, int readOnly)
{
    struct stat st;
    if (!StatOf(path, st)) return 0;
    const mode_t mode = readOnly ? (st.st_mode & ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH))
                                 : (st.st_mode | S_IWUSR);
    if (::chmod(qnwin::ResolvePath(path).c_str(), mode & 07777) != 0) {
        Error(fmt::format("File {} attributes set error!\t", path));
        return 0;
    }
    return 1;
}

int CSqlBridge::Create1File(const char* path)
{
    if (!path) return 0;
    if (FileExists(path) && IsFileReadOnly(path) && !SetFileReadOnly(path, 0)) return 0;
    const int fd = ::open(qnwin::ResolvePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Error(std::strerror(errno));
        return 0;
    }
    // An advisory lock stands for the exclusive use the file is opened for.
    const bool locked = ::lockf(fd, F_TLOCK, 0) == 0;
    const bool closed = ::close(fd) == 0;
    if (!locked || !closed) {
        Error(fmt::format("File {} create error!\t", path));
        return 0;
    }
    return 1;
}
