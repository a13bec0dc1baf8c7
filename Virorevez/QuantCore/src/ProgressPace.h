// The pace of a long loop's progress texts: the progress program shows only
// the newest message, so texts sent closer together than it can show are
// never seen, and each costs a write of the channel file. A text is due when
// 100 ms have passed since the last one sent, and the loop's last always is.
#pragma once

#include <chrono>

class ProgressPace {
public:
    bool Due(bool last)
    {
        const auto now = std::chrono::steady_clock::now();
        if (!last && now < m_next) return false;
        m_next = now + std::chrono::milliseconds(100);
        return true;
    }

private:
    std::chrono::steady_clock::time_point m_next{};
};
