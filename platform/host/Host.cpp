/*
 * Keeps the process's one host object and carries calls both ways. Callbacks from the host become
 * messages to game objects, while TraceHostCall reports outgoing calls to the trace and the
 * recording host also lists them for counting.
 */
#include "platform/host/Host.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Trace.h"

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

// Destroys the host held before, so a reference taken earlier from Current must not be used
// afterwards.
void Host::Install(std::unique_ptr<Host> host) {
    Slot() = std::move(host);
}

bool Host::Callback(const std::string& objectName, const std::string& method, const std::string* arg) {
    if (!objectName.empty()) {
        GameObject* g = GameObject::Find(objectName);
        // A named object that does not take the message is no failure yet: control falls through
        // to the broadcast below.
        if (g && g->SendMessage(method, arg)) return true;
        if (!g) {
            Log::Warning("host callback " + method + ": no active object named " + objectName);
            return false;
        }
    }
    // Every active object that exposes the method.
    std::vector<Ref<GameObject>> targets;
    // Targets are gathered before any is messaged, so handlers that create or destroy objects
    // cannot disturb the visit.
    GameObject::VisitAll(false, [&](const GameObject& g) {
        targets.emplace_back(const_cast<GameObject*>(&g));
        return true;
    });
    bool any = false;
    for (auto& t : targets)
        if (t && t->SendMessage(method, arg)) any = true;
    if (!any) Log::Warning("host callback " + method + " reached no object");
    return any;
}

void TraceHostCall(const std::string& method, const std::string* arg) {
    Trace::Emit("host", {{"method", method}, {"arg", arg ? TraceValue(*arg) : TraceValue(nullptr)}});
}

void RecordingHost::Call(const std::string& method, const std::string* arg) {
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
