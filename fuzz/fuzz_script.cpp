// Fuzz target: the input-script parser never crashes and reports a line for every failure.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/automation/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<lh::ScriptEvent> events;
    auto res = lh::ParseScript(text, events);
    if (!res.ok && res.errorLine <= 0) std::abort();
    return 0;
}
