#include "MiniDumpWriter.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <cpuid.h>
#include <elf.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace qnfault {

namespace {

using namespace minidump;

constexpr std::size_t kMapsCapacity = 1u << 20;
constexpr int kMaxModules = 1024;
constexpr std::size_t kMaxBuildId = 64;
constexpr std::uint64_t kMaxStack = 1u << 20;
constexpr std::uint64_t kRedZone = 128;

struct Module {
    std::uint64_t base;
    std::uint64_t end;
    std::uint64_t firstEnd;  // end of the mapping at the base (offset 0)
    bool firstReadable;
    const char* path;
    std::size_t pathLength;
    unsigned char buildId[kMaxBuildId];
    std::size_t buildIdLength;
};

char g_maps[kMapsCapacity];
std::size_t g_mapsLength = 0;
char g_status[16384];
std::size_t g_statusLength = 0;
Module g_modules[kMaxModules];
int g_moduleCount = 0;
std::atomic<bool> g_busy{false};

// --- raw system calls (not intercepted by the sanitizers) -----------------------------------
long RawWrite(int fd, const void* data, std::size_t size)
{
    return syscall(SYS_write, fd, data, size);
}

// --- output with a fixed buffer -----------------------------------------------------------------
class Output {
public:
    explicit Output(int fd) : m_fd(fd) {}

    bool Ok() const { return m_ok; }
    std::uint64_t Position() const { return m_position; }

    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        while (size > 0) {
            if (m_length == sizeof m_buffer) Flush();
            std::size_t n = sizeof m_buffer - m_length;
            if (n > size) n = size;
            std::memcpy(m_buffer + m_length, p, n);
            m_length += n;
            m_position += n;
            p += n;
            size -= n;
        }
    }
    void U8(std::uint8_t v) { Bytes(&v, 1); }
    void U16(std::uint16_t v) { Bytes(&v, 2); }
    void U32(std::uint32_t v) { Bytes(&v, 4); }
    void U64(std::uint64_t v) { Bytes(&v, 8); }
    void Zeros(std::uint64_t n)
    {
        static const unsigned char zero[256] = {};
        while (n > 0) {
            std::size_t k = n > sizeof zero ? sizeof zero : static_cast<std::size_t>(n);
            Bytes(zero, k);
            n -= k;
        }
    }
    void PadTo(std::uint64_t position)
    {
        if (position > m_position) Zeros(position - m_position);
    }
    void Location(std::uint32_t size, std::uint32_t rva)
    {
        U32(size);
        U32(rva);
    }

