/*
 * Plays named clips that write local position, rotation, scale and alpha straight onto the object
 * and its children. Play and Update keep the current clip's name and time and pass its values on
 * through Apply, as Sample does for a time of the caller's choosing. Clips are looked up by name
 * when needed, so no pointer to one is held between frames.
 */
#include "platform/anim/ClipAnimation.h"

#include <cmath>

#include "platform/anim/AnimAlpha.h"
#include "platform/base/Log.h"
#include "platform/base/Profiler.h"
#include "platform/base/Time.h"

namespace lh {

bool ClipAnimation::AddClip(const std::string& path) {
    std::string error;
    auto clip = AnimClip::Load(path, error);
    if (!clip) {
        Log::Error("clip animation " + path + ": " + error);
        return false;
    }
    AddClip(std::move(clip));
    return true;
}

void ClipAnimation::AddClip(std::shared_ptr<const AnimClip> clip) {
    if (!clip) return;
    if (default_.empty()) default_ = clip->name;
    // A clip replaced while it plays goes on from the same time_ with the new keys.
    for (auto& c : clips_)
        if (c->name == clip->name) {
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

bool ClipAnimation::HasClip(const std::string& name) const {
    return Find(name) != nullptr;
}

const AnimClip* ClipAnimation::Find(const std::string& name) const {
    for (const auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

bool ClipAnimation::Play() {
    return Play(default_);
}

bool ClipAnimation::Play(const std::string& name) {
    const AnimClip* clip = Find(name);
    if (!clip) {
        Log::Warning("clip animation on " + (gameObject() ? gameObject()->name() : std::string()) +
                     " has no clip \"" + name + "\"");
        return false;
    }
    current_ = name;
    time_ = 0;
    playing_ = true;
    Apply(*clip, 0);
    return true;
}

// Leaves time_ and playing_ alone, so a clip that is playing writes over the sampled values of the
// properties it shares at its next update.
bool ClipAnimation::Sample(const std::string& name, float t) {
    const AnimClip* clip = Find(name);
    if (!clip) return false;
    Apply(*clip, t);
    return true;
}

void ClipAnimation::Awake() {
    // The check on default_ keeps an object without clips from logging Play's warning.
    if (playOnAwake && !default_.empty()) Play();
}

void ClipAnimation::Update() {
    ProfileScope prof(ProfSystem::Animation);
    if (!playing_) return;
    const AnimClip* clip = Find(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    time_ += dt;
    // With a duration of 0.5 and time_ at 0.55, a looping clip goes on from 0.05; any other is
    // held at 0.5, and the Apply below still writes its last values.
    if (time_ >= clip->duration) {
        if (clip->loop) {
            time_ = std::fmod(time_, static_cast<double>(clip->duration));
        } else {
            time_ = clip->duration;
            playing_ = false;
        }
    }
    Apply(*clip, static_cast<float>(time_));
}

// Tracks whose child is not found are skipped, and properties without keys keep what they had;
// nothing restores the values from before the clip.
void ClipAnimation::Apply(const AnimClip& clip, float t) {
    for (const auto& track : clip.tracks) {
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target) continue;
        const KeyTrack& keys = track.keys;
        if (auto p = keys.Pos(t)) {
            Vec3 lp = target->localPosition();
            target->SetLocalPosition({p->x, p->y, lp.z});
        }
        if (auto r = keys.Rot(t)) target->SetLocalRotationZ(*r);
        if (auto s = keys.Scale(t)) target->SetLocalScale({s->x, s->y, target->localScale().z});
        if (auto a = keys.Alpha(t)) AnimAlpha::Set(target->gameObject(), *a);
    }
}

void ClipAnimation::Describe(TraceFields& out) const {
    if (!current_.empty()) out.emplace_back("anim", current_);
}

}  // namespace lh
