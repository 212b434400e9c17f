/*
 * Reads an armature file into an ArmatureData that playing figures share as const. Read takes the
 * parts first, then the animations, whose tracks name parts, and finally sorts the draw order.
 * Names of parents and track targets are resolved to indices into parts along the way, so playback
 * needs no name lookup for them. A failure at any step records a message in the AnimJson reader
 * and returns false up to Parse, which drops the partial data.
 */
#include "platform/anim/ArmatureData.h"

#include <algorithm>
#include <numeric>

#include "platform/anim/AnimJson.h"

namespace lh {

namespace {
using nlohmann::json;

// Reads one part and appends it once all its fields have passed. Fields that are absent keep the
// defaults of ArmaturePart.
bool ReadPart(const json& p, ArmatureData& data, AnimJson& r) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
        return r.Fail("parts", "every part needs a name");
    ArmaturePart part;
    part.name = p["name"].get<std::string>();
    // Refers into part, so part may be moved away only after the last message that uses the name.
    const std::string& n = part.name;
    const std::string where = "part \"" + n + "\": ";
    if (data.FindPart(n) >= 0) return r.Fail({"parts", n, n}, "part \"" + n + "\" appears twice");
    if (p.contains("parent")) {
        if (!p["parent"].is_string())
            return r.Fail({"parts", n, "parent"}, where + "\"parent\" is a part name");
        std::string parent = p["parent"].get<std::string>();
        if (!parent.empty()) {
            // Only parts already read are found, so a parent's index is always lower than its
            // child's. That rules out cycles and a part being its own parent, and the walks up the
            // tree in Armature rely on it to end.
            part.parent = data.FindPart(parent);
            if (part.parent < 0) return r.Fail({"parts", n}, where + "its parent must be listed before it");
        }
    }
    if (p.contains("sprite")) {
        if (!p["sprite"].is_string())
            return r.Fail({"parts", n, "sprite"}, where + "\"sprite\" is a picture path");
        part.sprite = p["sprite"].get<std::string>();
    }
    if (p.contains("slot")) {
        const json& s = p["slot"];
        if (!s.is_array() || !std::all_of(s.begin(), s.end(), [](const json& v) { return v.is_string(); }))
            return r.Fail({"parts", n, "slot"}, where + "\"slot\" is a list of picture paths");
        // Having the key is what makes a slot, even with an empty list. Armature then takes the
        // picture from the slot, and "sprite" is not used for drawing.
        part.isSlot = true;
        for (const auto& v : s) part.displays.push_back(v.get<std::string>());
    }
    if (p.contains("display")) {
        if (!p["display"].is_number_integer())
            return r.Fail({"parts", n, "display"}, where + "\"display\" is an integer");
        part.display = p["display"].get<int>();
    }
    for (const char* key : {"size", "pivot", "pos", "scale"}) {
        if (!p.contains(key)) continue;
        if (!AnimJson::IsVec(p[key])) return r.Fail({"parts", n, key}, where + "\"" + key + "\" is [x, y]");
        Vec2 v = AnimJson::ToVec2(p[key]);
        std::string k = key;
        if (k == "size") {
            part.size = v;
            // Tells Draw to use this size; without it the picture's own size applies.
            part.hasSize = true;
        } else if (k == "pivot") {
            part.pivot = v;
        } else if (k == "pos") {
            part.pos = v;
        } else {
            part.scale = v;
        }
    }
    for (const char* key : {"rot", "z", "alpha"}) {
        if (!p.contains(key)) continue;
        if (!AnimJson::IsNumber(p[key]))
            return r.Fail({"parts", n, key}, where + "\"" + key + "\" is a number");
        float v = p[key].get<float>();
        std::string k = key;
        (k == "rot" ? part.rot : k == "z" ? part.z : part.alpha) = v;
    }
    // The position in this list is the part's index, used by parent, tracks and drawOrder, so
    // parts must not be reordered later.
    data.parts.push_back(std::move(part));
    return true;
}

// Reads one animation and needs all parts to be in place, since each track is matched to a part by
// name.
bool ReadAnimation(const json& a, ArmatureData& data, AnimJson& r) {
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
        return r.Fail("animations", "every animation needs a name");
    ArmatureAnimation anim;
    anim.name = a["name"].get<std::string>();
    const std::string& n = anim.name;
    const std::string where = "animation \"" + n + "\": ";
    if (data.FindAnimation(n)) return r.Fail({"animations", n, n}, "animation \"" + n + "\" appears twice");
    if (!a.contains("duration") || !AnimJson::IsNumber(a["duration"]) || a["duration"].get<float>() <= 0)
        return r.Fail({"animations", n}, "animation \"" + n + "\" needs a positive duration");
    anim.duration = a["duration"].get<float>();
    // 0 is allowed and means endless; Armature::Play falls back on this count when called with a
    // negative one.
    if (a.contains("playTimes")) {
        if (!a["playTimes"].is_number_integer() || a["playTimes"].get<int>() < 0)
            return r.Fail({"animations", n, "playTimes"}, where + "playTimes is a whole number, 0 or more");
        anim.playTimes = a["playTimes"].get<int>();
    }
    if (a.contains("tracks")) {
        const json& tracks = a["tracks"];
        if (!tracks.is_object()) return r.Fail({"animations", n, "tracks"}, where + "tracks is an object");
        for (const auto& [partName, keys] : tracks.items()) {
            int part = data.FindPart(partName);
            if (part < 0) return r.Fail({"animations", n, partName}, where + "no part \"" + partName + "\"");
            ArmatureAnimation::Track track{part, {}};
            // The key parser records its own error in the reader, so false is passed on without
            // another message. It takes the duration, which therefore has to be read first.
            if (!track.keys.Parse(keys, partName, anim.duration, r, {"animations", n, partName}))
                return false;
            anim.tracks.push_back(std::move(track));
        }
    }
    data.animations.push_back(std::move(anim));
    return true;
}

bool Read(const json& root, ArmatureData& data, AnimJson& r) {
    if (!root.is_object()) return r.Fail("", "an armature is a JSON object");
    if (!root.contains("name") || !root["name"].is_string())
        return r.Fail("name", "an armature needs a \"name\"");
    data.name = root["name"].get<std::string>();
    if (!root.contains("parts") || !root["parts"].is_array() || root["parts"].empty())
        return r.Fail("parts", "an armature needs \"parts\"");
    for (const auto& p : root["parts"])
        if (!ReadPart(p, data, r)) return false;
    if (root.contains("animations")) {
        if (!root["animations"].is_array()) return r.Fail("animations", "\"animations\" is a list");
        for (const auto& a : root["animations"])
            if (!ReadAnimation(a, data, r)) return false;
    }
    data.drawOrder.resize(data.parts.size());
    std::iota(data.drawOrder.begin(), data.drawOrder.end(), 0);
    // Lower z is drawn first, and the stable sort keeps file order among equals: z values 1, 0, 1
    // give the order 1, 0, 2. Only this index list is sorted, as parts has to keep its positions.
    std::stable_sort(data.drawOrder.begin(), data.drawOrder.end(),
                     [&](int a, int b) { return data.parts[a].z < data.parts[b].z; });
    return true;
}
}  // namespace

std::shared_ptr<const ArmatureData> ArmatureData::Parse(const std::string& text, const std::string& file,
                                                        std::string& error) {
    AnimJson reader(file, text);
    json root;
    auto data = std::make_shared<ArmatureData>();
    if (!reader.Parse(root) || !Read(root, *data, reader)) {
        error = reader.error();
        return nullptr;
    }
    return data;
}

std::shared_ptr<const ArmatureData> ArmatureData::Load(const std::string& path, std::string& error) {
    std::string shown;
    auto text = AnimJson::ReadResource(path, ".arm.json", "armature", shown, error);
    if (!text) return nullptr;
    return Parse(*text, shown, error);
}

// The pointer leads into the animations vector. Armature can hold on to it because the data is
// const once Parse has returned it and is kept alive by a shared pointer.
const ArmatureAnimation* ArmatureData::FindAnimation(const std::string& animName) const {
    for (const auto& a : animations)
        if (a.name == animName) return &a;
    return nullptr;
}

// A linear search that gives -1 for an unknown name. ReadPart uses it to refuse duplicates, so a
// name has at most one match.
int ArmatureData::FindPart(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

}  // namespace lh
