// A double-ended queue of at most N values held in place: pushing and popping at either end
// never touches the heap, so the swarm's idle queue and a dart's trail cost nothing in play.
// Pushing onto a full ring is refused (answers false); index 0 is the front.
#pragma once

#include <array>
#include <cstddef>

template <typename T, std::size_t N>
class FixedRing {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    bool full() const { return m_count == N; }
    static constexpr std::size_t capacity() { return N; }

    T& front() { return m_items[m_head]; }
    T& back() { return m_items[(m_head + m_count - 1) % N]; }
    const T& operator[](std::size_t i) const { return m_items[(m_head + i) % N]; }
    T& operator[](std::size_t i) { return m_items[(m_head + i) % N]; }

    bool push_back(const T& value) {
        if (m_count == N) return false;
        m_items[(m_head + m_count) % N] = value;
        ++m_count;
        return true;
    }
    bool push_front(const T& value) {
        if (m_count == N) return false;
        m_head = (m_head + N - 1) % N;
        m_items[m_head] = value;
        ++m_count;
        return true;
    }
    void pop_front() {
        if (m_count == 0) return;
        m_head = (m_head + 1) % N;
        --m_count;
    }
    void pop_back() {
        if (m_count > 0) --m_count;
    }
    void clear() {
        m_head = 0;
        m_count = 0;
    }

private:
    std::array<T, N> m_items{};
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};
