// The progress of one operation of the solid kernel: pass Range() to its
// Build or Perform, and the operation stops when the run's check (see
// KernelBreak.h) says so; its CPU time, from construction to destruction,
// adds to KernelCpuSeconds(). Kept apart from KernelBreak.h: the kernel's
// headers define a Handle macro.
#pragma once

#include <Message_ProgressIndicator.hxx>
#include <Message_ProgressRange.hxx>

#include "Host/KernelBreak.h"

namespace kernelbreak {

class Progress {
public:
    Progress();
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    Message_ProgressRange Range();
    // Whether the operation was stopped (not failed).
    bool Stopped() const;

private:
    Handle(Message_ProgressIndicator) m_indicator;
    double m_start;
};

}  // namespace kernelbreak
