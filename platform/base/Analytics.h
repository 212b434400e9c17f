#pragma once
// A local analytics service: events (start with an app key and channel, level start, level end) are
// appended as JSON lines to a file in the data folder, with the time; no device or personal data.
#include <string>

namespace lh {

class Analytics {
public:
    static void Start(const std::string& appKey, const std::string& channel);
    static void SetLogEnabled(bool on);
    static void StartLevel(const std::string& levelName);
    static void EndLevel(const std::string& levelName);
    static bool Started();
    static bool LogEnabled();
    // The event file (in the data folder).
    static std::string EventFile();
    static void Reset();
};

}  // namespace lh
