/*
 * Turns the window's state into JSON text and back, and moves that text to and from a file. Load
 * passes the file's text to FromText, and Save writes what ToText gives. FromText fills a state of
 * its own and hands it out only once the place, the size and the user sizes have passed their
 * checks, so a caller gets a complete state or nothing.
 */
#include "platform/render/WindowState.h"

#include "platform/base/Files.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"

namespace lh {

namespace {
// The same bounds as in WindowFrontend's CurrentState and NoteResize. Narrowing them here alone
// would make Load refuse files that Save has just written.
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 100000;

// The value is compared as a long long before it is narrowed, so 3000000000 is refused instead of
// wrapping into an int. A number written with a fraction is refused too, and out then keeps its
// value.
bool WholeIn(const OrderedJson& o, const char* key, int lo, int hi, int& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// One size of "userSize": absent is fine, present it must be [w, h] with sides in range.
bool SizeIn(const OrderedJson& sizes, const char* key, std::optional<WindowSize>& out) {
    auto it = sizes.find(key);
    if (it == sizes.end()) return true;
    const OrderedJson& a = *it;
    if (!a.is_array() || a.size() != 2 || !a[0].is_number_integer() || !a[1].is_number_integer())
        return false;
    const auto w = a[0].get<long long>(), h = a[1].get<long long>();
    if (w < kMinSide || w > kMaxSide || h < kMinSide || h > kMaxSide) return false;
    out = WindowSize{static_cast<int>(w), static_cast<int>(h)};
    return true;
}
}  // namespace

std::string WindowState::ToText() const {
    OrderedJson o;
    o["x"] = x;
    o["y"] = y;
    o["w"] = w;
    o["h"] = h;
    o["fullscreen"] = fullscreen;
    o["maximised"] = maximised;
    // Written even when empty, as {}: FromText takes a missing userSize for an older file and
    // would turn the fitted size into one the user chose.
    OrderedJson sizes = OrderedJson::object();
    if (landscape) sizes["landscape"] = {landscape->w, landscape->h};
    if (portrait) sizes["portrait"] = {portrait->w, portrait->h};
    o["userSize"] = std::move(sizes);
    return Json::Dump(o) + "\n";
}

std::optional<WindowState> WindowState::FromText(const std::string& text, std::string* why) {
    std::string err;
    auto o = Json::Parse(text, &err);
    if (!o) {
        if (why) *why = err;
        return std::nullopt;
    }
    if (!o->is_object()) {
        if (why) *why = "not a JSON object";
        return std::nullopt;
    }
    WindowState s;
    if (!WholeIn(*o, "x", -kMaxOffset, kMaxOffset, s.x) || !WholeIn(*o, "y", -kMaxOffset, kMaxOffset, s.y) ||
        !WholeIn(*o, "w", kMinSide, kMaxSide, s.w) || !WholeIn(*o, "h", kMinSide, kMaxSide, s.h)) {
        if (why) *why = "x, y, w and h must be whole numbers, the sides from 64 to 16384";
        return std::nullopt;
    }
    s.fullscreen = Json::Get(*o, "fullscreen", false);
    s.maximised = Json::Get(*o, "maximised", false);
    auto sizes = o->find("userSize");
    // For example, 720 x 1280 becomes the portrait size. A square counts as portrait, as it does
    // in WindowFrontend::UserSize.
    if (sizes == o->end()) {
        // Written before the sizes per orientation were kept: the window opened at w x h whenever the
        // screen had that shape, as it does now for a size the user chose.
        (s.w > s.h ? s.landscape : s.portrait) = WindowSize{s.w, s.h};
    } else if (!sizes->is_object() || !SizeIn(*sizes, "landscape", s.landscape) ||
               !SizeIn(*sizes, "portrait", s.portrait)) {
        if (why) *why = "userSize must hold landscape and portrait as [w, h], the sides from 64 to 16384";
        return std::nullopt;
    }
    return s;
}

std::optional<WindowState> WindowState::Load(const std::string& file) {
    if (!Files::Exists(file)) return std::nullopt;
    auto text = Files::ReadText(file);
    // Stands as the reason when no text could be read; FromText replaces it when the text itself
    // is bad.
    std::string why = "cannot be read";
    std::optional<WindowState> s;
    if (text) s = FromText(*text, &why);
    if (!s)
        Log::Warning("the window state " + file + " is damaged (" + why +
                     "); the window opens at its default size");
    return s;
}

bool WindowState::Save(const std::string& file) const {
    std::string err;
    if (Files::WriteAtomic(file, ToText(), false, &err)) return true;
    Log::Warning("cannot keep the window's size and place: " + err);
    return false;
}

}  // namespace lh
