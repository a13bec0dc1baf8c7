#include "Host/KernelProgress.h"

#include <chrono>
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

class Indicator : public Message_ProgressIndicator {
public:
    bool stopped = false;

protected:
    Standard_Boolean UserBreak() override
    {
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
    if (s.asked != Clock::time_point{} && now - s.asked < std::chrono::milliseconds(kPollMs)) return false;
    s.asked = now;
    s.stopped = s.check();
    return s.stopped;
}

Progress::Progress() : m_indicator(new Indicator) {}

Message_ProgressRange Progress::Range() { return m_indicator->Start(); }

bool Progress::Stopped() const { return static_cast<const Indicator*>(m_indicator.get())->stopped; }

}  // namespace kernelbreak
