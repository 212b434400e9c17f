#pragma once
// The bus's memory of what a dispatch of a name reaches, kept by where the publisher keeps the name's
// text (a literal at its call site, or a string's buffer): a hit costs a few compares, with no hashing
// and no walk of the table. A route counts only while the table is unchanged since it was made (every
// change bumps the generation) and while the text at that address is still the name it was made for,
// so a buffer that now holds another name never reaches the old one's listeners. Internal to the bus.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lh {

class DelMessageDelivery;

namespace bus {

struct ListenerList;  // the bus's own

inline uint64_t Load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

inline uint32_t Load4(const char* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}

// A name of up to 16 bytes as two words that, with its length, tell it apart from any other name:
// its first and last 8 bytes (overlapping), or for a shorter one its first and last 4, or its bytes.
// A longer name keeps its first and last 8 bytes here and is compared in full elsewhere.
struct NameKey {
    uint64_t head = 0, tail = 0;
};

[[gnu::always_inline]] inline NameKey KeyOf(std::string_view s) {
    const size_t n = s.size();
    const char* p = s.data();
    if (n >= 8) return {Load8(p), Load8(p + n - 8)};
    if (n >= 4) return {Load4(p), Load4(p + n - 4)};
    if (n == 0) return {};
    const auto b = [p](size_t i) { return static_cast<uint64_t>(static_cast<unsigned char>(p[i])); };
    return {b(0) | b(n / 2) << 8 | b(n - 1) << 16, 0};
}

struct Route {
    ListenerList* list = nullptr;  // null: the table has no entry for the name
    const DelMessageDelivery* begin = nullptr;
    const DelMessageDelivery* end = nullptr;
};

struct CachedRoute {
    const char* text = nullptr;    // the publisher's copy of the name
    uint64_t sizeGen = 0;          // the name's length (low 16 bits) and the table generation
    NameKey key;                   // the name's key (all of a name of up to 16 bytes)
    const char* stored = nullptr;  // the table's copy of a longer name, for the bytes in between
    Route route;
};

constexpr unsigned kRouteBits = 8;
constexpr size_t kMaxCachedName = 0xFFFF;
inline constinit uint64_t generation = 1;
inline constinit CachedRoute routes[1u << kRouteBits]{};

[[gnu::always_inline]] inline CachedRoute& SlotOf(const char* text) {
    return routes[(reinterpret_cast<uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >> (64 - kRouteBits)];
}

[[gnu::always_inline]] inline uint64_t SizeGen(size_t n) {
    return n | (generation << 16);
}

// Whether the slot holds the route of this name of up to 16 bytes.
[[gnu::always_inline]] inline bool ShortHit(const CachedRoute& slot, std::string_view name) {
    if (slot.text != name.data() || slot.sizeGen != SizeGen(name.size())) return false;
    const NameKey k = KeyOf(name);
    return k.head == slot.key.head && k.tail == slot.key.tail;
}

}  // namespace bus
}  // namespace lh
