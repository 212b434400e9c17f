/*
 * Builds particle settings from JSON text, a resource or a built-in preset. Loading fetches the
 * text and hands it to the parser, which starts from the default settings and overwrites what the
 * file names, so an omitted optional field keeps its default. Reading stops at the first problem;
 * the reader object holds its message, and the half-filled settings are dropped. Keys that are not
 * recognised are passed over.
 */
#include "platform/anim/ParticleSettings.h"

#include <algorithm>
#include <cctype>

#include "platform/anim/AnimJson.h"

namespace lh {

namespace {
using nlohmann::json;

bool ReadRange(const json& root, const char* key, Vec2& out, bool needed, AnimJson& r) {
    // A missing key fails when it is needed; otherwise `out` keeps the value it came with.
    if (!root.contains(key)) return !needed || r.Fail(key, std::string("\"") + key + "\" is [min, max]");
    if (!AnimJson::IsVec(root[key])) return r.Fail(key, std::string("\"") + key + "\" is [min, max]");
    out = AnimJson::ToVec2(root[key]);
    return true;
}

bool ReadNumber(const json& root, const char* key, float& out, AnimJson& r) {
    // A missing number is not an error and leaves `out` untouched.
    if (!root.contains(key)) return true;
    if (!AnimJson::IsNumber(root[key])) return r.Fail(key, std::string("\"") + key + "\" is a number");
    out = root[key].get<float>();
    return true;
}

bool Read(const json& root, ParticleSettings& s, AnimJson& r) {
    if (!root.is_object()) return r.Fail("", "a particle effect is a JSON object");
    if (root.contains("sprite")) {
        if (!root["sprite"].is_string()) return r.Fail("sprite", "\"sprite\" is a picture path");
        s.sprite = root["sprite"].get<std::string>();
    }
    if (root.contains("shape")) {
        // A value of the wrong type ends in the same error as an unknown word.
        std::string shape = root["shape"].is_string() ? root["shape"].get<std::string>() : "";
        if (shape != "rect" && shape != "circle") return r.Fail("shape", "\"shape\" is rect or circle");
        s.shape = shape == "rect" ? ParticleSettings::Shape::Rect : ParticleSettings::Shape::Circle;
    }
    // Read through a float to share ReadNumber, starting from the default in case the key is
    // missing. The fraction is cut off later: 12.7 becomes 12.
    float burst = static_cast<float>(s.burst);
    if (!ReadNumber(root, "duration", s.duration, r) || !ReadNumber(root, "burst", burst, r) ||
        !ReadNumber(root, "rate", s.rate, r) || !ReadNumber(root, "angle", s.angle, r) ||
        !ReadNumber(root, "spread", s.spread, r) || !ReadNumber(root, "gravity", s.gravity, r))
        return false;
    // The error is placed at the first negative field, in the order burst, rate, duration. Angle,
    // spread and gravity may be negative.
    if (burst < 0 || s.rate < 0 || s.duration < 0)
        return r.Fail(burst < 0 ? "burst" : s.rate < 0 ? "rate" : "duration", "must not be negative");
    // Checked before the cast, because converting a float too large for an int is undefined
    // behaviour.
    if (burst > 1e6f) return r.Fail("burst", "\"burst\" is at most 1000000");
    s.burst = static_cast<int>(burst);
    if (root.contains("loop")) {
        if (!root["loop"].is_boolean()) return r.Fail("loop", "\"loop\" is true or false");
        s.loop = root["loop"].get<bool>();
    }
    // Lifetime, speed and size must be in the file; spin and area may be left out.
    if (!ReadRange(root, "lifetime", s.lifetime, true, r) || !ReadRange(root, "speed", s.speed, true, r) ||
        !ReadRange(root, "size", s.size, true, r) || !ReadRange(root, "spin", s.spin, false, r) ||
        !ReadRange(root, "area", s.area, false, r))
        return false;
    // A positive minimum keeps age / life meaningful. The other pairs are not checked for order:
    // size may shrink from start to end, and a reversed speed or spin covers the same range.
    if (s.lifetime.x <= 0 || s.lifetime.y < s.lifetime.x)
        return r.Fail("lifetime", "\"lifetime\" is [min, max] with 0 < min <= max");
    if (root.contains("colors")) {
        const json& c = root["colors"];
        if (!c.is_array() || c.empty() ||
            !std::all_of(c.begin(), c.end(), [](const json& v) { return AnimJson::IsVec(v, 4); }))
            return r.Fail("colors", "\"colors\" is a list of [r, g, b, a]");
        // The default white has to go first, or it would be mixed in with the file's colours.
        s.colors.clear();
        for (const auto& v : c) s.colors.push_back(AnimJson::ToColor(v));
    }
    if (root.contains("endColor")) {
        if (!AnimJson::IsVec(root["endColor"], 4)) return r.Fail("endColor", "\"endColor\" is [r, g, b, a]");
        s.endColor = AnimJson::ToColor(root["endColor"]);
    }
    if (root.contains("fadeOut")) {
        if (!root["fadeOut"].is_boolean()) return r.Fail("fadeOut", "\"fadeOut\" is true or false");
        s.fadeOut = root["fadeOut"].get<bool>();
    }
    if (root.contains("maxParticles")) {
        // The type is tested first, since get<int> throws on a string and would cut 2.5 down to 2.
        if (!root["maxParticles"].is_number_integer() || root["maxParticles"].get<int>() < 1)
            return r.Fail("maxParticles", "\"maxParticles\" is a whole number above 0");
        s.maxParticles = root["maxParticles"].get<int>();
    }
    return true;
}
}  // namespace

std::optional<ParticleSettings> ParticleSettings::Parse(const std::string& text, const std::string& file,
                                                        std::string& error) {
    AnimJson reader(file, text);
    json root;
    ParticleSettings s;
    // Fields are read after the JSON itself has parsed, and both steps report through the same
    // reader, so one error path serves them.
    if (!reader.Parse(root) || !Read(root, s, reader)) {
        error = reader.error();
        return std::nullopt;
    }
    return s;
}

std::optional<ParticleSettings> ParticleSettings::Load(const std::string& path, std::string& error) {
    std::string shown;
    auto text = AnimJson::ReadResource(path, ".fx.json", "particle effect", shown, error);
    if (!text) return std::nullopt;
    // The name filled in by ReadResource becomes the file name in the parser's messages.
    return Parse(*text, shown, error);
}

std::optional<ParticleSettings> ParticleSettings::Preset(const std::string& name) {
    std::string n = name;
    // Taken as unsigned char because tolower is undefined for negative character values.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    // Presets start from the defaults too. Confetti and splash set no rate, so it stays 0 and
    // their particles all come from the burst.
    ParticleSettings s;
    if (n == "confetti") {
        s.shape = Shape::Rect;
        s.duration = 1.0f;
        s.burst = 50;
        s.lifetime = {1.2f, 2.0f};
        s.speed = {4, 8};
        s.angle = 90;
        s.spread = 80;
        s.gravity = -7;
        s.size = {0.2f, 0.14f};
        s.spin = {-540, 540};
        s.colors = {{0.94f, 0.28f, 0.44f, 1},
                    {1, 0.82f, 0.25f, 1},
                    {0.31f, 0.7f, 0.91f, 1},
                    {0.42f, 0.77f, 0.32f, 1},
                    {0.61f, 0.42f, 0.84f, 1}};
    } else if (n == "sparkles") {
        s.shape = Shape::Circle;
        s.duration = 0.6f;
        s.burst = 14;
        // Over 0.6 s this adds 7 particles to the 14 of the burst.
        s.rate = 12;
        s.lifetime = {0.5f, 0.9f};
        s.speed = {0.8f, 2.2f};
        // A full circle of spread makes the default upward angle irrelevant.
        s.spread = 360;
        s.size = {0.3f, 0.04f};
        s.colors = {{1, 1, 1, 1}, {1, 0.93f, 0.55f, 1}, {1, 0.82f, 0.25f, 1}};
    } else if (n == "dust") {
        s.shape = Shape::Circle;
        s.duration = 0.3f;
        s.burst = 10;
        s.rate = 10;
        s.lifetime = {0.5f, 0.9f};
        s.speed = {0.4f, 1.2f};
        s.spread = 150;
        // Positive gravity lifts the particles, while the size pair below makes them grow as they
        // fade.
        s.gravity = 0.6f;
        s.size = {0.18f, 0.45f};
        // A wide, flat emission box: up to 0.3 units to either side of the emitter but 0.025 above
        // or below.
        s.area = {0.6f, 0.05f};
        s.colors = {{0.78f, 0.72f, 0.64f, 0.8f}, {0.7f, 0.66f, 0.6f, 0.7f}};
    } else if (n == "splash") {
        s.shape = Shape::Circle;
        s.duration = 0.2f;
        s.burst = 24;
        s.lifetime = {0.5f, 0.8f};
        s.speed = {2.5f, 5};
        s.spread = 70;
        // Pulls the drops back within their lives: one sent straight up at 5 units per second
        // turns after about 0.42 s, and the shortest life is 0.5 s.
        s.gravity = -12;
        s.size = {0.16f, 0.06f};
        s.colors = {{0.36f, 0.64f, 0.96f, 0.95f}, {0.55f, 0.8f, 1, 0.9f}, {0.9f, 0.97f, 1, 0.9f}};
    } else {
        return std::nullopt;
    }
    return s;
}

}  // namespace lh