    // Memory of this process, written straight from where it lies; what the
    // kernel cannot read is written as zeros.
    void Memory(const void* data, std::size_t size)
    {
        Flush();
        const auto* p = static_cast<const unsigned char*>(data);
        while (size > 0 && m_ok) {
            long n = RawWrite(m_fd, p, size);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                std::size_t k = size > 4096 ? 4096 : size;
                Zeros(k);
                Flush();
                p += k;
                size -= k;
                continue;
            }
            m_position += static_cast<std::uint64_t>(n);
            p += n;
            size -= static_cast<std::size_t>(n);
        }
    }

    void Flush()
    {
        std::size_t done = 0;
        while (done < m_length && m_ok) {
            long n = RawWrite(m_fd, m_buffer + done, m_length - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                m_ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        m_length = 0;
    }

private:
    int m_fd;
    bool m_ok = true;
    std::uint64_t m_position = 0;
    std::size_t m_length = 0;
    unsigned char m_buffer[16384];
};

std::uint64_t Align(std::uint64_t v, std::uint64_t a)
{
    return (v + a - 1) & ~(a - 1);
}

// --- UTF-8 to UTF-16 --------------------------------------------------------------------------
// Calls put for each UTF-16 unit; a bad sequence gives U+FFFD.
template <class Put>
void ForEachUtf16(const char* text, std::size_t length, Put put)
{
    std::size_t i = 0;
    while (i < length) {
        auto c = static_cast<unsigned char>(text[i]);
        std::uint32_t cp = 0xFFFD;
        std::size_t n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < length) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 14 && i + 2 < length) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((c >> 3) == 30 && i + 3 < length) {
            cp = ((c & 0x07u) << 18) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 12) |
                 ((static_cast<unsigned char>(text[i + 2]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(text[i + 3]) & 0x3Fu);
            n = 4;
        }
        if (cp >= 0x10000 && cp <= 0x10FFFF) {
            cp -= 0x10000;
            put(static_cast<std::uint16_t>(0xD800 + (cp >> 10)));
            put(static_cast<std::uint16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            put(static_cast<std::uint16_t>(cp > 0xFFFF ? 0xFFFD : cp));
        }
        i += n;
    }
}

std::uint32_t Utf16Bytes(const char* text, std::size_t length)
{
    std::uint32_t bytes = 0;
    ForEachUtf16(text, length, [&](std::uint16_t) { bytes += 2; });
    return bytes;
}

// A MINIDUMP_STRING: its byte length, the UTF-16 text and a terminator.
std::uint64_t StringSize(const char* text, std::size_t length)
{
    return 4 + Utf16Bytes(text, length) + 2;
}

void PutString(Output& out, const char* text, std::size_t length)
{
    out.U32(Utf16Bytes(text, length));
    ForEachUtf16(text, length, [&](std::uint16_t u) { out.U16(u); });
    out.U16(0);
}

// --- /proc/self/maps ------------------------------------------------------------------------------
// Reads a file of /proc into the buffer; a last line cut by the capacity is dropped.
std::size_t ReadProcFile(const char* path, char* buffer, std::size_t capacity)
{
    std::size_t length = 0;
    int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, O_RDONLY | O_CLOEXEC));
    if (fd < 0) return 0;
    while (length < capacity) {
        long n = syscall(SYS_read, fd, buffer + length, capacity - length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        length += static_cast<std::size_t>(n);
    }
    syscall(SYS_close, fd);
    if (length == capacity)
        while (length > 0 && buffer[length - 1] != '\n') --length;
    return length;
}

void ReadProcFiles()
{
    g_mapsLength = ReadProcFile("/proc/self/maps", g_maps, kMapsCapacity);
    g_statusLength = ReadProcFile("/proc/self/status", g_status, sizeof g_status);
}

struct MapLine {
    std::uint64_t start, end, offset;
    bool readable;
    const char* path;
    std::size_t pathLength;
};

std::uint64_t ParseHex(const char*& p, const char* end)
{
    std::uint64_t v = 0;
    while (p < end) {
        char c = *p;
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) break;
        v = v * 16 + static_cast<std::uint64_t>(d);
        ++p;
    }
    return v;
}

void SkipField(const char*& p, const char* end)
{
    while (p < end && *p != ' ') ++p;
    while (p < end && *p == ' ') ++p;
}

// Calls f for each line of the maps text.
template <class F>
void ForEachMapLine(F f)
{
    const char* p = g_maps;
    const char* const end = g_maps + g_mapsLength;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        MapLine line{};
        const char* q = p;
        line.start = ParseHex(q, lineEnd);
        if (q < lineEnd && *q == '-') ++q;
        line.end = ParseHex(q, lineEnd);
        while (q < lineEnd && *q == ' ') ++q;
        line.readable = q < lineEnd && *q == 'r';
        SkipField(q, lineEnd);  // permissions
        line.offset = ParseHex(q, lineEnd);
        SkipField(q, lineEnd);  // offset
        SkipField(q, lineEnd);  // device
        SkipField(q, lineEnd);  // inode
        line.path = q;
        line.pathLength = static_cast<std::size_t>(lineEnd - q);
        f(line);
        p = lineEnd < end ? lineEnd + 1 : end;
    }
}

