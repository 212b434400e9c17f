// Fuzz target: the date-time reader never crashes or reads outside its text, and surrounding spaces
// change nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "shell/ads/DateTimeText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using lh::DateTimeText;
    // An exactly sized copy, so a read past the end is caught.
    std::unique_ptr<char[]> buf(new char[size]);
    if (size) std::memcpy(buf.get(), data, size);
    std::string_view text(buf.get(), size);
    auto got = DateTimeText::Parse(text);
    std::string padded = " \t" + std::string(text) + "\n ";
    if (DateTimeText::Parse(padded) != got) std::abort();
    return 0;
}
