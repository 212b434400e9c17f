#include "core/MessageCenter.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/Trace.h"

namespace lh {

namespace {

// A listener list shared by the table and the dispatches running over it. A change while a dispatch
// holds the list makes a fresh copy for the table, so the running dispatch keeps its snapshot.
struct ListenerList {
    std::vector<DelMessageDelivery> items;
    int holders = 0;      // dispatches iterating over it
    bool inTable = true;  // still the table's current list
};

void Release(ListenerList* l) {
    if (l->holders == 0 && !l->inTable) delete l;
}

struct Entry {
    std::string name;
    uint64_t hash;
    ListenerList* list;
};

inline uint64_t Load8(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    return w;
}

// A fast hash of a short name: 8-byte words, the tail read as one overlapping word (no partial copy).
[[gnu::always_inline]] inline uint64_t HashName(std::string_view s) {
    constexpr uint64_t kMul = 0x9E3779B97F4A7C15ull;
    const size_t n = s.size();
    uint64_t h = n * kMul;
    auto mix = [&](uint64_t w) {
        h = (h ^ w) * kMul;
        h ^= h >> 29;
    };
    if (n >= 8) {
        size_t i = 0;
        for (; i + 8 < n; i += 8) mix(Load8(s.data() + i));
        mix(Load8(s.data() + n - 8));
    } else {
        uint64_t w = 0;
        for (size_t i = 0; i < n; ++i)
            w |= static_cast<uint64_t>(static_cast<unsigned char>(s[i])) << (8 * i);
        mix(w);
    }
    return h;
}

// Equality of a stored name and a looked-up one of the same length, without a library call for short names.
[[gnu::always_inline]] inline bool SameName(const std::string& a, std::string_view b) {
    const size_t n = b.size();
    if (a.size() != n) return false;
    if (n >= 8 && n <= 16)
        return Load8(a.data()) == Load8(b.data()) && Load8(a.data() + n - 8) == Load8(b.data() + n - 8);
    return std::memcmp(a.data(), b.data(), n) == 0;
}

// Open addressing over a power-of-two slot array; entries are only ever removed all at once.
class Table {
public:
    ~Table() { Clear(); }

    ListenerList* Find(std::string_view name) const {
        if (entries_.empty()) return nullptr;
        const uint64_t h = HashName(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            int32_t s = slots_[i];
            if (s < 0) return nullptr;
            const Entry& e = entries_[static_cast<size_t>(s)];
            if (e.hash == h && SameName(e.name, name)) return e.list;
        }
    }

    Entry& FindOrAdd(std::string_view name) {
        const uint64_t h = HashName(name);
        if ((entries_.size() + 1) * 2 > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        size_t i = h & mask;
        for (;; i = (i + 1) & mask) {
            int32_t s = slots_[i];
            if (s < 0) break;
            Entry& e = entries_[static_cast<size_t>(s)];
            if (e.hash == h && SameName(e.name, name)) return e;
        }
        slots_[i] = static_cast<int32_t>(entries_.size());
        entries_.push_back({std::string(name), h, new ListenerList});
        return entries_.back();
    }

    Entry* FindEntry(std::string_view name) {
        if (entries_.empty()) return nullptr;
        const uint64_t h = HashName(name);
        const size_t mask = slots_.size() - 1;
        for (size_t i = h & mask;; i = (i + 1) & mask) {
            int32_t s = slots_[i];
            if (s < 0) return nullptr;
            Entry& e = entries_[static_cast<size_t>(s)];
            if (e.hash == h && SameName(e.name, name)) return &e;
        }
    }

    void Clear() {
        for (auto& e : entries_) {
            e.list->inTable = false;
            Release(e.list);
        }
        entries_.clear();
        slots_.assign(slots_.size(), -1);
    }

    // The entry's list, made private to the table first when a dispatch holds it.
    static ListenerList& Writable(Entry& e) {
        if (e.list->holders > 0) {
            auto* fresh = new ListenerList;
            fresh->items = e.list->items;
            e.list->inTable = false;
            e.list = fresh;
        }
        return *e.list;
    }

private:
    void Grow() {
        size_t n = slots_.empty() ? 64 : slots_.size() * 2;
        slots_.assign(n, -1);
        for (size_t k = 0; k < entries_.size(); ++k) {
            size_t i = entries_[k].hash & (n - 1);
            while (slots_[i] >= 0) i = (i + 1) & (n - 1);
            slots_[i] = static_cast<int32_t>(k);
        }
    }

    std::vector<Entry> entries_;
    std::vector<int32_t> slots_;
};

Table& TheTable() {
    static Table t;
    return t;
}

void TraceDispatch(std::string_view name, const MessageEntity* entity) {
    Trace::Emit("msg", {{"name", name},
                        {"key", entity ? entity->KeyForTrace() : TraceValue()},
                        {"value", entity ? entity->ValueForTrace() : TraceValue()}});
}

struct Hold {
    ListenerList* l;
    explicit Hold(ListenerList* list) : l(list) { ++l->holders; }
    ~Hold() {
        --l->holders;
        Release(l);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
};

}  // namespace

void MessageCenter::AddMsgListener(std::string_view name, const DelMessageDelivery& listener) {
    Table::Writable(TheTable().FindOrAdd(name)).items.push_back(listener);
}

void MessageCenter::RemoveMsgListener(std::string_view name, const DelMessageDelivery& listener) {
    Entry* e = TheTable().FindEntry(name);
    if (!e) return;
    const auto& items = e->list->items;
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i] == listener) {
            auto& w = Table::Writable(*e).items;
            w.erase(w.begin() + static_cast<long>(i));
            return;
        }
    }
}

void MessageCenter::ClearMsgListener() {
    TheTable().Clear();
}

void MessageCenter::DispatchMessage(std::string_view name, const MessageEntity* entity) {
    if (name.empty()) return;
    if (Trace::IsOpen()) TraceDispatch(name, entity);
    ListenerList* l = TheTable().Find(name);
    if (!l || l->items.empty()) return;
    Hold hold(l);
    const DelMessageDelivery* d = l->items.data();
    const size_t n = l->items.size();
    for (size_t i = 0; i < n; ++i) d[i].Invoke(entity);
}

bool MessageCenter::HasEntry(std::string_view name) {
    return TheTable().Find(name) != nullptr;
}

int MessageCenter::ListenerCount(std::string_view name) {
    ListenerList* l = TheTable().Find(name);
    return l ? static_cast<int>(l->items.size()) : -1;
}

}  // namespace lh
