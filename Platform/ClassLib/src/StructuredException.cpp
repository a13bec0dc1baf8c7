/*
 * Turns a signal with its siginfo and machine context into a C++ exception. Raise constructs and
 * throws the object; the constructor copies what it needs out of the signal frame, repairs the
 * pointers inside the copied context and then writes the message into a buffer within the object.
 * Copies repeat the pointer repair, because the context points into itself. The register accessors
 * read the saved context, so they describe the point where the signal struck and not where the
 * exception is caught.
 */
#include "ClassLib/StructuredException.h"

#include <cstring>

namespace {

// The same code number means different things for different signals, so it is looked up under its
// signal first. Codes that say who sent the signal apply to all of them and are tried last. Null
// means no text is known, and BuildText then leaves out the parentheses.
const char* CodeText(int signal, int code) noexcept
{
    switch (signal) {
    case SIGSEGV:
        if (code == SEGV_MAPERR) return "address not mapped";
        if (code == SEGV_ACCERR) return "invalid permissions";
        break;
    case SIGBUS:
        if (code == BUS_ADRALN) return "invalid address alignment";
        if (code == BUS_ADRERR) return "nonexistent physical address";
        if (code == BUS_OBJERR) return "object-specific hardware error";
        break;
    case SIGFPE:
        if (code == FPE_INTDIV) return "integer divide by zero";
        if (code == FPE_INTOVF) return "integer overflow";
        if (code == FPE_FLTDIV) return "floating-point divide by zero";
        if (code == FPE_FLTOVF) return "floating-point overflow";
        if (code == FPE_FLTUND) return "floating-point underflow";
        if (code == FPE_FLTRES) return "floating-point inexact result";
        if (code == FPE_FLTINV) return "invalid floating-point operation";
        if (code == FPE_FLTSUB) return "subscript out of range";
        break;
    case SIGILL:
        if (code == ILL_ILLOPC) return "illegal opcode";
        if (code == ILL_ILLOPN) return "illegal operand";
        if (code == ILL_ILLADR) return "illegal addressing mode";
        if (code == ILL_ILLTRP) return "illegal trap";
        if (code == ILL_PRVOPC) return "privileged opcode";
        if (code == ILL_PRVREG) return "privileged register";
        if (code == ILL_COPROC) return "coprocessor error";
        if (code == ILL_BADSTK) return "internal stack error";
        break;
    default:
        break;
    }
    if (code == SI_USER) return "sent by kill";
    if (code == SI_TKILL) return "sent by tkill";
    return nullptr;
}

// Appends to a fixed buffer without the C library's formatting, which is not
// safe in a signal handler.
struct Writer {
    // The buffer is borrowed, not owned, and cap must be at least 1 because Put always writes a
    // terminator.
    char* buf;
    std::size_t cap;
    std::size_t len = 0;

