#pragma once
// The parsed content of an armature file (.arm.json): parts in a tree and named keyframe animations.
// Shared, read-only, by every Armature that loaded the file.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/KeyTrack.h"
#include "platform/base/Math.h"

namespace lh {

struct ArmaturePart {
    std::string name;
    int parent = -1;     // index of the parent part, -1 for the armature root
    std::string sprite;  // picture of a plain part ("" draws nothing)
    bool isSlot = false;
    std::vector<std::string> displays;  // a slot's pictures
    int display = 0;                    // a slot's initial display index (-1 hides it)
    bool hasSize = false;
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 pos;
    float rot = 0;
    Vec2 scale{1, 1};
    float alpha = 1;
    float z = 0;
};

struct ArmatureAnimation {
    std::string name;
    float duration = 1;
    int playTimes = 1;  // the animation's own count; 0 is endless
    struct Track {
        int part;
        KeyTrack keys;
    };
    std::vector<Track> tracks;
};

class ArmatureData {
public:
    std::string name;
    std::vector<ArmaturePart> parts;  // parents come before their children
    std::vector<ArmatureAnimation> animations;
    std::vector<int> drawOrder;  // part indices by ascending z, ties in file order

    // Parses file text; nullptr with `error` set to "FILE:LINE: message" when it does not parse.
    static std::shared_ptr<const ArmatureData> Parse(const std::string& text, const std::string& file,
                                                     std::string& error);
    // Loads a resource path ("Armatures/Loading" reads Armatures/Loading.arm.json).
    static std::shared_ptr<const ArmatureData> Load(const std::string& path, std::string& error);

    const ArmatureAnimation* FindAnimation(const std::string& animName) const;
    int FindPart(const std::string& partName) const;
};

}  // namespace lh