bool IsModulePath(const char* path, std::size_t length)
{
    if (length == 0 || path[0] != '/') return false;
    auto starts = [&](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        return length >= n && std::memcmp(path, prefix, n) == 0;
    };
    return !starts("/dev/") && !starts("/memfd:") && !starts("/SYSV");
}

// The GNU build id from the ELF headers mapped at the module's base.
void ReadBuildId(Module& m)
{
    m.buildIdLength = 0;
    if (!m.firstReadable || m.firstEnd - m.base < sizeof(Elf64_Ehdr)) return;
    const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(m.base);
    if (std::memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 || eh->e_ident[EI_CLASS] != ELFCLASS64) return;
    std::uint64_t phBegin = m.base + eh->e_phoff;
    std::uint64_t phEnd = phBegin + static_cast<std::uint64_t>(eh->e_phnum) * sizeof(Elf64_Phdr);
    if (eh->e_phentsize != sizeof(Elf64_Phdr) || phEnd > m.firstEnd || phBegin < m.base) return;
    const auto* ph = reinterpret_cast<const Elf64_Phdr*>(phBegin);
    std::uint64_t firstVaddr = ~0ull;
    for (int i = 0; i < eh->e_phnum; ++i)
        if (ph[i].p_type == PT_LOAD && ph[i].p_vaddr < firstVaddr) firstVaddr = ph[i].p_vaddr;
    if (firstVaddr == ~0ull) return;
    firstVaddr &= ~0xFFFull;
    for (int i = 0; i < eh->e_phnum; ++i) {
        if (ph[i].p_type != PT_NOTE) continue;
        std::uint64_t note = m.base + ph[i].p_vaddr - firstVaddr;
        std::uint64_t noteEnd = note + ph[i].p_memsz;
        if (note < m.base || noteEnd > m.firstEnd || noteEnd < note) continue;
        while (note + sizeof(Elf64_Nhdr) <= noteEnd) {
            const auto* nh = reinterpret_cast<const Elf64_Nhdr*>(note);
            std::uint64_t name = note + sizeof(Elf64_Nhdr);
            std::uint64_t desc = name + Align(nh->n_namesz, 4);
            std::uint64_t next = desc + Align(nh->n_descsz, 4);
            if (next > noteEnd || next <= note) break;
            if (nh->n_type == NT_GNU_BUILD_ID && nh->n_namesz == 4 &&
                std::memcmp(reinterpret_cast<const void*>(name), "GNU", 4) == 0 &&
                nh->n_descsz <= kMaxBuildId) {
                std::memcpy(m.buildId, reinterpret_cast<const void*>(desc), nh->n_descsz);
                m.buildIdLength = nh->n_descsz;
                return;
            }
            note = next;
        }
    }
}

void CollectModules()
{
    g_moduleCount = 0;
    ForEachMapLine([](const MapLine& line) {
        if (!IsModulePath(line.path, line.pathLength)) return;
        for (int i = 0; i < g_moduleCount; ++i) {
            Module& m = g_modules[i];
            if (m.pathLength == line.pathLength && std::memcmp(m.path, line.path, line.pathLength) == 0) {
                if (line.end > m.end) m.end = line.end;
                if (line.start < m.base) {
                    m.base = line.start;
                    m.firstEnd = line.end;
                    m.firstReadable = line.readable && line.offset == 0;
                }
                return;
            }
        }
        if (g_moduleCount == kMaxModules) return;
        Module& m = g_modules[g_moduleCount++];
        m.base = line.start;
        m.end = line.end;
        m.firstEnd = line.end;
        m.firstReadable = line.readable && line.offset == 0;
        m.path = line.path;
        m.pathLength = line.pathLength;
        m.buildIdLength = 0;
    });
    for (int i = 0; i < g_moduleCount; ++i) ReadBuildId(g_modules[i]);
}

