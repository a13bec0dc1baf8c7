// QnFun::oth: command-line printing and the list of loaded plug-ins.
#include <dlfcn.h>
#include <link.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "CadGlue/QnFun.h"
#include "ModuleFile.h"

namespace {

std::string Format(const char* format, va_list args)
{
    if (!format) return {};
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::vector<char> text(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    return std::string(text.data(), static_cast<std::size_t>(n));
}

int Print(const std::string& text)
{
    if (!text.empty()) acutPrintf("%s", text.c_str());
    return RTNORM;
}

std::mutex g_modulesMutex;
std::vector<QnFun::oth::ModuleStamp> g_modules;

}  // namespace

namespace QnFun::oth {

int QnAcutPrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return Print(text);
}

void QnArxVersion(const void* module, const char* buildDate, const char* buildTime)
{
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    g_modules.push_back({ModuleFile(module), buildDate ? buildDate : "", buildTime ? buildTime : ""});
}

void QnArxUnloadInfo(const void* module, const char* /*buildDate*/, const char* /*buildTime*/)
{
    const std::string file = ModuleFile(module);
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    for (auto it = g_modules.rbegin(); it != g_modules.rend(); ++it)
        if (it->path == file) {
            g_modules.erase(std::next(it).base());
            return;
        }
}

std::vector<ModuleStamp> LoadedModules()
{
    std::lock_guard<std::mutex> lock(g_modulesMutex);
    return g_modules;
}

std::string ModuleFile(const void* module)
{
    if (!module) return {};
    Dl_info info{};
    if (dladdr(module, &info) && info.dli_fname) return info.dli_fname;
    // Not an address of a loaded object: perhaps a handle from dlopen. Only
    // handles of objects that are loaded are asked, so compare it with the
    // handle of each loaded object (looked up after the walk: the loader is
    // not to be entered from inside it).
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* phdr, size_t, void* data) -> int {
            if (phdr->dlpi_name && *phdr->dlpi_name)
                static_cast<std::vector<std::string>*>(data)->push_back(phdr->dlpi_name);
            return 0;
        },
        &names);
    for (const std::string& name : names) {
        void* h = dlopen(name.c_str(), RTLD_NOLOAD | RTLD_LAZY);
        if (!h) continue;
        const bool same = h == module;
        dlclose(h);
        if (same) return name;
    }
    return {};
}

}  // namespace QnFun::oth

int QnAcutPrintfErrMsg(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = Format(format, args);
    va_end(args);
    return Print(text);
}
