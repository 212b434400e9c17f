#pragma once
// The trace: one JSON object a line describing what happened (scenes, messages, sounds, host calls...).
// Every layer reports through Trace::Emit; the writer adds the game-clock time and the frame number.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace lh {

struct TraceValue;
using TraceArray = std::vector<TraceValue>;

struct TraceValue {
    std::variant<std::nullptr_t, bool, int64_t, double, float, std::string, TraceArray> v;
    TraceValue() : v(nullptr) {}
    TraceValue(std::nullptr_t) : v(nullptr) {}
    TraceValue(bool b) : v(b) {}
    TraceValue(int i) : v(int64_t{i}) {}
    TraceValue(int64_t i) : v(i) {}
    TraceValue(double d) : v(d) {}
    TraceValue(float f) : v(f) {}
    TraceValue(const char* s) : v(std::string(s)) {}
    TraceValue(std::string s) : v(std::move(s)) {}
    TraceValue(std::string_view s) : v(std::string(s)) {}
    TraceValue(TraceArray a) : v(std::move(a)) {}
};

using TraceFields = std::vector<std::pair<std::string, TraceValue>>;

class Trace {
public:
    // Opens the trace file ("-" is standard output). Returns false with a message when it cannot be written.
    static bool Open(const std::string& path, std::string* error = nullptr);
    static void Close();
    // Pushes what was written to the file; false when any line could not be written (a full disk, a
    // closed pipe) since the file was opened, so a run does not report a lost trace as a success.
    static bool Flush();
    // Whether anything takes lines (a file or a listener): callers skip building fields otherwise.
    static bool IsOpen() { return active_; }

    // Writes {"t":..,"f":..,"ev":ev, fields...}.
    static void Emit(std::string_view ev, const TraceFields& fields);

    // Test capture: every emitted line, as text, goes to listeners even without a file.
    using Listener = std::function<void(const std::string& line)>;
    static int AddListener(Listener l);
    static void RemoveListener(int id);

    // The clock that stamps lines (set by the engine each frame).
    static void SetClock(double unscaledTime, int64_t frame);

    // Renders one value as JSON text (used by the writer and by tests).
    static std::string ToJson(const TraceValue& v);

private:
    static void UpdateActive();
    static inline bool active_ = false;
};

}  // namespace lh
