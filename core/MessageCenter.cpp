#include "core/MessageCenter.h"

#include "core/MessageRoutes.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/base/Trace.h"

namespace lh {

namespace {

// A listener list shared by the table and the dispatches running over it. A change while a dispatch
// holds the list makes a fresh copy for the table, so the running dispatch keeps its snapshot.
}  // namespace

struct bus::ListenerList {
    std::vector<DelMessageDelivery> items;
    bool inTable = true;  // still the table's current list
};

namespace {

using namespace bus;

// The running dispatches, innermost first, each on its publisher's stack. A dispatch only links and
// unlinks its frame (no counter that each dispatch would have to update and wait for); changes, which
// are rare, walk the frames to see whether a list is in use.
struct DispatchFrame {
    ListenerList* list;
    DispatchFrame* outer;
    std::string_view name;  // for the error line of a listener that throws (kept out of registers)
};
DispatchFrame* g_innermost = nullptr;

bool Held(const ListenerList* l) {
    for (const DispatchFrame* f = g_innermost; f; f = f->outer)
        if (f->list == l) return true;
    return false;
}

// Frees a list the table has let go once no dispatch runs over it.
void Release(ListenerList* l) {
    if (!l->inTable && !Held(l)) delete l;
}

struct Entry {
    std::string name;
    uint64_t hash;
    ListenerList* list;
};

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
    ListenerList& Writable(Entry& e) {
        if (Held(e.list)) {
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

public:
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::vector<int32_t> slots_;
};

#if defined(__clang__)
// clang cannot constant-initialise the string member with this standard library (only the libFuzzer
// build uses clang); a function-local static keeps first use safe there.
Table& TheTable() {
    static Table table;
    return table;
}
#else
// Constant-initialised, so the dispatch path has no first-use check.
constinit Table g_table;

Table& TheTable() {
    return g_table;
}
#endif

// The table changed: every remembered route is out of date.
void TableChanged() {
    ++generation;
}

// The bytes of two names of the same length n > 16 agree between their first and last 8.
[[gnu::always_inline]] inline bool SameMiddle(const char* a, const char* b, size_t n) {
    for (size_t i = 8; i + 8 < n; i += 8)
        if (Load8(a + i) != Load8(b + i)) return false;
    return true;
}

// Fills the slot with the name's route from the table; a name the slot cannot stand for (a longer
// name with no entry, or one too long for the length field) gets its route without being remembered.
[[gnu::noinline]] const CachedRoute& FindRoute(std::string_view name, CachedRoute& slot, uint64_t sizeGen) {
    Entry* e = TheTable().FindEntry(name);
    slot.route = {};
    if (e) {
        const auto& items = e->list->items;
        slot.route = {e->list, items.data(), items.data() + items.size()};
    }
    const bool keep = name.size() <= kMaxCachedName && (name.size() <= 16 || e);
    slot.text = keep ? name.data() : nullptr;
    slot.sizeGen = sizeGen;
    slot.key = KeyOf(name);
    slot.stored = e ? e->name.data() : nullptr;
    return slot;
}

[[gnu::always_inline]] inline const CachedRoute& RouteOf(std::string_view name) {
    const size_t n = name.size();
    const char* text = name.data();
    CachedRoute& slot = SlotOf(text);
    const uint64_t sizeGen = SizeGen(n);
    if (slot.text == text && slot.sizeGen == sizeGen) [[likely]] {
        const NameKey k = KeyOf(name);
        if (k.head == slot.key.head && k.tail == slot.key.tail &&
            (n <= 16 || SameMiddle(text, slot.stored, n))) [[likely]]
            return slot;
    }
    return FindRoute(name, slot, sizeGen);
}

// A message sent with no entity traces "entity":null and nothing else; one with an entity traces its
// key and value (each null when the entity has none).
[[gnu::noinline, gnu::cold]] void TraceDispatch(std::string_view name, const MessageEntity* entity) {
    if (!entity) {
        Trace::Emit("msg", {{"name", name}, {"entity", TraceValue()}});
        return;
    }
    Trace::Emit("msg", {{"name", name}, {"key", entity->KeyForTrace()}, {"value", entity->ValueForTrace()}});
}

}  // namespace

// A listener that throws is logged and the dispatch goes on with the next one.
void MessageCenter::ListenerFailed(std::string_view name, std::string_view what) noexcept {
    try {
        std::string text = "exception in a listener of the message ";
        text.append(name);
        text += ": ";
        text.append(what);
        Log::Error(text);
    } catch (...) {
        // The dispatch goes on.
    }
}

void MessageCenter::DispatchList(std::string_view name, const Route& f, const MessageEntity* entity) {
    // Changes made meanwhile go to a copy: this dispatch keeps the listeners it started with. The
    // frame is only written here (read back only by changes), and the values this dispatch needs at
    // its end stay in locals, so the fast path waits on no memory it has just written.
    ListenerList* const list = f.list;
    const DelMessageDelivery* d = f.begin;
    const DelMessageDelivery* const end = f.end;
    DispatchFrame* const outer = g_innermost;
    DispatchFrame frame;
    frame.list = list;
    frame.outer = outer;
    frame.name = name;
    g_innermost = &frame;
    // A listener that throws is logged and the loop resumes after it; the loop itself stays as
    // tight as without the guard.
    for (;;) {
        try {
            for (; d != end; ++d) d->Invoke(entity);
            break;
        } catch (const std::exception& e) {
            ListenerFailed(frame.name, e.what());
        } catch (...) {
            ListenerFailed(frame.name, "unknown exception");
        }
        ++d;
    }
    g_innermost = outer;
    if (!list->inTable) Release(list);
}

void MessageCenter::AddMsgListener(std::string_view name, const DelMessageDelivery& listener) {
    TableChanged();
    Table& t = TheTable();
    t.Writable(t.FindOrAdd(name)).items.push_back(listener);
}

void MessageCenter::RemoveMsgListener(std::string_view name, const DelMessageDelivery& listener) {
    Table& t = TheTable();
    Entry* e = t.FindEntry(name);
    if (!e) return;
    const auto& items = e->list->items;
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i] == listener) {
            TableChanged();
            auto& w = t.Writable(*e).items;
            w.erase(w.begin() + static_cast<long>(i));
            return;
        }
    }
}

