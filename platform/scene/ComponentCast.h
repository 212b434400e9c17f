#pragma once
// dynamic_cast from a component, resolved once per dynamic type: a built component keeps its type, so
// the result is the same offset from it (or nothing) every time. For hot walks over many components
// (drawing, layout); the components must be fully built (not inside their constructor or destructor).
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/scene/GameObject.h"

namespace lh {

template <typename To>
To* ComponentCast(Component* c) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    // The answers by dynamic type: a small table indexed by the type's address answers almost every
    // cast with one load; a type that meets another in its slot is kept in the list behind it.
    constexpr unsigned kSlotBits = 6;
    thread_local Known slots[1u << kSlotBits];  // trivial: no first-use check on the way in
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    Known& slot = slots[(reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    const Known* k = slot.type == type ? &slot : nullptr;
    if (!k) [[unlikely]] {
        thread_local std::vector<Known> known;
        for (const Known& o : known)
            if (o.type == type) k = &o;
        if (!k) {
            To* to = dynamic_cast<To*>(c);
            known.push_back(
                {type, to ? reinterpret_cast<char*>(to) - reinterpret_cast<char*>(c) : 0, to != nullptr});
            k = &known.back();
        }
        slot = *k;
        k = &slot;
    }
    return k->is ? reinterpret_cast<To*>(reinterpret_cast<char*>(c) + k->offset) : nullptr;
}

// Whether the object holds a component of the type (alive or not): a cheap test before GetComponent.
template <typename T>
bool HoldsComponentOf(const GameObject* go) {
    for (const auto& comp : go->components())
        if (ComponentCast<T>(comp.get())) return true;
    return false;
}

// GetComponent<T>() through the cast table: the first live component of the type (components are
// never pending removal while alive, so this is the answer GetComponent gives).
template <typename T>
T* FindComponent(const GameObject* go) {
    for (const auto& comp : go->components())
        if (T* t = ComponentCast<T>(comp.get()); t && comp->IsAlive()) return t;
    return nullptr;
}

}  // namespace lh
