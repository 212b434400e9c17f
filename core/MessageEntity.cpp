/*
 * Stores a non-empty value list and converts key and values for the trace.
 */
#include "core/MessageEntity.h"

namespace lh {

MessageEntity::MessageEntity(std::string key, std::vector<MessageValue> values) : Key(std::move(key)) {
    if (!values.empty()) Value = std::move(values);
}

TraceValue MessageEntity::KeyForTrace() const {
    if (Key.empty()) return nullptr;
    return Key;
}

TraceValue MessageEntity::ValueForTrace() const {
    if (!Value) return nullptr;
    TraceArray out;
    out.reserve(Value->size());
    // visit passes each value with its held type, so emplace_back builds the element from that
    // type.
    for (const auto& v : *Value) std::visit([&](const auto& x) { out.emplace_back(x); }, v.storage());
    return out;
}

}  // namespace lh
