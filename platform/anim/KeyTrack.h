#pragma once
// The keys of one animated part or object: position, rotation, scale, alpha and display index, each
// property interpolated between the keys that set it, eased by the later key's curve.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/AnimEase.h"
#include "platform/base/Math.h"

namespace lh {

class AnimJson;

class KeyTrack {
public:
    template <typename T>
    struct Key {
        float t = 0;
        T value{};
        Ease ease = Ease::Linear;  // from the previous key into this one
    };

    std::vector<Key<Vec2>> pos;
    std::vector<Key<float>> rot;
    std::vector<Key<Vec2>> scale;
    std::vector<Key<float>> alpha;
    std::vector<Key<int>> display;

    // Reads a list of keys; false with the reader's error set. `track` names the track in messages;
    // `where` finds its place in the file (see AnimJson::Fail).
    bool Parse(const nlohmann::json& keys, const std::string& track, float duration, AnimJson& reader,
               const std::vector<std::string>& where);

    // Values at time t; empty when the property has no keys. Before the first key the first value
    // holds, after the last the last.
    std::optional<Vec2> Pos(float t) const { return Sample(pos, t); }
    std::optional<float> Rot(float t) const { return Sample(rot, t); }
    std::optional<Vec2> Scale(float t) const { return Sample(scale, t); }
    std::optional<float> Alpha(float t) const { return Sample(alpha, t); }
    // Index of the last display key at or before t (-1 before the first); display switches at keys.
    int DisplayKeyAt(float t) const;

private:
    template <typename T>
    static std::optional<T> Sample(const std::vector<Key<T>>& keys, float t);
};

}  // namespace lh
