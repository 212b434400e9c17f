#pragma once
// dynamic_cast from a component, resolved once per dynamic type: a built component keeps its type, so
// the result is the same offset from it (or nothing) every time. For hot walks over many components
// (drawing, layout); the components must be fully built (not inside their constructor or destructor).
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/GameObject.h"

namespace lh {

template <typename To>
To* ComponentCast(Component* c) {
    struct Known {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool is;
    };
    thread_local std::vector<Known> known;
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    for (const Known& k : known)
        if (k.type == type)
            return k.is ? reinterpret_cast<To*>(reinterpret_cast<char*>(c) + k.offset) : nullptr;
    To* to = dynamic_cast<To*>(c);
    known.push_back({type, to ? reinterpret_cast<char*>(to) - reinterpret_cast<char*>(c) : 0, to != nullptr});
    return to;
}

// Whether the object holds a component of the type (alive or not): a cheap test before GetComponent.
template <typename T>
bool HoldsComponentOf(const GameObject* go) {
    for (const auto& comp : go->components())
        if (ComponentCast<T>(comp.get())) return true;
    return false;
}

}  // namespace lh