    void Put(const char* s) noexcept
    {
        // Keeps one byte for the terminator; text that does not fit is cut off, and later calls
        // then add nothing.
        while (*s && len + 1 < cap)
            buf[len++] = *s++;
        buf[len] = '\0';
    }
    void PutDecimal(int v) noexcept
    {
        char tmp[16];
        int n = 0;
        // Negates in unsigned arithmetic, since -INT_MIN overflows an int: -2147483648 gives
        // 2147483648u.
        unsigned u = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        // Runs at least once, so 0 prints as "0". The digits arrive lowest first and are reversed
        // below.
        do {
            tmp[n++] = static_cast<char>('0' + u % 10);
            u /= 10;
        } while (u && n < 15);
        if (v < 0) tmp[n++] = '-';
        char out[17];
        for (int i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
        out[n] = '\0';
        Put(out);
    }
    // Fixed width with leading zeros: on a 64-bit platform the first shift is 60, and 0x2A prints
    // as 0x000000000000002a.
    void PutHex(std::uintptr_t v) noexcept
    {
        char out[2 + 2 * sizeof v + 1];
        out[0] = '0';
        out[1] = 'x';
        for (std::size_t i = 0; i < 2 * sizeof v; ++i)
            out[2 + i] = "0123456789abcdef"[(v >> (4 * (2 * sizeof v - 1 - i))) & 0xF];
        out[sizeof out - 1] = '\0';
        Put(out);
    }
};

}  // namespace

CStructuredException::CStructuredException(int signal, const siginfo_t* info,
                                           const void* context) noexcept
    : m_signal(signal),
      m_code(info ? info->si_code : 0),
      m_address(info ? info->si_addr : nullptr),
      m_hasContext(context != nullptr)
{
    // Without a context the copy stays all zero, so copying the exception never reads
    // uninitialised bytes.
    std::memset(&m_context, 0, sizeof m_context);
    if (context) {
        const auto* uc = static_cast<const ucontext_t*>(context);
        std::memcpy(&m_context, uc, sizeof m_context);
#if defined(__x86_64__)
        // The kernel's floating-point state lives on the signal frame, which
        // is gone once the exception unwinds: keep a copy of our own.
        if (uc->uc_mcontext.fpregs)
            std::memcpy(&m_context.__fpregs_mem, uc->uc_mcontext.fpregs,
                        sizeof m_context.__fpregs_mem);
#endif
        // After the memcpy fpregs still points into the signal frame. This reads m_hasContext,
        // which the initialiser list has already set.
        FixContextPointers();
    }
    BuildText();
}

// Assignment overwrites each member it later reads, so the object may start out uninitialised
// here.
CStructuredException::CStructuredException(const CStructuredException& other) noexcept
{
    *this = other;
}

CStructuredException& CStructuredException::operator=(const CStructuredException& other) noexcept
{
    if (this != &other) {
        m_signal = other.m_signal;
        m_code = other.m_code;
        m_address = other.m_address;
        m_hasContext = other.m_hasContext;
        std::memcpy(&m_context, &other.m_context, sizeof m_context);
        std::memcpy(m_what, other.m_what, sizeof m_what);
        // The copied fpregs points into other, which may be destroyed first; aim it at this
        // object's own state.
        FixContextPointers();
    }
    return *this;
}

// To be called after each change of m_context. uc_link is cleared because the context it names is
// not copied along.
void CStructuredException::FixContextPointers() noexcept
{
#if defined(__x86_64__)
    m_context.uc_mcontext.fpregs = m_hasContext ? &m_context.__fpregs_mem : nullptr;
#endif
    m_context.uc_link = nullptr;
}

// Never returns: control leaves by the throw, and the exception owns its copies of info and
// context.
void CStructuredException::Raise(int signal, siginfo_t* info, void* context)
{
    throw CStructuredException(signal, info, context);
}

// Answers 0 without a context or on an architecture not listed, so 0 means unknown.
std::uintptr_t CStructuredException::InstructionPointer() const noexcept
{
    if (!m_hasContext) return 0;
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(m_context.uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(m_context.uc_mcontext.pc);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(m_context.uc_mcontext.gregs[REG_EIP]);
#else
    return 0;
#endif
}

std::uintptr_t CStructuredException::StackPointer() const noexcept
{
    if (!m_hasContext) return 0;
#if defined(__x86_64__)
    return static_cast<std::uintptr_t>(m_context.uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    return static_cast<std::uintptr_t>(m_context.uc_mcontext.sp);
#elif defined(__i386__)
    return static_cast<std::uintptr_t>(m_context.uc_mcontext.gregs[REG_ESP]);
#else
    return 0;
#endif
}

// Null for other signals makes BuildText fall back to the number, as in "signal 31".
const char* CStructuredException::SignalName(int signal) noexcept
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return nullptr;
    }
}

// Uses no heap and cuts off what exceeds m_what. A bad read at 0x10 gives "SIGSEGV (address not
// mapped) at 0x0000000000000010" on a 64-bit platform.
void CStructuredException::BuildText() noexcept
{
    Writer w{m_what, sizeof m_what};
    if (const char* name = SignalName(m_signal)) {
        w.Put(name);
    } else {
        w.Put("signal ");
        w.PutDecimal(m_signal);
    }
    if (const char* code = CodeText(m_signal, m_code)) {
        w.Put(" (");
        w.Put(code);
        w.Put(")");
    }
    w.Put(" at ");
    w.PutHex(reinterpret_cast<std::uintptr_t>(m_address));
}
