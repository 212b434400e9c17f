/*
 * Holds the one host of the process and routes calls both ways. Game calls go to whatever
 * Current() returns, while callbacks find an active object by name and pass the method to its
 * SendMessage. The recording host stores each call and also emits it as a trace event.
 */
#include "platform/scene/Host.h"

#include "platform/base/Log.h"
#include "platform/base/Trace.h"
#include "platform/scene/GameObject.h"

namespace lh {

namespace {
std::unique_ptr<Host>& Slot() {
    static std::unique_ptr<Host> h;
    return h;
}
}  // namespace

Host& Host::Current() {
    if (!Slot()) Slot() = std::make_unique<RecordingHost>();
    return *Slot();
}

void Host::Install(std::unique_ptr<Host> host) {
    // The previous host is destroyed here, so references obtained earlier from Current() must not
    // be used afterwards.
    Slot() = std::move(host);
}

bool Host::Callback(const std::string& objectName, const std::string& method, const std::string* arg) {
    if (objectName.empty()) {
        Log::Warning("host callback " + method + ": no object named; it reaches nothing");
        return false;
    }
    GameObject* g = GameObject::Find(objectName);
    if (!g) {
        Log::Warning("host callback " + method + ": no active object named " + objectName);
        return false;
    }
    if (g->SendMessage(method, arg)) return true;
    Log::Warning("host callback " + method + ": " + objectName + " has no method of that name");
    return false;
}

void TraceHostCall(const std::string& method, const std::string* arg) {
    Trace::Emit("host", {{"method", method}, {"arg", arg ? TraceValue(*arg) : TraceValue(nullptr)}});
}

void RecordingHost::Call(const std::string& method, const std::string* arg) {
    // The text is copied because the pointer belongs to the caller, and a missing argument stays
    // distinct from an empty one.
    calls_.push_back({method, arg ? std::optional<std::string>(*arg) : std::nullopt});
    TraceHostCall(method, arg);
}

int RecordingHost::Count(const std::string& method) const {
    int n = 0;
    for (auto& c : calls_)
        if (c.method == method) ++n;
    return n;
}

}  // namespace lh
