#pragma once
// A data-driven skeletal figure: parts (sprites with pivots and a draw order, in a tree) and named
// keyframe animations read from an .arm.json file. Play(name, times) runs an animation on scaled time
// (times: 1 once, n times, 0 endless, -1 the animation's own count); after the last repetition of a
// counted play the "complete" listeners get the animation's name, from the armature's own update.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/ArmatureData.h"
#include "platform/anim/Slot.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Behaviour.h"

namespace lh {

class Sprite;

// Drawn as a drawable: its parts in draw order, each part's picture with the part's pivot at the
// part's place, tinted by color() and the part's alpha (alpha multiplies down the part tree). Under a
// UI canvas one armature unit is 100 canvas pixels.
class Armature : public Behaviour, public Drawable {
public:
    // The evaluated state of one part in the armature's space before flipping.
    struct PartPose {
        Vec2 pos;
        float rot = 0;
        Vec2 scale{1, 1};
        float alpha = 1;
    };

    Armature() = default;
    // Copies the figure and its play state; complete listeners stay with the original.
    Armature(const Armature& other);
    Armature& operator=(const Armature&) = delete;
    std::unique_ptr<Component> Clone() const override;

    // Loads "Armatures/Name" (Name.arm.json in the asset folder). A file that is missing or does not
    // parse logs an error with the file and line and leaves the armature without animations.
    bool Load(const std::string& path);
    // Uses data parsed elsewhere (nullptr clears the armature).
    void SetData(std::shared_ptr<const ArmatureData> data, const std::string& path = "");
    bool loaded() const { return data_ != nullptr; }
    const std::string& path() const { return path_; }
    const ArmatureData* data() const { return data_.get(); }

    // Starts an animation from its beginning (a playing one is replaced without a complete event).
    // An unknown name logs a warning (once per name) and changes nothing.
    void Play(const std::string& name, int times = -1);
    bool HasAnimation(const std::string& name) const;
    std::vector<std::string> AnimationNames() const;
    // Length of one repetition in seconds; 0 for an unknown name.
    float Duration(const std::string& name) const;
    // The animation started last ("" before any); it stays named after it stops.
    const std::string& CurrentAnimation() const { return current_; }
    bool IsPlaying() const { return playing_; }
    // Halts where it is, without a complete event.
    void Stop() { playing_ = false; }
    // Time within the current repetition, and repetitions finished.
    float CurrentTime() const { return static_cast<float>(time_); }
    int CompletedRepetitions() const { return done_; }

    // Listeners may play again, remove themselves or destroy the object.
    int AddCompleteListener(std::function<void(const std::string& animName)> fn);
    void RemoveCompleteListener(int id);

    // A slot by name (nullptr when there is none). Pointers stay valid until the next Load.
    Slot* GetSlot(const std::string& name);
    const Slot* GetSlot(const std::string& name) const;

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    // Tint multiplied into every part (alpha fades the whole figure).
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Pose of a part by name (nullptr when there is none).
    const PartPose* GetPartPose(const std::string& part) const;
    // Placement of a part in the armature's space (flip applied), from its pose and its parents'.
    Affine PartMatrix(int part) const;

    // Moves the current animation on by `dt` seconds of game time (before the armature's time scale).
    void Advance(float dt);

    void Update() override;
    void Describe(TraceFields& out) const override;
    bool IsDrawEnabled() const override { return enabled(); }
    void Draw(DrawContext& dc) override;

private:
    struct Listener {
        int id;
        std::function<void(const std::string&)> fn;
    };
    void ResetState();
    // After a change of the animation or its time: the slots' display keys now; the pose is worked out
    // when it is read (drawing, part poses), from the animation and its time.
    void ApplyPose();
    const std::vector<PartPose>& Pose() const;
    void FireComplete(const std::string& name);
    const Sprite* SpriteFor(const std::string& path);

    std::shared_ptr<const ArmatureData> data_;
    std::string path_;
    std::vector<Slot> slots_;
    std::vector<int> slotOfPart_;  // -1 for plain parts
    mutable std::vector<PartPose> pose_;
    mutable bool poseStale_ = false;   // pose_ is not yet the one of the current time
    std::vector<int> lastDisplayKey_;  // per track of the current animation
    const ArmatureAnimation* anim_ = nullptr;
    std::string current_;
    double time_ = 0;  // accumulated in double so n frames of 1/60 s reach n/60 exactly enough
    int times_ = 1;    // 0 endless
    int done_ = 0;
    bool playing_ = false;
    float timeScale_ = 1;
    bool flipX_ = false;
    Color color_ = Color::white();
    std::set<std::string> warned_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;  // loaded when first drawn
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
};

}  // namespace lh
