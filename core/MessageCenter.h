#pragma once
// The process-wide message bus: message name -> ordered list of listeners. Delivery is synchronous, in
// the order of subscription, over the list that stood when the dispatch began. The table lives across
// scene loads and engines; ClearMsgListener() empties it.
#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>

#include "core/DelMessageDelivery.h"
#include "core/MessageEntity.h"
#include "platform/Trace.h"

namespace lh {

class MessageCenter {
public:
    // Appends the listener to the name's list (creating the entry); the same listener twice is called twice.
    static void AddMsgListener(std::string_view name, const DelMessageDelivery& listener);
    // Removes the last occurrence of an equal listener; the entry stays even when its list empties.
    static void RemoveMsgListener(std::string_view name, const DelMessageDelivery& listener);
    static void ClearMsgListener();
    // Calls every listener of the name with the entity (null for "no entity"); an empty name does nothing.
    // A listener that throws is logged with the message's name, and the others are still called; the
    // exception does not reach the publisher.
    static void DispatchMessage(std::string_view name, const MessageEntity* entity = nullptr) {
        // The name dispatched last, with one listener and no trace, is called here straight. One
        // listener needs no snapshot: it is read before its call and nothing of the list after it.
        if (shortcut_.only && !Trace::IsOpen() && name.size() == shortcut_.size) {
            const ShortKey k = KeyOf(name);
            if (k.head == shortcut_.head && k.tail == shortcut_.tail) {
                try {
                    shortcut_.only->Invoke(entity);
                } catch (const std::exception& e) {
                    ListenerFailed(name, e.what());
                } catch (...) {
                    ListenerFailed(name, "unknown exception");
                }
                return;
            }
        }
        Dispatch(name, entity);
    }
    static void DispatchMessage(std::string_view name, const MessageEntity& entity) {
        DispatchMessage(name, &entity);
    }

    // Inspection (tests, diagnostics): whether the table holds the name, and its list's length (-1: no
    // entry).
    static bool HasEntry(std::string_view name);
    static int ListenerCount(std::string_view name);
    // Listeners in the whole table, and those of them whose object has been destroyed (they are
    // skipped, but they stay until removed).
    static int TotalListenerCount();
    static int DeadListenerCount();

private:
    // A name of up to 16 bytes as its length and two words (the first and the last 8 bytes, or the
    // bytes of a shorter name), which tell it apart from any other such name.
    struct ShortKey {
        uint64_t head, tail;
    };
    [[gnu::always_inline]] static ShortKey KeyOf(std::string_view s) {
        const size_t n = s.size();
        ShortKey k{};
        if (n >= 8) {
            std::memcpy(&k.head, s.data(), 8);
            std::memcpy(&k.tail, s.data() + n - 8, 8);
        } else {
            for (size_t i = 0; i < n; ++i)
                k.head |= static_cast<uint64_t>(static_cast<unsigned char>(s[i])) << (8 * i);
        }
        return k;
    }
    // The last dispatched name when its list held one listener; forgotten on any change of the table.
    struct Shortcut {
        size_t size;  // at most 16
        uint64_t head, tail;
        const DelMessageDelivery* only;
    };
    static inline constinit Shortcut shortcut_{};

    static void Dispatch(std::string_view name, const MessageEntity* entity);
    static void ListenerFailed(std::string_view name, std::string_view what) noexcept;
};

}  // namespace lh
