#pragma once
// The process-wide message bus: message name -> ordered list of listeners. Delivery is synchronous, in
// the order of subscription, over the list that stood when the dispatch began. The table lives across
// scene loads and engines; ClearMsgListener() empties it.
#include <exception>
#include <string_view>

#include "core/DelMessageDelivery.h"
#include "core/MessageEntity.h"
#include "core/MessageRoutes.h"
#include "platform/base/Trace.h"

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
        // A short name sent before whose list holds one listener is called here straight (untraced
        // runs). One listener needs no snapshot: it is read before its call, nothing of the list after.
        const bus::CachedRoute& slot = bus::SlotOf(name.data());
        if (name.size() <= 16 && !Trace::IsOpen() && bus::ShortHit(slot, name) &&
            slot.route.begin + 1 == slot.route.end) {
            try {
                slot.route.begin->Invoke(entity);
            } catch (const std::exception& e) {
                ListenerFailed(name, e.what());
            } catch (...) {
                ListenerFailed(name, "unknown exception");
            }
            return;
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
    static void Dispatch(std::string_view name, const MessageEntity* entity);
    // Two or more listeners, over the list as it stood when the dispatch began.
    [[gnu::noinline]] static void DispatchList(std::string_view name, const bus::Route& route,
                                               const MessageEntity* entity);
    static void ListenerFailed(std::string_view name, std::string_view what) noexcept;
};

}  // namespace lh
