/*
 * Keeps a steady-clock deadline one frame ahead and sleeps up to it, so one late wake-up does not
 * push back the deadlines after it.
 */
#include "host/desktop/FramePacer.h"

#include <thread>

namespace host {

namespace {
const auto kFrame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
    std::chrono::duration<double>(FramePacer::kFrameSeconds));
}

void FramePacer::reset() {
    m_last = Clock::now();
    m_deadline = m_last + kFrame;
}

double FramePacer::wait() {
    if (m_limit) {
        Clock::time_point now = Clock::now();
        if (now < m_deadline) std::this_thread::sleep_until(m_deadline);
        // More than a frame late: start counting from now.
        m_deadline = now > m_deadline + kFrame ? now + kFrame : m_deadline + kFrame;
    }
    // Read again after the sleep, so the seconds answered include the time spent waiting.
    Clock::time_point now = Clock::now();
    double seconds = std::chrono::duration<double>(now - m_last).count();
    m_last = now;
    return seconds;
}

}  // namespace host
