#pragma once
// The payload of one bus message: a key (empty means none) and, only when it was built with at least
// one value, a value array.
//   MessageEntity("Ready")              key only, no Value
//   MessageEntity({}, true)             no key, Value [true]
//   MessageEntity({}, 3, 12)            Value [3, 12]
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/MessageValue.h"
#include "platform/base/Trace.h"

namespace lh {

class MessageEntity {
public:
    std::string Key;
    std::optional<std::vector<MessageValue>> Value;

    MessageEntity() = default;
    template <typename... Vs>
    explicit MessageEntity(std::string key, Vs&&... values) : Key(std::move(key)) {
        if constexpr (sizeof...(Vs) > 0)
            Value = std::vector<MessageValue>{MessageValue(std::forward<Vs>(values))...};
    }
    // An empty list gives no Value at all.
    MessageEntity(std::string key, std::vector<MessageValue> values);

    bool HasValue() const { return Value.has_value(); }
    // Number of values (0 without a Value).
    size_t Count() const { return Value ? Value->size() : 0; }
    // The value at i; listeners check Count() first.
    const MessageValue& operator[](size_t i) const { return (*Value)[i]; }

    // The trace's view: key (null when empty) and value (null when absent).
    TraceValue KeyForTrace() const;
    TraceValue ValueForTrace() const;
};

}  // namespace lh
