#pragma once
// Named keyframe clips on an object: local position, rotation, scale and alpha of the object and of
// children found by path, played on scaled time. The first clip added is the default one.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimClip.h"
#include "platform/scene/Behaviour.h"

namespace lh {

class ClipAnimation : public Cloneable<ClipAnimation, Behaviour> {
public:
    // Adds a clip from a resource path ("Anims/Pop"); a missing or malformed file logs an error and
    // adds nothing. A clip with the name of one already added replaces it.
    bool AddClip(const std::string& path);
    void AddClip(std::shared_ptr<const AnimClip> clip);
    bool HasClip(const std::string& name) const;
    // Name of the default clip ("" when none); Play() plays it.
    const std::string& defaultClip() const { return default_; }
    void SetDefaultClip(const std::string& name) { default_ = name; }

    // Starts a clip from its beginning and applies its first frame at once; false for an unknown name.
    bool Play();
    bool Play(const std::string& name);
    // Halts where it is.
    void Stop() { playing_ = false; }
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }
    float time() const { return static_cast<float>(time_); }
    // Applies a clip's values at time t (seconds) without playing it.
    bool Sample(const std::string& name, float t);

    // Plays the default clip when the object wakes.
    bool playOnAwake = false;

    void Awake() override;
    void Update() override;
    void Describe(TraceFields& out) const override;

private:
    const AnimClip* Find(const std::string& name) const;
    void Apply(const AnimClip& clip, float t);

    std::vector<std::shared_ptr<const AnimClip>> clips_;
    std::string default_;
    std::string current_;
    double time_ = 0;
    bool playing_ = false;
};

}  // namespace lh
