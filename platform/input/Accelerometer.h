// Hands the host's accelerometer samples (g units, in the order the host measures them) to
// receivers on the game thread. Does not read a sensor or filter samples: the hosts call deliver().
#pragma once

#include <vector>

namespace platform {

class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(double x, double y, double z) = 0;
};

class Accelerometer {
public:
    static Accelerometer& instance();

    // The main receiver (one slot; null empties it). Added receivers are kept beside it.
    void setDelegate(AccelerometerDelegate* delegate) { m_main = delegate; }
    AccelerometerDelegate* getDelegate() const { return m_main; }
    void addDelegate(AccelerometerDelegate* delegate);
    // Removes it from the main slot or the added ones; safe from inside didAccelerate.
    void removeDelegate(AccelerometerDelegate* delegate);
    bool hasDelegate(const AccelerometerDelegate* delegate) const;

    // One sample: the main receiver first, then the added ones in the order they came.
    void deliver(double x, double y, double z);
    // Forgets every receiver (tests, process end).
    void reset();

private:
    Accelerometer() = default;

    AccelerometerDelegate* m_main = nullptr;
    // Removal during delivery leaves a null hole, swept once delivery ends.
    std::vector<AccelerometerDelegate*> m_added;
    int m_depth = 0;
};

}  // namespace platform
