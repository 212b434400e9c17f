#pragma once
// The host activity: the game calls host methods by name (no argument or one text, no result), and the
// host calls back into named methods of named scene objects. The desktop window has a host that does
// the work itself; headless runs and tests use the recording host.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lh {

class Host {
public:
    virtual ~Host() = default;
    virtual void Call(const std::string& method, const std::string* arg) = 0;
    void Call(const std::string& method) { Call(method, nullptr); }
    void Call(const std::string& method, const std::string& arg) { Call(method, &arg); }
    // The Back key goes to the host first, as a phone gives it to the window on top: true when a panel
    // of the host's own took it (and closed), so the game does not act on it as well.
    virtual bool TakeBack() { return false; }

    // The host of this run (a recording host when none was installed).
    static Host& Current();
    static void Install(std::unique_ptr<Host> host);

    // A callback from the host into the game: the named method of the named active object (its
    // behaviours expose it with Behaviour::ExposeMethod), and of no other object. Returns whether a
    // behaviour took it; a missing object or method is a warning.
    static bool Callback(const std::string& objectName, const std::string& method, const std::string* arg);
};

// Records every call (and traces it as a "host" event); answers nothing by itself.
class RecordingHost : public Host {
public:
    struct Record {
        std::string method;
        std::optional<std::string> arg;
    };
    void Call(const std::string& method, const std::string* arg) override;
    const std::vector<Record>& Calls() const { return calls_; }
    int Count(const std::string& method) const;
    void Clear() { calls_.clear(); }

private:
    std::vector<Record> calls_;
};

// Traces a host call: {"ev":"host","method":M,"arg":A or null}.
void TraceHostCall(const std::string& method, const std::string* arg);

}  // namespace lh
