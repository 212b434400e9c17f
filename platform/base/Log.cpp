/*
 * Sends each log line to standard error, to the trace when one is open, and then to the registered
 * sinks. Only standard error filters by level; the trace and the sinks also get debug lines that
 * it leaves out.
 */
#include "platform/base/Log.h"

#include <cstdio>
#include <map>

#include "platform/base/Trace.h"

namespace lh {

namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool verbose = false;
    bool stderrEnabled = true;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "debug";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (s.stderrEnabled && (level != LogLevel::Debug || s.verbose || kDebugBuild)) {
        // The text need not end in a zero byte, so its length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (Trace::IsOpen()) {
        Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", std::string(text)}});
    }
    if (!s.sinks.empty()) {
        // Changing the map during the loop could invalidate its iterator. A sink removed meanwhile
        // still gets this line.
        auto copy = s.sinks;  // a sink may remove itself
        for (auto& [id, sink] : copy) sink(level, text);
    }
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    // Ids are not reused, and the map's order calls sinks in the order they were added.
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}
void Log::SetVerbose(bool verbose) {
    State().verbose = verbose;
}
bool Log::Verbose() {
    return State().verbose;
}
void Log::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

}  // namespace lh
