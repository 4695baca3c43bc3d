// Thins a transfer's progress reports to what a window can show: the first, then at most one per
// interval, and the last one (everything received). libcurl calls back for every block it moves,
// tens of thousands of times for a large file; each report is a posted message to the UI thread.
#pragma once

#include <chrono>
#include <cstdint>

namespace Logic {

class CProgressThrottle {
public:
    static constexpr std::chrono::milliseconds kInterval{100};

    // Whether this progress is worth a report.
    bool Due(int64_t done, int64_t total) {
        const auto now = std::chrono::steady_clock::now();
        const bool finished = total > 0 && done >= total;
        if (finished && m_finishedReported)
            return false;
        if (!m_reported || finished || now - m_last >= kInterval) {
            m_reported = true;
            m_finishedReported = finished;
            m_last = now;
            return true;
        }
        return false;
    }

private:
    bool m_reported = false;
    bool m_finishedReported = false;
    std::chrono::steady_clock::time_point m_last;
};

}  // namespace Logic
