/*
 * Turns a JSON list of keys into one list per property and reads values back at a given time.
 * Parsing files each value under its property, so a list holds just the keys that set it, and
 * rejects times that go back. Lookups rely on that order: they walk forward to the first key later
 * than t. Display indices switch at their keys instead of blending.
 */
#include "platform/anim/KeyTrack.h"

#include "platform/anim/AnimJson.h"

namespace lh {

namespace {
float Mix(float a, float b, float u) {
    return a + (b - a) * u;
}
Vec2 Mix(Vec2 a, Vec2 b, float u) {
    return {Mix(a.x, b.x, u), Mix(a.y, b.y, u)};
}
}  // namespace

template <typename T>
std::optional<T> KeyTrack::Sample(const std::vector<Key<T>>& keys, float t) {
    if (keys.empty()) return std::nullopt;
    if (t <= keys.front().t) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& b = keys[i];
        // The first key later than t closes the segment, and its ease shapes the blend. With
        // linear keys of 0 at 1 s and 10 at 3 s, t = 1.5 gives u = 0.25 and the value 2.5. If two
        // later keys share a time, sampling at that time passes both and starts from the second,
        // which makes a jump.
        if (t < b.t) {
            const auto& a = keys[i - 1];
            float span = b.t - a.t;
            float u = span > 0 ? (t - a.t) / span : 1.0f;
            return Mix(a.value, b.value, AnimEase::Apply(b.ease, u));
        }
    }
    return keys.back().value;
}

// The template body lives in this source file, so the two types used by the header's inline
// getters are instantiated here for other files to link against.
template std::optional<float> KeyTrack::Sample(const std::vector<Key<float>>&, float);
template std::optional<Vec2> KeyTrack::Sample(const std::vector<Key<Vec2>>&, float);

int KeyTrack::DisplayKeyAt(float t) const {
    int found = -1;
    // Stops at the first later key. With keys at 0 and 0.5, t = 0.5 gives index 1; of keys sharing
    // a time, the last wins.
    for (size_t i = 0; i < display.size() && display[i].t <= t; ++i) found = static_cast<int>(i);
    return found;
}

bool KeyTrack::Parse(const nlohmann::json& keys, const std::string& track, float duration, AnimJson& reader,
                     const std::vector<std::string>& place) {
    const std::string where = "track \"" + track + "\": ";
    // Adds one step to the track's place, so an error can point at the property instead of the
    // whole track.
    auto at = [&](const std::string& more) {
        auto p = place;
        p.push_back(more);
        return p;
    };
    if (!keys.is_array() || keys.empty()) return reader.Fail(place, where + "needs a list of keys");
    // Starts below zero so that a first key at 0 passes. Equal times are accepted.
    float last = -1;
    for (const auto& k : keys) {
        if (!k.is_object() || !k.contains("t") || !AnimJson::IsNumber(k["t"]))
            return reader.Fail(place, where + "every key needs a time \"t\"");
        float t = k["t"].get<float>();
        if (t < last) return reader.Fail(place, where + "key times must not go back");
        // The small tolerance lets a key sit on the duration despite float rounding.
        if (t > duration + 1e-4f) return reader.Fail(place, where + "a key lies after the duration");
        last = t;
        Ease ease = Ease::Linear;
        if (k.contains("ease")) {
            if (!k["ease"].is_string() || !AnimEase::Parse(k["ease"].get<std::string>(), ease))
                return reader.Fail(at(k["ease"].is_string() ? k["ease"].get<std::string>() : "ease"),
                                   where + "unknown ease " + k["ease"].dump());
        }
        // Values are stored as they are read, so a failure further on leaves the earlier keys in
        // the track.
        for (const auto& [prop, v] : k.items()) {
            if (prop == "t" || prop == "ease") continue;
            if (prop == "pos" || prop == "scale") {
                if (!AnimJson::IsVec(v)) return reader.Fail(at(prop), where + "\"" + prop + "\" is [x, y]");
                (prop == "pos" ? pos : scale).push_back({t, AnimJson::ToVec2(v), ease});
            } else if (prop == "rot" || prop == "alpha") {
                if (!AnimJson::IsNumber(v))
                    return reader.Fail(at(prop), where + "\"" + prop + "\" is a number");
                (prop == "rot" ? rot : alpha).push_back({t, v.get<float>(), ease});
            } else if (prop == "display") {
                if (!v.is_number_integer()) return reader.Fail(at(prop), where + "\"display\" is an integer");
                display.push_back({t, v.get<int>(), ease});
            } else {
                return reader.Fail(at(prop), where + "unknown key property \"" + prop + "\"");
            }
        }
    }
    return true;
}

}  // namespace lh
