// Fuzz target of the image files (.bmp and .ico, PNG inside icons): any
// bytes load as a bitmap and an icon or are refused, without a fault.
#include "Ui/Gdi.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string file = [] {
        const char* dir = std::getenv("TMPDIR");
        return std::string(dir && *dir ? dir : "/tmp") + "/qn-image-fuzz-" + std::to_string(::getpid());
    }();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    if (HANDLE bmp = ::LoadImage(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE))
        ::DeleteObject(static_cast<HGDIOBJ>(bmp));
    if (HANDLE scaled = ::LoadImage(nullptr, file.c_str(), IMAGE_BITMAP, 7, 5, LR_LOADFROMFILE))
        ::DeleteObject(static_cast<HGDIOBJ>(scaled));
    if (HANDLE icon = ::LoadImage(nullptr, file.c_str(), IMAGE_ICON, 16, 16, LR_LOADFROMFILE))
        ::DestroyIcon(static_cast<HICON>(icon));
    std::remove(file.c_str());
    return 0;
}
