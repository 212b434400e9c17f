// Fuzz target: the localisation text-table parser never crashes, never reads outside its text, and
// every entry is one key=value piece of a single line.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/LanguageLocalization.h"
#include "platform/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lh::Log::SetStderrEnabled(false), true);
    (void)quiet;
    // An exactly sized copy, so a read past the end is caught.
    std::unique_ptr<char[]> buf(new char[size]);
    if (size) std::memcpy(buf.get(), data, size);
    std::string_view text(buf.get(), size);
    std::map<std::string, std::string> table;
    lh::LanguageLocalization::ParseTable(text, "fuzz", table);
    for (const auto& [key, value] : table) {
        if (key.find_first_of("=\n") != std::string::npos) std::abort();
        if (value.find_first_of("=\n") != std::string::npos) std::abort();
        if (text.find(key + "=" + value) == std::string_view::npos) std::abort();
    }
    return 0;
}
