/*
 * Records analytics events as JSON lines in a file of the data folder and repeats each one in the
 * trace. Start and the level calls all pass through Append, which reads the channel and the log
 * flag from one shared state.
 */
#include "platform/base/Analytics.h"

#include <chrono>
#include <cstdio>

#include "platform/base/DataDir.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/base/Trace.h"

namespace lh {

namespace {
struct State {
    bool started = false;
    bool log = false;
    std::string appKey, channel;
};
State& S() {
    static State s;
    return s;
}

void Append(const std::string& op, const std::string& name) {
    // The device clock: virtual in headless runs, so a scripted session writes the same times each run.
    auto now = Time::DeviceNow();
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::string line =
        "{\"op\":" + Trace::ToJson(TraceValue(op)) + ",\"name\":" + Trace::ToJson(TraceValue(name));
    // Only the start line carries the channel, so Start must store it before it calls Append.
    if (op == "start") line += ",\"channel\":" + Trace::ToJson(TraceValue(S().channel));
    line += ",\"time\":" + std::to_string(ms) + "}\n";
    // Opened for append and closed again for each event, so earlier lines are kept and no handle
    // stays open between events.
    if (FILE* f = std::fopen(Analytics::EventFile().c_str(), "a")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
    } else {
        // A failed open costs only the file line: the event still reaches the trace.
        Log::Warning("analytics: cannot append to " + Analytics::EventFile());
    }
    Trace::Emit("analytics", {{"op", op}, {"name", name}});
    if (S().log) Log::Debug("analytics " + op + " " + name);
}
}  // namespace

std::string Analytics::EventFile() {
    return DataDir::File("analytics.jsonl");
}

void Analytics::Start(const std::string& appKey, const std::string& channel) {
    S().started = true;
    S().appKey = appKey;
    S().channel = channel;
    Append("start", appKey);
}

void Analytics::SetLogEnabled(bool on) {
    S().log = on;
}
bool Analytics::Started() {
    return S().started;
}
bool Analytics::LogEnabled() {
    return S().log;
}

void Analytics::StartLevel(const std::string& levelName) {
    Append("level_start", levelName);
}
void Analytics::EndLevel(const std::string& levelName) {
    Append("level_end", levelName);
}

void Analytics::Reset() {
    // Clears the log flag along with the key and channel; the event file stays as it is.
    S() = State{};
}

}  // namespace lh
