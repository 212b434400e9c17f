/*
 * Builds the listener for a plain function, kept as raw bytes that the thunk and the comparison
 * copy back out.
 */
#include "core/DelMessageDelivery.h"

namespace lh {

// No life token or direct call is set, so it stays alive and goes through the thunk.
DelMessageDelivery::DelMessageDelivery(Function fn) {
    target_ = nullptr;
    std::memcpy(method_, &fn, sizeof(Function));
    type_ = &typeid(Function);
    thunk_ = [](const void*, const unsigned char* m, const MessageEntity* e) {
        Function f;
        std::memcpy(&f, m, sizeof(Function));
        if (f) f(e);
    };
    equal_ = [](const unsigned char* a, const unsigned char* b) {
        Function x, y;
        std::memcpy(&x, a, sizeof(Function));
        std::memcpy(&y, b, sizeof(Function));
        return x == y;
    };
}

}  // namespace lh
