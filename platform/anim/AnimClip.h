#pragma once
// A keyframe clip (.anim.json): tracks keyed by the child path below the animated object ("" is the
// object itself), animating local position, rotation, scale and alpha.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/KeyTrack.h"

namespace lh {

class AnimClip {
public:
    struct Track {
        std::string path;
        KeyTrack keys;
    };
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<Track> tracks;

    // Parses file text; nullptr with `error` set to "FILE:LINE: message" when it does not parse.
    static std::shared_ptr<const AnimClip> Parse(const std::string& text, const std::string& file,
                                                 std::string& error);
    // Loads a resource path ("Anims/Pop" reads Anims/Pop.anim.json).
    static std::shared_ptr<const AnimClip> Load(const std::string& path, std::string& error);
};

}  // namespace lh
