#pragma once
// A particle effect: a burst on play and a rate of emission for the effect's duration (or endlessly),
// particles with a lifetime, speed in a cone, gravity, spin, size and colour over life. Particles live
// in world space (moving the emitter does not drag them) and advance on scaled time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ParticleSettings.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Behaviour.h"

namespace lh {

class Sprite;

// Drawn as one batch of world quads: the settings' picture, or plain rectangles (as wide as the size,
// 0.6 of it high) or circles (the size across). Under a UI canvas lengths are scaled so that one unit
// is 100 canvas pixels.
class ParticleEffect : public Cloneable<ParticleEffect, Behaviour>, public Drawable {
public:
    struct Particle {
        Vec2 pos;
        Vec2 vel;
        float age = 0;
        float life = 1;
        float rot = 0;
        float spin = 0;
        Color color;
        // Size and colour now, from the settings and the particle's age.
        float Size(const ParticleSettings& s) const;
        Color Tint(const ParticleSettings& s) const;
    };

    ParticleSettings settings;
    bool playOnAwake = false;

    // Takes a built-in preset ("confetti", "sparkles", "dust", "splash"); false for another name.
    bool LoadPreset(const std::string& name);
    // Loads "Effects/Name" (Name.fx.json); a missing or malformed file logs an error and keeps the
    // current settings.
    bool Load(const std::string& path);

    // Emits the burst and starts rate emission (again from the start when already playing).
    void Play();
    // Ends emission; live particles finish their lives.
    void Stop() { emitting_ = false; }
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    // True while emitting or while particles live.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Emits n particles now (within the cap).
    void Emit(int n);

    // Moves the simulation on by dt seconds of game time.
    void Advance(float dt);

    void Awake() override;
    void Update() override;
    void Describe(TraceFields& out) const override;
    bool IsDrawEnabled() const override { return enabled() && !particles_.empty(); }
    void Draw(DrawContext& dc) override;

private:
    float Next();  // uniform in [0, 1]
    float Range(Vec2 r) { return r.x + (r.y - r.x) * Next(); }

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double emitTime_ = 0;
    float unit_ = 1;  // lengths per unit of the settings (100 under a canvas)
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
    uint64_t plays_ = 0;
    std::shared_ptr<Sprite> sprite_;  // loaded when first drawn
    std::string spritePath_;
};

}  // namespace lh
