#pragma once
// The program's log: debug, warning and error lines sent to every registered sink.
#include <functional>
#include <string>
#include <string_view>

namespace lh {

enum class LogLevel { Debug, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Debug lines reach standard error only in debug builds or when verbose is set.
    static void SetVerbose(bool verbose);
    static bool Verbose();
    static void SetStderrEnabled(bool enabled);
    static constexpr bool kDebugBuild =
#ifdef LH_DEBUG_BUILD
        true;
#else
        false;
#endif
};

}  // namespace lh