void MessageCenter::ClearMsgListener() {
    TableChanged();
    TheTable().Clear();
}

void MessageCenter::Dispatch(std::string_view name, const MessageEntity* entity) {
    if (name.empty()) return;
    if (Trace::IsOpen()) TraceDispatch(name, entity);
    const Route& f = RouteOf(name).route;
    const DelMessageDelivery* const d = f.begin;
    if (d == f.end) return;
    if (d + 1 != f.end) {
        DispatchList(name, f, entity);
        return;
    }
    // A lone listener needs no snapshot: it is read before its call, and nothing of the list after it.
    try {
        d->Invoke(entity);
    } catch (const std::exception& e) {
        ListenerFailed(name, e.what());
    } catch (...) {
        ListenerFailed(name, "unknown exception");
    }
}

bool MessageCenter::HasEntry(std::string_view name) {
    return TheTable().FindEntry(name) != nullptr;
}

int MessageCenter::ListenerCount(std::string_view name) {
    Entry* e = TheTable().FindEntry(name);
    return e ? static_cast<int>(e->list->items.size()) : -1;
}

int MessageCenter::TotalListenerCount() {
    int n = 0;
    for (const Entry& e : TheTable().entries()) n += static_cast<int>(e.list->items.size());
    return n;
}

int MessageCenter::DeadListenerCount() {
    int n = 0;
    for (const Entry& e : TheTable().entries())
        for (const DelMessageDelivery& d : e.list->items) n += d.IsAlive() ? 0 : 1;
    return n;
}

}  // namespace lh
