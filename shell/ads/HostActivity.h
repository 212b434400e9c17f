#pragma once
// The host activity as game code sees it: one operation, a host method called by name with no argument
// or one text, no result, fire and forget. Behaviours fetch it on start and keep it in their `ajc` field,
// or fetch it just before a call. Callbacks go the other way: the host calls a public method of a named
// scene object (exposed with Behaviour::ExposeMethod).
#include <string>

namespace lh {

class HostActivity {
public:
    // The host of this run (a recording host when the run installed none).
    static HostActivity Current() { return HostActivity(true); }

    HostActivity() = default;
    // False for a default-constructed field that was never fetched.
    explicit operator bool() const { return fetched_; }

    void Call(const std::string& method) const;
    void Call(const std::string& method, const std::string& text) const;
    // Offers the Back key to the host first: true when a panel of its own (the parental gate) took it.
    bool TakeBack() const;

    // A callback from the host: `method` of the active scene object `objectName` and of no other; a
    // text argument may be passed and is the receiver's to ignore. Returns whether a behaviour took it.
    static bool CallBack(const std::string& objectName, const std::string& method,
                         const std::string* text = nullptr);

private:
    explicit HostActivity(bool fetched) : fetched_(fetched) {}
    bool fetched_ = false;
};

}  // namespace lh
