#include "platform/render/WindowState.h"

#include "platform/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"

namespace lh {

namespace {
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr int kMaxOffset = 100000;

bool WholeIn(const OrderedJson& o, const char* key, int lo, int hi, int& out) {
    auto it = o.find(key);
    if (it == o.end() || !it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < lo || v > hi) return false;
    out = static_cast<int>(v);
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
    return s;
}

std::optional<WindowState> WindowState::Load(const std::string& file) {
    if (!Files::Exists(file)) return std::nullopt;
    auto text = Files::ReadText(file);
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
