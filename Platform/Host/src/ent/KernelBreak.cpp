/*
 * Lets a long kernel operation be stopped midway and adds up the CPU time spent in it. A Scope
 * installs a stop check in one shared State, and Poll asks it at most once per kPollMs and
 * remembers a yes. A Progress gives the kernel a range from its Indicator, whose UserBreak calls
 * Poll.
 */
#include "Host/KernelProgress.h"

#include <chrono>
#include <ctime>
#include <utility>

#include <Message_ProgressScope.hxx>

namespace kernelbreak {
namespace {

using Clock = std::chrono::steady_clock;

// The run's check, the time it was last asked, and whether it said stop.
struct State {
    StopCheck check;
    Clock::time_point asked{};
    bool stopped = false;
};

State& Current()
{
    static State state;
    return state;
}

// Per thread: the kernel's CPU seconds, and the depth of operations under
// way (one inside another's step counts once).
thread_local double t_kernelSeconds = 0.0;
thread_local int t_depth = 0;

class Indicator : public Message_ProgressIndicator {
public:
    bool stopped = false;

protected:
    Standard_Boolean UserBreak() override
    {
        // Once set, the indicator's own flag outlives any reset of the shared one by a Scope.
        stopped = stopped || Poll();
        return stopped;
    }
    void Show(const Message_ProgressScope&, const Standard_Boolean) override {}
};

}  // namespace

Scope::Scope(StopCheck stop) : m_before(std::move(Current().check))
{
    State& s = Current();
    s.check = std::move(stop);
    s.asked = {};
    s.stopped = false;
}

Scope::~Scope()
{
    State& s = Current();
    s.check = std::move(m_before);
    s.asked = {};
    s.stopped = false;
}

bool Poll()
{
    State& s = Current();
    if (s.stopped) return true;
    if (!s.check) return false;
    const Clock::time_point now = Clock::now();
    // A zero `asked` means not asked yet in this scope, so the first Poll does not wait.
    if (s.asked != Clock::time_point{} && now - s.asked < std::chrono::milliseconds(kPollMs)) return false;
    s.asked = now;
    s.stopped = s.check();
    return s.stopped;
}

bool StopSeen() { return Current().stopped; }

double ThreadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double KernelCpuSeconds() { return t_kernelSeconds; }

// Only the outermost Progress on a thread takes a start time; nested ones hold -1, which the
// destructor skips. An operation of 5 s with one of 2 s inside adds 5 s, not 7.
Progress::Progress() : m_indicator(new Indicator), m_start(t_depth++ == 0 ? ThreadCpuSeconds() : -1.0) {}

Progress::~Progress()
{
    --t_depth;
    if (m_start >= 0) t_kernelSeconds += ThreadCpuSeconds() - m_start;
}

Message_ProgressRange Progress::Range() { return m_indicator->Start(); }

bool Progress::Stopped() const { return static_cast<const Indicator*>(m_indicator.get())->stopped; }

}  // namespace kernelbreak
