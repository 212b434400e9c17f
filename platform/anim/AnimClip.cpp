/*
 * Turns the text of a clip file into an AnimClip handed out as const. Load finds and reads the
 * resource and passes its text to Parse, where AnimJson builds the JSON tree and Read checks it
 * while filling the clip. The first failure ends the work: its message goes to the caller's error
 * and the half-filled clip is dropped.
 */
#include "platform/anim/AnimClip.h"

#include "platform/anim/AnimJson.h"

namespace lh {

namespace {
bool Read(const nlohmann::json& root, AnimClip& clip, AnimJson& r) {
    if (!root.is_object() || !root.contains("name") || !root["name"].is_string())
        return r.Fail("name", "a clip animation needs a name");
    clip.name = root["name"].get<std::string>();
    // Tested as the float that is kept: 1e-60 is positive in the file but becomes 0 here and is
    // refused.
    if (!root.contains("duration") || !AnimJson::IsNumber(root["duration"]) ||
        root["duration"].get<float>() <= 0)
        return r.Fail("duration", "a clip animation needs a positive duration");
    clip.duration = root["duration"].get<float>();
    if (root.contains("loop")) {
        if (!root["loop"].is_boolean()) return r.Fail("loop", "\"loop\" is true or false");
        clip.loop = root["loop"].get<bool>();
    }
    if (!root.contains("tracks") || !root["tracks"].is_object())
        return r.Fail("tracks", "a clip animation needs \"tracks\"");
    for (const auto& [path, keys] : root["tracks"].items()) {
        AnimClip::Track track{path, {}};
        // Takes clip.duration, so the duration has to be read before the tracks.
        if (!track.keys.Parse(keys, path, clip.duration, r, {"tracks", path})) return false;
        clip.tracks.push_back(std::move(track));
    }
    return true;
}
}  // namespace

std::shared_ptr<const AnimClip> AnimClip::Parse(const std::string& text, const std::string& file,
                                                std::string& error) {
    AnimJson reader(file, text);
    nlohmann::json root;
    auto clip = std::make_shared<AnimClip>();
    if (!reader.Parse(root) || !Read(root, *clip, reader)) {
        error = reader.error();
        return nullptr;
    }
    return clip;
}

std::shared_ptr<const AnimClip> AnimClip::Load(const std::string& path, std::string& error) {
    std::string shown;
    auto text = AnimJson::ReadResource(path, ".anim.json", "clip animation", shown, error);
    if (!text) return nullptr;
    return Parse(*text, shown, error);
}

}  // namespace lh
