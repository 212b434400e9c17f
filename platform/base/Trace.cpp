/*
 * Writes each event as one line of JSON to the open file and passes the same text to the
 * listeners. Emit starts the line with the time and frame last given to SetClock, then adds the
 * fields through AppendString and AppendValue. File, listeners and clock live in one shared state.
 * A change to the file or the listeners must be followed by UpdateActive, which keeps active_ in
 * step with them.
 */
#include "platform/base/Trace.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "platform/base/Format.h"

namespace lh {

namespace {
struct TraceState {
    FILE* file = nullptr;
    bool ownsFile = false;
    bool failed = false;  // a line could not be written since the file was opened
    std::string path;
    std::map<int, Trace::Listener> listeners;
    int nextId = 1;
    double t = 0;
    int64_t f = 0;
};
TraceState& State() {
    static TraceState s;
    return s;
}

void AppendString(std::string& out, std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void AppendValue(std::string& out, const TraceValue& v) {
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::nullptr_t>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, bool>) {
                out += x ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int64_t>) {
                out += std::to_string(x);
            } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
                // JSON has no form for NaN or infinity, so these are written as null to keep the
                // line readable by a parser.
                if (std::isfinite(x)) {
                    out += FormatNumber(x);
                } else {
                    out += "null";
                }
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendString(out, x);
            } else {
                // The remaining alternative is a list of values; each element goes through
                // AppendValue again, so lists may nest.
                out += '[';
                for (size_t i = 0; i < x.size(); ++i) {
                    if (i) out += ',';
                    AppendValue(out, x[i]);
                }
                out += ']';
            }
        },
        v.v);
}
}  // namespace

bool Trace::Open(const std::string& path, std::string* error) {
    // Ends the previous trace first; if the new file then cannot be opened, no file is left set
    // and active_ already reflects that.
    Close();
    auto& s = State();
    s.failed = false;
    s.path = path;
    if (path == "-") {
        s.file = stdout;
        // Standard output is not ours to close: Close flushes it but leaves it open for the rest
        // of the program.
        s.ownsFile = false;
        UpdateActive();
        return true;
    }
    // Mode "w" empties a file that already exists.
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        if (error) *error = "cannot write the trace file " + path;
        return false;
    }
    s.ownsFile = true;
    UpdateActive();
    return true;
}

bool Trace::Flush() {
    auto& s = State();
    // With no file open, this still answers for the last one, since failed is cleared only by
    // Open.
    if (!s.file) return !s.failed;
    if (std::fflush(s.file) != 0 || std::ferror(s.file)) s.failed = true;
    return !s.failed;
}

void Trace::Close() {
    auto& s = State();
    if (s.file) {
        std::fflush(s.file);
        if (s.ownsFile) std::fclose(s.file);
    }
    s.file = nullptr;
    s.ownsFile = false;
    UpdateActive();
}

void Trace::UpdateActive() {
    active_ = State().file != nullptr || !State().listeners.empty();
}

void Trace::Emit(std::string_view ev, const TraceFields& fields) {
    auto& s = State();
    if (!s.file && s.listeners.empty()) return;
    std::string line = "{\"t\":";
    line += FormatNumber(s.t);
    line += ",\"f\":";
    line += std::to_string(s.f);
    line += ",\"ev\":";
    AppendString(line, ev);
    // Fields keep the caller's order. Names are not checked against t, f and ev, so a field with
    // one of those names would repeat the key.
    for (auto& [k, v] : fields) {
        line += ',';
        AppendString(line, k);
        line += ':';
        AppendValue(line, v);
    }
    line += '}';
    if (s.file) {
        // Each line goes out as it is emitted, so the trace of a run that is killed or aborts holds
        // everything up to its last event; a line that cannot be written marks the trace as cut short.
        line += '\n';
        if (std::fputs(line.c_str(), s.file) == EOF || std::fflush(s.file) != 0) s.failed = true;
        // Takes the newline off again, so listeners get the bare JSON object.
        line.pop_back();
    }
    if (!s.listeners.empty()) {
        // Calls go through a copy, so a listener may add or remove listeners while it runs. One
        // removed during this event is still called for it, and one added waits for the next.
        auto copy = s.listeners;
        for (auto& [id, l] : copy) l(line);
    }
}

int Trace::AddListener(Listener l) {
    auto& s = State();
    // Numbers only go up and are not reused, so removing an old id cannot hit a later listener.
    // They also make the map call listeners in the order they were added.
    int id = s.nextId++;
    s.listeners.emplace(id, std::move(l));
    UpdateActive();
    return id;
}

void Trace::RemoveListener(int id) {
    State().listeners.erase(id);
    UpdateActive();
}

// Events carry these values until the next call, and 0 for both before the first.
void Trace::SetClock(double unscaledTime, int64_t frame) {
    State().t = unscaledTime;
    State().f = frame;
}

std::string Trace::ToJson(const TraceValue& v) {
    std::string out;
    AppendValue(out, v);
    return out;
}

}  // namespace lh
