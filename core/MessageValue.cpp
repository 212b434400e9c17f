/*
 * Reads the variant as a requested type by testing its alternatives in turn, converting or falling
 * back to a default.
 */
#include "core/MessageValue.h"

namespace lh {

int MessageValue::AsInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    // The cast drops the fraction: 2.9 gives 2, -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

float MessageValue::AsFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
    return 0;
}

bool MessageValue::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (auto* f = std::get_if<float>(&v_)) return *f != 0;
    return false;
}

const std::string& MessageValue::AsString() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return empty;
}

}  // namespace lh
