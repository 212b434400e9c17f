#pragma once
// Optional app settings from the data folder's config.json, loaded at boot. Other layers read overridable
// settings here. A key names a top-level field, or a nested one as "a.b.c". A value of another type than
// asked for gives the default. A missing file means no overrides; a malformed one, or one over kMaxBytes,
// is ignored with a warning.
#include <cstddef>
#include <string>

namespace lh {

class AppConfig {
public:
    // Larger settings files are refused unread (the defaults apply).
    static constexpr size_t kMaxBytes = 1024 * 1024;

    // Loads the file (replacing what was loaded before); false when it was missing or malformed.
    static bool Load(const std::string& file);
    // Loads from text (tests, embedded defaults); false with a warning when it is not a JSON object.
    static bool LoadText(const std::string& text, const std::string& origin = "config.json");
    static void Clear();

    static bool Has(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static double GetNumber(const std::string& key, double defaultValue = 0);
};

}  // namespace lh
