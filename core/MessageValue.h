#pragma once
// One boxed value of a bus message: an int, a float, a bool or a string.
#include <string>
#include <variant>

namespace lh {

class MessageValue {
public:
    using Storage = std::variant<int, float, bool, std::string>;

    MessageValue(int v) : v_(v) {}                         // NOLINT: boxing is implicit
    MessageValue(float v) : v_(v) {}                       // NOLINT
    MessageValue(double v) : v_(static_cast<float>(v)) {}  // NOLINT: literals such as 2.5 box as floats
    MessageValue(bool v) : v_(v) {}                        // NOLINT
    MessageValue(const char* v) : v_(std::string(v ? v : "")) {}  // NOLINT
    MessageValue(std::string v) : v_(std::move(v)) {}             // NOLINT

    bool IsInt() const { return std::holds_alternative<int>(v_); }
    bool IsFloat() const { return std::holds_alternative<float>(v_); }
    bool IsBool() const { return std::holds_alternative<bool>(v_); }
    bool IsString() const { return std::holds_alternative<std::string>(v_); }

    // Numbers convert between int and float (towards zero); a bool reads as 0 or 1; a string as 0.
    int AsInt() const;
    float AsFloat() const;
    // A bool as itself, a number as "not zero"; a string as false.
    bool AsBool() const;
    // The string, or "" for any other kind.
    const std::string& AsString() const;

    const Storage& storage() const { return v_; }
    bool operator==(const MessageValue& o) const { return v_ == o.v_; }

private:
    Storage v_;
};

}  // namespace lh
