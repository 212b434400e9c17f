#pragma once
// Ref<T>: a handle to a scene object or component that reads as empty once it is destroyed.
#include <memory>

namespace lh {

// Shared by an object and every handle to it; the object clears `alive` when it is destroyed.
struct LifeToken {
    bool alive = true;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}   // NOLINT
    Ref(T* p) { Reset(p); }  // NOLINT: taking a handle of a live object is the common case
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}  // NOLINT

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? p->Life() : nullptr;
    }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    template <typename U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace lh
