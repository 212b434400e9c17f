#pragma once
// A bus listener: an object and one of its methods taking the message (which may be null), or a
// plain function. Two listeners built separately from the same object and method are equal.
// A listener on a scene object or component holds its life token and is skipped once it is destroyed.
//   MessageCenter::AddMsgListener("PlayerAnim", Listen(this, &PlayerCtrl::OnPlayerAnim));
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/scene/GameObject.h"

namespace lh {

class MessageEntity;

class DelMessageDelivery {
public:
    using Function = void (*)(const MessageEntity*);

    template <typename C, typename M>
    DelMessageDelivery(C* object, void (M::*method)(const MessageEntity*)) {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the object's class");
        Bind<M, void (M::*)(const MessageEntity*)>(static_cast<M*>(object), method);
    }
    template <typename C, typename M>
    DelMessageDelivery(const C* object, void (M::*method)(const MessageEntity*) const) {
        static_assert(std::is_base_of_v<M, C>, "the method must belong to the object's class");
        Bind<const M, void (M::*)(const MessageEntity*) const>(static_cast<const M*>(object), method);
    }
    DelMessageDelivery(Function fn);  // NOLINT: a plain function is a listener as it is

    // Calls the listener unless its object has been destroyed. Nothing of this listener is read once
    // the call has begun, so the bus may let go of it meanwhile (a listener that removes itself).
    void Invoke(const MessageEntity* entity) const {
        if (life_ && !life_->alive) return;
        if (direct_)
            direct_(directThis_, entity);
        else
            thunk_(target_, method_, entity);
    }
    void operator()(const MessageEntity* entity) const { Invoke(entity); }
    // False once the listener's object has been destroyed.
    bool IsAlive() const { return !life_ || life_->alive; }
    const void* target() const { return target_; }

    bool operator==(const DelMessageDelivery& o) const {
        return target_ == o.target_ && *type_ == *o.type_ && equal_(method_, o.method_);
    }

private:
    static constexpr size_t kMethodBytes = 2 * sizeof(void*);
    using Thunk = void (*)(const void* target, const unsigned char* method, const MessageEntity* entity);
    using Equal = bool (*)(const unsigned char* a, const unsigned char* b);
    using Direct = void (*)(void* self, const MessageEntity* entity);

    // A method that is not virtual, called straight: its code address and the adjusted object, read
    // from the method pointer as the Itanium C++ ABI lays it out (a code address or a vtable offset,
    // then the object adjustment; the virtual flag is the address's low bit, or on ARM the
    // adjustment's). Such a method takes the object as its first argument, as the called type does.
    // Virtual methods, and other ABIs, go through the thunk.
    template <typename P>
    void BindDirect(const void* object, const P& method) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__aarch64__))
        if constexpr (sizeof(P) == 2 * sizeof(std::intptr_t)) {
            std::intptr_t words[2];
            std::memcpy(words, &method, sizeof words);
#if defined(__aarch64__)
            const bool isVirtual = (words[1] & 1) != 0;
            const std::intptr_t adjust = words[1] >> 1;
#else
            const bool isVirtual = (words[0] & 1) != 0;
            const std::intptr_t adjust = words[1];
#endif
            if (!isVirtual && words[0] != 0 && object) {
                direct_ = reinterpret_cast<Direct>(words[0]);
                directThis_ = const_cast<char*>(static_cast<const char*>(object)) + adjust;
            }
        }
#else
        (void)object;
        (void)method;
#endif
    }

    template <typename Obj, typename P>
    void Bind(Obj* object, P method) {
        static_assert(sizeof(P) <= kMethodBytes, "member function pointer too large");
        target_ = object;
        if constexpr (std::is_base_of_v<Object, std::remove_const_t<Obj>>) {
            if (object) life_ = object->Life();
        }
        std::memcpy(method_, &method, sizeof(P));
        type_ = &typeid(P);
        thunk_ = [](const void* t, const unsigned char* m, const MessageEntity* e) {
            P p;
            std::memcpy(&p, m, sizeof(P));
            (const_cast<Obj*>(static_cast<const std::remove_const_t<Obj>*>(t))->*p)(e);
        };
        equal_ = [](const unsigned char* a, const unsigned char* b) {
            P x, y;
            std::memcpy(&x, a, sizeof(P));
            std::memcpy(&y, b, sizeof(P));
            return x == y;
        };
        BindDirect(static_cast<const void*>(object), method);
    }

    const void* target_ = nullptr;
    Direct direct_ = nullptr;
    void* directThis_ = nullptr;
    std::shared_ptr<LifeToken> life_;
    alignas(void*) unsigned char method_[kMethodBytes] = {};
    const std::type_info* type_ = nullptr;
    Thunk thunk_ = nullptr;
    Equal equal_ = nullptr;
};

// Listen(this, &PlayerCtrl::OnPlayerAnim): the listener of an object's method.
template <typename C, typename M>
DelMessageDelivery Listen(C* object, void (M::*method)(const MessageEntity*)) {
    return DelMessageDelivery(object, method);
}
template <typename C, typename M>
DelMessageDelivery Listen(const C* object, void (M::*method)(const MessageEntity*) const) {
    return DelMessageDelivery(object, method);
}

}  // namespace lh