// The stack range to save: from below the stack pointer (its red zone) to
// the end of the mapping that holds it.
void StackRange(std::uint64_t sp, std::uint64_t& begin, std::uint64_t& end)
{
    begin = end = 0;
    ForEachMapLine([&](const MapLine& line) {
        if (sp >= line.start && sp < line.end && line.readable) {
            begin = sp - kRedZone >= line.start ? (sp - kRedZone) & ~15ull : line.start;
            end = line.end;
        }
    });
    if (end - begin > kMaxStack) end = begin + kMaxStack;
}

// --- system information -----------------------------------------------------------------------
struct SystemFacts {
    std::uint32_t vendor[3] = {};
    std::uint32_t version = 0, features = 0;
    std::uint16_t level = 0, revision = 0;
    std::uint32_t major = 0, minor = 0, build = 0;
    char csd[sizeof(utsname::release) + sizeof(utsname::version) + 2] = {};
    std::size_t csdLength = 0;
};

void ReadSystemFacts(SystemFacts& s)
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (__get_cpuid(0, &a, &b, &c, &d)) {
        s.vendor[0] = b;
        s.vendor[1] = d;
        s.vendor[2] = c;
    }
    if (__get_cpuid(1, &a, &b, &c, &d)) {
        s.version = a;
        s.features = d;
        unsigned family = (a >> 8) & 0xF, model = (a >> 4) & 0xF, stepping = a & 0xF;
        if (family == 0xF) family += (a >> 20) & 0xFF;
        if (family == 0x6 || family >= 0xF) model |= ((a >> 16) & 0xF) << 4;
        s.level = static_cast<std::uint16_t>(family);
        s.revision = static_cast<std::uint16_t>((model << 8) | stepping);
    }
    struct utsname u;
    if (syscall(SYS_uname, &u) == 0) {
        const char* p = u.release;
        std::uint32_t* parts[3] = {&s.major, &s.minor, &s.build};
        for (auto* part : parts) {
            while (*p >= '0' && *p <= '9') *part = *part * 10 + static_cast<std::uint32_t>(*p++ - '0');
            if (*p != '.') break;
            ++p;
        }
        std::size_t n = 0;
        for (const char* q = u.release; *q && n + 1 < sizeof s.csd; ++q) s.csd[n++] = *q;
        if (n + 1 < sizeof s.csd) s.csd[n++] = ' ';
        for (const char* q = u.version; *q && n + 1 < sizeof s.csd; ++q) s.csd[n++] = *q;
        s.csdLength = n;
    }
}

SystemFacts g_system;

}  // namespace

void FillContext(const ucontext_t& uc, unsigned char (&out)[kContextSize])
{
    std::memset(out, 0, sizeof out);
    auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(out + at, &v, 4); };
    auto put16 = [&](std::size_t at, std::uint16_t v) { std::memcpy(out + at, &v, 2); };
    auto put64 = [&](std::size_t at, std::uint64_t v) { std::memcpy(out + at, &v, 8); };
    const greg_t* g = uc.uc_mcontext.gregs;
    auto reg = [&](int r) { return static_cast<std::uint64_t>(g[r]); };

    put32(kCtxFlags, kContextFlags);
    std::uint64_t csgsfs = reg(REG_CSGSFS);
    put16(kCtxSegCs, static_cast<std::uint16_t>(csgsfs));
    put16(64, static_cast<std::uint16_t>(csgsfs >> 16));  // gs
    put16(62, static_cast<std::uint16_t>(csgsfs >> 32));  // fs
    std::uint16_t ss = static_cast<std::uint16_t>(csgsfs >> 48);
    put16(kCtxSegSs, ss != 0 ? ss : 0x2b);
    put32(kCtxEFlags, static_cast<std::uint32_t>(reg(REG_EFL)));

    const int order[] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
                         REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15,
                         REG_RIP};
    for (std::size_t i = 0; i < sizeof order / sizeof order[0]; ++i) put64(kCtxRax + 8 * i, reg(order[i]));

    // The saved x87/SSE state has the FXSAVE layout of the context's save area.
    if (uc.uc_mcontext.fpregs) {
        std::memcpy(out + kCtxFltSave, uc.uc_mcontext.fpregs, 512);
        put32(kCtxMxCsr, uc.uc_mcontext.fpregs->mxcsr);
    }
}

