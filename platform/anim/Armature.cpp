/*
 * Plays keyframe animations over a tree of parts and draws the parts' pictures. SetData installs
 * shared data and builds the slots, Play picks an animation, and Advance moves its time. ApplyPose
 * then switches slot displays at once but only marks the part poses stale; Pose() works them out
 * when they are read. anim_ points into data_, so a change of data_ has to go through ResetState.
 */
#include "platform/anim/Armature.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Profiler.h"
#include "platform/base/Time.h"
#include "platform/base/Trace.h"
#include "platform/render/Graphics.h"

namespace lh {

// anim_ stays valid in the copy because data_ shares the same ArmatureData. warned_ is left out,
// so the copy warns afresh.
Armature::Armature(const Armature& other)
    : Behaviour(other),
      Drawable(other),
      data_(other.data_),
      path_(other.path_),
      slots_(other.slots_),
      slotOfPart_(other.slotOfPart_),
      pose_(other.pose_),
      poseStale_(other.poseStale_),
      lastDisplayKey_(other.lastDisplayKey_),
      anim_(other.anim_),
      current_(other.current_),
      time_(other.time_),
      times_(other.times_),
      done_(other.done_),
      playing_(other.playing_),
      timeScale_(other.timeScale_),
      flipX_(other.flipX_),
      color_(other.color_),
      sprites_(other.sprites_) {}

std::unique_ptr<Component> Armature::Clone() const {
    return std::make_unique<Armature>(*this);
}

bool Armature::Load(const std::string& path) {
    std::string error;
    auto data = ArmatureData::Load(path, error);
    if (!data) Log::Error("armature " + path + ": " + error);
    // After a failed load data is null here, so an earlier figure is cleared, while path_ still
    // takes the new path and names it in later warnings.
    SetData(std::move(data), path);
    return loaded();
}

void Armature::SetData(std::shared_ptr<const ArmatureData> data, const std::string& path) {
    data_ = std::move(data);
    path_ = path;
    slots_.clear();
    slotOfPart_.clear();
    warned_.clear();
    sprites_.clear();
    if (data_) {
        for (const auto& p : data_->parts) {
            // Keeps slotOfPart_ parallel to parts: a plain part followed by two slots gives -1, 0,
            // 1.
            slotOfPart_.push_back(p.isSlot ? static_cast<int>(slots_.size()) : -1);
            if (p.isSlot) slots_.emplace_back(p.name, p.displays, p.display);
        }
    }
    ResetState();
}

// Time scale, flip and colour are left alone, so they carry over to newly set data.
void Armature::ResetState() {
    anim_ = nullptr;
    current_.clear();
    time_ = 0;
    done_ = 0;
    playing_ = false;
    lastDisplayKey_.clear();
    ApplyPose();
}

void Armature::Play(const std::string& name, int times) {
    const ArmatureAnimation* anim = data_ ? data_->FindAnimation(name) : nullptr;
    if (!anim) {
        if (warned_.insert(name).second)
            Log::Warning("armature " + (path_.empty() ? std::string("(none)") : path_) +
                         " has no animation \"" + name + "\"");
        return;
    }
    anim_ = anim;
    current_ = name;
    times_ = times < 0 ? anim->playTimes : times;
    time_ = 0;
    done_ = 0;
    playing_ = true;
    // -1 means no key applied yet, so a display key at time 0 takes effect in the ApplyPose below,
    // even when the same animation is restarted.
    lastDisplayKey_.assign(anim->tracks.size(), -1);
    ApplyPose();
    Trace::Emit("anim", {{"object", gameObject() ? gameObject()->name() : std::string()},
                         {"name", name},
                         {"action", "play"},
                         {"times", times_}});
}

bool Armature::HasAnimation(const std::string& name) const {
    return data_ && data_->FindAnimation(name) != nullptr;
}

std::vector<std::string> Armature::AnimationNames() const {
    std::vector<std::string> out;
    if (data_)
        for (const auto& a : data_->animations) out.push_back(a.name);
    return out;
}

float Armature::Duration(const std::string& name) const {
    const ArmatureAnimation* a = data_ ? data_->FindAnimation(name) : nullptr;
    return a ? a->duration : 0.0f;
}

int Armature::AddCompleteListener(std::function<void(const std::string&)> fn) {
    int id = nextListener_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
}

void Armature::RemoveCompleteListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

Slot* Armature::GetSlot(const std::string& name) {
    for (auto& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}

const Slot* Armature::GetSlot(const std::string& name) const {
    return const_cast<Armature*>(this)->GetSlot(name);
}

const Armature::PartPose* Armature::GetPartPose(const std::string& part) const {
    int i = data_ ? data_->FindPart(part) : -1;
    return i >= 0 ? &Pose()[static_cast<size_t>(i)] : nullptr;
}

// Walks up to the root, putting each parent on the left, so a point passes through the part's own
// transform first. The flip is applied last and mirrors the figure about the armature's origin.
Affine Armature::PartMatrix(int part) const {
    Affine m;
    const std::vector<PartPose>& pose = Pose();
    for (int i = part; i >= 0; i = data_->parts[static_cast<size_t>(i)].parent) {
        const PartPose& p = pose[static_cast<size_t>(i)];
        m = Affine::TRS(p.pos, p.rot, p.scale) * m;
    }
    if (flipX_) m = Affine::TRS({}, 0, {-1, 1}) * m;
    return m;
}

void Armature::Update() {
    ProfileScope prof(ProfSystem::Animation);
    Advance(Time::deltaTime());
}

void Armature::Advance(float dt) {
    if (!playing_ || !anim_) return;
    dt *= timeScale_;
    if (!(dt > 0)) return;
    const double dur = anim_->duration;
    time_ += dt;
    bool finished = false;
    if (times_ == 0) {
        if (time_ >= dur) {
            // A long step can pass several repetitions: with a duration of 2 and time_ at 4.5,
            // done_ grows by 2 and time_ becomes 0.5.
            done_ += static_cast<int>(time_ / dur);
            time_ = std::fmod(time_, dur);
        }
    } else {
        // With a duration of 1, two plays and time_ at 2.25, the first pass leaves 1.25 and the
        // second ends the play. time_ is then held at the duration, so the figure rests on its
        // last frame.
        while (time_ >= dur) {
            ++done_;
            if (done_ >= times_) {
                time_ = dur;
                playing_ = false;
                finished = true;
                break;
            }
            time_ -= dur;
        }
    }
    ApplyPose();
    // Comes last: listeners see the final pose, and no member is touched here after one of them
    // has destroyed the armature.
    if (finished) FireComplete(current_);
}

void Armature::ApplyPose() {
    poseStale_ = true;
    if (!data_ || !anim_) return;
    const float t = static_cast<float>(time_);
    for (size_t k = 0; k < anim_->tracks.size(); ++k) {
        const auto& track = anim_->tracks[k];
        const KeyTrack& keys = track.keys;
        // Display keys switch the slot when the animation passes them; a display index set by code
        // holds until the next key.
        int slot = slotOfPart_[static_cast<size_t>(track.part)];
        if (slot < 0 || keys.display.empty() || k >= lastDisplayKey_.size()) continue;
        // Only the latest key at or before t counts, so a long step skips those between. With keys
        // at 0 and 0.5, going from 0.4 to 0.6 sets the slot once, from key 1.
        int key = keys.DisplayKeyAt(t);
        if (key >= 0 && key != lastDisplayKey_[k])
            slots_[static_cast<size_t>(slot)].SetDisplayIndex(keys.display[static_cast<size_t>(key)].value);
        // Stored even when it is -1: after a repetition wraps to before the first key, that key
        // counts as new and is applied again.
        lastDisplayKey_[k] = key;
    }
}

// Rebuilds the cached pose at most once per change. Each part starts from its rest values, and a
// keyed property replaces its rest value rather than adding to it.
const std::vector<Armature::PartPose>& Armature::Pose() const {
    if (!poseStale_) return pose_;
    poseStale_ = false;
    if (!data_) {
        pose_.clear();
        return pose_;
    }
    pose_.resize(data_->parts.size());
    for (size_t i = 0; i < pose_.size(); ++i) {
        const ArmaturePart& p = data_->parts[i];
        pose_[i] = {p.pos, p.rot, p.scale, p.alpha};
    }
    if (!anim_) return pose_;
    const float t = static_cast<float>(time_);
    for (const auto& track : anim_->tracks) {
        PartPose& p = pose_[static_cast<size_t>(track.part)];
        const KeyTrack& keys = track.keys;
        if (auto v = keys.Pos(t)) p.pos = *v;
        if (auto v = keys.Rot(t)) p.rot = *v;
        if (auto v = keys.Scale(t)) p.scale = *v;
        if (auto v = keys.Alpha(t)) p.alpha = *v;
    }
    return pose_;
}

void Armature::FireComplete(const std::string& name) {
    const std::string animName = name;  // a listener may start another animation
    Trace::Emit("anim", {{"object", gameObject() ? gameObject()->name() : std::string()},
                         {"name", animName},
                         {"action", "complete"}});
    Ref<Armature> self(this);
    // Listeners may change listeners_ while they run, so the round goes by ids taken beforehand:
    // one added now waits for the next completion, and one removed before its turn is skipped.
    std::vector<int> ids;
    for (const auto& l : listeners_) ids.push_back(l.id);
    for (int id : ids) {
        if (!self) return;
        std::function<void(const std::string&)> fn;
        for (const auto& l : listeners_)
            if (l.id == id) fn = l.fn;
        if (fn) fn(animName);
    }
}

void Armature::Describe(TraceFields& out) const {
    if (!path_.empty()) out.emplace_back("armature", path_);
    if (!current_.empty()) out.emplace_back("anim", current_);
    if (color_.a != 1) out.emplace_back("alpha", color_.a);
}

}  // namespace lh

namespace lh {

// A null result is cached too, so a picture that did not load is not requested again on every
// draw; SetData empties the cache.
const Sprite* Armature::SpriteFor(const std::string& path) {
    auto it = sprites_.find(path);
    if (it == sprites_.end()) it = sprites_.emplace(path, Sprites::Load(path)).first;
    return it->second.get();
}

void Armature::Draw(DrawContext& dc) {
    if (!data_ || color_.a <= 0) return;
    Affine root = transform()->LocalToWorld();
    // Under a canvas a unit is a picture's 100 pixels, as pictures appear there at their own size.
    if (dc.space() == DrawContext::Space::Canvas)
        root = root * Affine::TRS({}, 0, {Sprite::kDefaultPixelsPerUnit, Sprite::kDefaultPixelsPerUnit});
    const std::vector<PartPose>& pose = Pose();
    for (int i : data_->drawOrder) {
        const ArmaturePart& part = data_->parts[static_cast<size_t>(i)];
        int slot = slotOfPart_[static_cast<size_t>(i)];
        const std::string& pic = slot >= 0 ? slots_[static_cast<size_t>(slot)].currentSprite() : part.sprite;
        if (pic.empty()) continue;
        float alpha = color_.a;
        for (int p = i; p >= 0; p = data_->parts[static_cast<size_t>(p)].parent)
            alpha *= pose[static_cast<size_t>(p)].alpha;
        if (alpha <= 0) continue;
        const Sprite* sprite = SpriteFor(pic);
        if (!sprite) continue;
        Vec2 size = part.hasSize ? part.size : sprite->size();
        // The sprite is drawn with its own pivot at the origin; move it so the part's pivot is there.
        Vec2 shift = sprite->pivot() - part.pivot;
        // With a sprite pivot of (0.5, 0.5), a part pivot of (0.5, 0) and a size of 2 by 4, the
        // picture moves by 2 along y. As the rightmost factor the shift happens before the part's
        // rotation and scale.
        Affine m = root * PartMatrix(i) * Affine::TRS({shift.x * size.x, shift.y * size.y}, 0, {1, 1});
        dc.DrawSprite(*sprite, m, size, {color_.r, color_.g, color_.b, alpha});
    }
}

}  // namespace lh
