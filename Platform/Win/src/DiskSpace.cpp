#include "Win/Paths.h"
#include "Win/System.h"

#include <sys/statvfs.h>

namespace qnwin {

std::optional<DiskSpace> GetDiskSpace(std::string_view path)
{
    const std::string resolved = ResolvePath(path);
    // Spelt out: g++ 12 warns falsely (-Wrestrict) on the shorter form.
    const std::string p = resolved.empty() ? std::string(1, '.') : resolved;
    struct statvfs vfs;
    if (::statvfs(p.c_str(), &vfs) != 0)
        return std::nullopt;
    const std::uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
    DiskSpace d;
    d.freeToCaller = static_cast<std::uint64_t>(vfs.f_bavail) * unit;
    d.total = static_cast<std::uint64_t>(vfs.f_blocks) * unit;
    d.free = static_cast<std::uint64_t>(vfs.f_bfree) * unit;
    return d;
}

}  // namespace qnwin
