#pragma once
// A list of callbacks a control calls (a button's click, a toggle's change).
#include <functional>
#include <vector>

namespace lh {

template <typename... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    void AddListener(Fn fn) { fns_.push_back(std::move(fn)); }
    void RemoveAllListeners() { fns_.clear(); }
    int listenerCount() const { return static_cast<int>(fns_.size()); }
    // Calls every listener; a listener may add or remove listeners, or destroy the control.
    void Invoke(Args... args) const {
        auto copy = fns_;
        for (auto& f : copy)
            if (f) f(args...);
    }

private:
    std::vector<Fn> fns_;
};

}  // namespace lh
