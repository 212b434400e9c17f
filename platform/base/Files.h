#pragma once
// Whole-file reads and atomic whole-file writes for files that hold progress: a write goes to a temporary
// file in the same folder, is flushed to disk and then renamed over the old file, so a crash or a failed
// write leaves either the old content or the new one, never half a file.
#include <optional>
#include <string>
#include <string_view>

namespace lh {

class Files {
public:
    // Writes `data` (optionally behind a UTF-8 byte-order mark). False with a message on failure; the old
    // file is then untouched and no temporary file is left behind. A write that is done logs "saved NAME"
    // (the file's name without its folder).
    static bool WriteAtomic(const std::string& file, std::string_view data, bool withBom = false,
                            std::string* error = nullptr);
    // Removes the temporary files that atomic writes cut off by a crash left in `folder` (those whose
    // name starts with `prefix`, all when it is empty); a write still going on in another program
    // keeps its file. Returns how many were removed.
    static int RemoveStale(const std::string& folder, const std::string& prefix = "");
    // The whole file with a leading UTF-8 byte-order mark removed; nullopt when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& file);
    // Removes a leading UTF-8 byte-order mark in place.
    static void StripBom(std::string& text);
    static bool Exists(const std::string& file);
};

}  // namespace lh
