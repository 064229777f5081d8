/*
 * Passes each sample synchronously to the main receiver and then to the added ones. Receivers are
 * held as plain pointers, so they must remove themselves before they are destroyed. A depth
 * counter tells removal whether a delivery is running, in which case positions in the list must
 * not shift.
 */
#include "platform/input/Accelerometer.h"

#include <algorithm>

namespace platform {

Accelerometer& Accelerometer::instance() {
    static Accelerometer accelerometer;
    return accelerometer;
}

void Accelerometer::addDelegate(AccelerometerDelegate* delegate) {
    if (!delegate || std::find(m_added.begin(), m_added.end(), delegate) != m_added.end()) return;
    m_added.push_back(delegate);
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate) {
    if (!delegate) return;
    if (m_main == delegate) m_main = nullptr;
    auto it = std::find(m_added.begin(), m_added.end(), delegate);
    if (it == m_added.end()) return;
    if (m_depth > 0)
        *it = nullptr;
    else
        m_added.erase(it);
}

bool Accelerometer::hasDelegate(const AccelerometerDelegate* delegate) const {
    if (!delegate) return false;
    return m_main == delegate || std::find(m_added.begin(), m_added.end(), delegate) != m_added.end();
}

void Accelerometer::deliver(double x, double y, double z) {
    ++m_depth;
    if (m_main) m_main->didAccelerate(x, y, z);
    // Receivers added during delivery get the next sample.
    for (size_t i = 0, n = m_added.size(); i < n; ++i)
        if (m_added[i]) m_added[i]->didAccelerate(x, y, z);
    // Only the outermost delivery sweeps the holes, because a sweep in a nested one would move
    // entries under the outer loop's index.
    if (--m_depth == 0) std::erase(m_added, nullptr);
}

void Accelerometer::reset() {
    m_main = nullptr;
    m_added.clear();
}

}  // namespace platform
