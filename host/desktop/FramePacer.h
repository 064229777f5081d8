// Holds frames to 60 per second when the display does not (no vsync, or not 60 Hz) and measures
// the time a frame took. Does not draw or present.
#pragma once

#include <chrono>

namespace host {

class FramePacer {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    // With limiting off, wait() only measures.
    explicit FramePacer(bool limit) : m_limit(limit) { reset(); }
    void setLimit(bool on) { m_limit = on; }
    bool isLimiting() const { return m_limit; }
    void reset();
    // Sleeps until the next 1/60 s deadline (when limiting) and answers the seconds since the
    // previous call. A late frame moves the deadlines on instead of racing to catch up.
    double wait();

private:
    using Clock = std::chrono::steady_clock;
    bool m_limit;
    Clock::time_point m_last;
    Clock::time_point m_deadline;
};

}  // namespace host
