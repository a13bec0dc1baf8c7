// A long operation of the solid kernel (a boolean of a solid with many faces
// can take minutes) asks, now and then, whether the run it belongs to has
// been asked to stop. A run installs its stop check for its time with a
// kernelbreak::Scope; the kernel's operations take their progress range from
// a kernelbreak::Progress (KernelProgress.h), and an operation stopped that
// way fails as a failed one does.
#pragma once

#include <functional>

namespace kernelbreak {

using StopCheck = std::function<bool()>;

// The kernel asks the check at most this often (it may read a file).
constexpr int kPollMs = 200;

// Installs `stop` until the scope ends (the check before it comes back).
// Once it has said stop, every kernel operation stops until the scope ends.
class Scope {
public:
    explicit Scope(StopCheck stop);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    StopCheck m_before;
};

// Whether the run's check says stop, asked at most every kPollMs.
bool Poll();

// Whether the run's check has said stop to a kernel operation since its
// scope began: an operation then ended unfinished, so the run's results
// are not to be kept.
bool StopSeen();

// The CPU seconds of the calling thread so far.
double ThreadCpuSeconds();

// The CPU seconds the kernel's operations (each timed by its Progress) have
// taken on the calling thread so far: a run's split tells them from its own
// work.
double KernelCpuSeconds();

}  // namespace kernelbreak