bool WriteMiniDump(int fd, const DumpException& e)
{
    if (!e.context || fd < 0) return false;
    bool expected = false;
    if (!g_busy.compare_exchange_strong(expected, true)) return false;

    ReadSystemFacts(g_system);
    ReadProcFiles();
    CollectModules();
    static unsigned char context[kContextSize];
    FillContext(*e.context, context);
    std::uint64_t stackBegin = 0, stackEnd = 0;
    StackRange(static_cast<std::uint64_t>(e.context->uc_mcontext.gregs[REG_RSP]), stackBegin, stackEnd);
    const std::uint64_t stackSize = stackEnd - stackBegin;

    // Layout.
    constexpr std::uint32_t kStreams = 7;
    const std::uint64_t dirRva = 32;
    const std::uint64_t sysRva = dirRva + kStreams * 12;
    const std::uint64_t csdRva = sysRva + 56;
    const std::uint64_t threadRva = Align(csdRva + StringSize(g_system.csd, g_system.csdLength), 16);
    const std::uint64_t exceptionRva = Align(threadRva + 4 + 48, 16);
    const std::uint64_t contextRva = Align(exceptionRva + 168, 16);
    const std::uint64_t moduleRva = Align(contextRva + kContextSize, 16);
    std::uint64_t at = moduleRva + 4 + 108ull * g_moduleCount;
    static std::uint64_t nameRva[kMaxModules], cvRva[kMaxModules];
    for (int i = 0; i < g_moduleCount; ++i) {
        at = Align(at, 4);
        nameRva[i] = at;
        at += StringSize(g_modules[i].path, g_modules[i].pathLength);
        at = Align(at, 4);
        cvRva[i] = at;
        at += g_modules[i].buildIdLength ? 4 + g_modules[i].buildIdLength : 0;
    }
    const std::uint64_t moduleEnd = at;
    const std::uint64_t memoryRva = Align(moduleEnd, 16);
    const std::uint64_t stackRva = Align(memoryRva + 4 + 16, 16);
    const std::uint64_t mapsRva = Align(stackRva + stackSize, 16);
    const std::uint64_t statusRva = mapsRva + g_mapsLength;
    const std::uint64_t end = statusRva + g_statusLength;
    if (end > 0xFFFFFFFFull) {
        g_busy = false;
        return false;
    }
    auto rva = [](std::uint64_t v) { return static_cast<std::uint32_t>(v); };

    Output out(fd);
    // Header.
    struct timespec now{};
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &now);
    out.U32(kSignature);
    out.U32(kVersion);
    out.U32(kStreams);
    out.U32(rva(dirRva));
    out.U32(0);  // checksum
    out.U32(static_cast<std::uint32_t>(now.tv_sec));
    out.U64(0);  // MiniDumpNormal

    // Directory.
    out.U32(kSystemInfoStream);
    out.Location(56, rva(sysRva));
    out.U32(kThreadListStream);
    out.Location(4 + 48, rva(threadRva));
    out.U32(kModuleListStream);
    out.Location(rva(4 + 108ull * g_moduleCount), rva(moduleRva));
    out.U32(kMemoryListStream);
    out.Location(4 + 16, rva(memoryRva));
    out.U32(kExceptionStream);
    out.Location(168, rva(exceptionRva));
    out.U32(kLinuxMapsStream);
    out.Location(rva(g_mapsLength), rva(mapsRva));
    out.U32(kLinuxProcStatusStream);
    out.Location(rva(g_statusLength), rva(statusRva));

    // System info.
    out.U16(kArchitectureAmd64);
    out.U16(g_system.level);
    out.U16(g_system.revision);
    {  // the processors this process may run on
        unsigned long mask[16] = {};
        long n = syscall(SYS_sched_getaffinity, 0, sizeof mask, mask);
        int count = 0;
        for (long i = 0; i < n / static_cast<long>(sizeof mask[0]); ++i) count += __builtin_popcountl(mask[i]);
        out.U8(static_cast<std::uint8_t>(count > 0 ? (count > 255 ? 255 : count) : 1));
    }
    out.U8(1);  // a workstation
    out.U32(g_system.major);
    out.U32(g_system.minor);
    out.U32(g_system.build);
    out.U32(kPlatformLinux);
    out.U32(rva(csdRva));
    out.U16(0);  // suite mask
    out.U16(0);
    out.U32(g_system.vendor[0]);
    out.U32(g_system.vendor[1]);
    out.U32(g_system.vendor[2]);
    out.U32(g_system.version);
    out.U32(g_system.features);
    out.U32(0);
    PutString(out, g_system.csd, g_system.csdLength);

    // Thread list: the faulting thread.
    out.PadTo(threadRva);
    out.U32(1);
    out.U32(e.threadId);
    out.U32(0);  // suspend count
    out.U32(0);  // priority class
    out.U32(0);  // priority
    out.U64(0);  // thread environment block
    out.U64(stackBegin);
    out.Location(rva(stackSize), stackSize ? rva(stackRva) : 0);
    out.Location(kContextSize, rva(contextRva));

    // Exception.
    out.PadTo(exceptionRva);
    out.U32(e.threadId);
    out.U32(0);
    out.U32(e.code);
    out.U32(e.flags);
    out.U64(0);  // no nested record
    out.U64(e.address);
    out.U32(0);  // parameters
    out.U32(0);
    out.Zeros(15 * 8);
    out.Location(kContextSize, rva(contextRva));

    out.PadTo(contextRva);
    out.Bytes(context, kContextSize);

    // Modules.
    out.PadTo(moduleRva);
    out.U32(static_cast<std::uint32_t>(g_moduleCount));
    for (int i = 0; i < g_moduleCount; ++i) {
        const Module& m = g_modules[i];
        std::uint64_t size = m.end - m.base;
        out.U64(m.base);
        out.U32(static_cast<std::uint32_t>(size > 0xFFFFFFFFull ? 0xFFFFFFFFull : size));
        out.U32(0);  // checksum
        out.U32(0);  // time stamp
        out.U32(rva(nameRva[i]));
        out.U32(0xFEEF04BD);  // fixed file info: signature and structure version, no values
        out.U32(0x00010000);
        out.Zeros(11 * 4);
        if (m.buildIdLength)
            out.Location(static_cast<std::uint32_t>(4 + m.buildIdLength), rva(cvRva[i]));
        else
            out.Location(0, 0);
        out.Location(0, 0);  // misc record
        out.U64(0);
        out.U64(0);
    }
    for (int i = 0; i < g_moduleCount; ++i) {
        const Module& m = g_modules[i];
        out.PadTo(nameRva[i]);
        PutString(out, m.path, m.pathLength);
        if (m.buildIdLength) {
            out.PadTo(cvRva[i]);
            out.U32(0x4270454c);  // "LEpB": an ELF build id follows
            out.Bytes(m.buildId, m.buildIdLength);
        }
    }

    // Memory list: the stack.
    out.PadTo(memoryRva);
    out.U32(1);
    out.U64(stackBegin);
    out.Location(rva(stackSize), stackSize ? rva(stackRva) : 0);

    out.PadTo(stackRva);
    if (stackSize) out.Memory(reinterpret_cast<const void*>(stackBegin), static_cast<std::size_t>(stackSize));
    out.PadTo(mapsRva);
    out.Bytes(g_maps, g_mapsLength);
    out.Bytes(g_status, g_statusLength);
    out.Flush();

    bool ok = out.Ok() && out.Position() == end;
    g_busy = false;
    return ok;
}

}  // namespace qnfault
