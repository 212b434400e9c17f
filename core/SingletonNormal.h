#pragma once
// SingletonNormal<T>: one plain object (no scene object), made with T's default constructor on first
// use under a lock and never destroyed.
#include <atomic>
#include <mutex>

namespace lh {

template <typename T>
class SingletonNormal {
public:
    static T* Instance() {
        T* p = _instance.load(std::memory_order_acquire);
        if (!p) {
            std::lock_guard<std::mutex> lock(locker);
            p = _instance.load(std::memory_order_relaxed);
            if (!p) {
                p = new T();
                _instance.store(p, std::memory_order_release);
            }
        }
        return p;
    }

private:
    static inline std::atomic<T*> _instance{nullptr};
    static inline std::mutex locker;
};

}  // namespace lh
