// Base of the game's long-lived services: one class-wide instance built on first use.
// Nothing deletes an instance automatically; the code that ends a phase deletes it.
#pragma once

template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // Builds a fresh instance whenever none exists (also after a phase deleted the last one).
    static T* Instance() {
        if (m_instance == nullptr) m_instance = new T();
        return m_instance;
    }

    // Public on purpose: callers test it to learn whether a phase has started, without
    // building the instance.
    inline static T* m_instance = nullptr;

    // Deleting the instance empties the pointer as well, so a stale one is never handed out.
    virtual ~Singleton() {
        if (m_instance != nullptr && static_cast<Singleton*>(m_instance) == this) m_instance = nullptr;
    }

protected:
    Singleton() = default;
};
