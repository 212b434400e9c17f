/*
 * Simulates particles and draws them as one triangle batch. Play seeds the effect's own generator,
 * picks the length unit and emits the burst; Advance then ages and moves the live particles, drops
 * the expired ones and turns the emission rate into whole particles through Emit. Particles carry
 * their own motion, but gravity, size, end colour and fading are read from the settings each time,
 * so new settings also change live particles.
 */
#include "platform/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Profiler.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"

namespace lh {

float ParticleEffect::Particle::Size(const ParticleSettings& s) const {
    return mathf::Lerp(s.size.x, s.size.y, life > 0 ? age / life : 1.0f);
}

Color ParticleEffect::Particle::Tint(const ParticleSettings& s) const {
    float u = mathf::Clamp01(life > 0 ? age / life : 1.0f);
    Color c = s.endColor ? Color::Lerp(color, *s.endColor, u) : color;
    // Multiplies into the end colour's own alpha: halfway from alpha 1 to 0.5 gives 0.75, and the
    // fade makes it 0.375.
    if (s.fadeOut) c.a *= 1 - u;
    return c;
}

bool ParticleEffect::LoadPreset(const std::string& name) {
    auto s = ParticleSettings::Preset(name);
    if (!s) {
        Log::Warning("no particle preset \"" + name + "\"");
        return false;
    }
    settings = std::move(*s);
    return true;
}

bool ParticleEffect::Load(const std::string& path) {
    std::string error;
    auto s = ParticleSettings::Load(path, error);
    if (!s) {
        Log::Error("particle effect " + path + ": " + error);
        return false;
    }
    settings = std::move(*s);
    return true;
}

float ParticleEffect::Next() {
    // splitmix64: a small generator of the effect's own, so effects do not use up the game's draws.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result runs from 0 to just under 1.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::Play() {
    // Seeded from the run's seed, the object and the frame, so runs with one seed repeat.
    uint64_t id = gameObject() ? gameObject()->id() : 0;
    // plays_ sets apart two plays of one object in the same frame. The seed and unit_ have to be
    // set before the burst below uses them.
    rng_ = (Random::Seed() * 0x100000001B3ull) ^ (id << 20) ^
           (static_cast<uint64_t>(Time::frameCount()) << 40) ^ ++plays_;
    unit_ = Canvas::Of(gameObject()) ? Sprite::kDefaultPixelsPerUnit : 1.0f;
    emitting_ = true;
    emitTime_ = 0;
    emitDebt_ = 0;
    Emit(settings.burst);
    if (!settings.loop && settings.duration <= 0) emitting_ = false;
}

void ParticleEffect::Emit(int n) {
    if (!gameObject()) return;
    const Transform* t = transform();
    Vec2 origin = t->position();
    float baseAngle = settings.angle + t->rotationZ();
    // With a cap of 100 and 90 alive, a request for 20 gives 10. The max covers a cap lowered
    // below the live count.
    int room = std::max(0, settings.maxParticles - ParticleCount());
    n = std::min(n, room);
    for (int i = 0; i < n; ++i) {
        // The order of the draws is part of a repeatable run: one more or one fewer shifts the
        // values after it.
        Particle p;
        p.pos = origin + Vec2{(Next() - 0.5f) * settings.area.x, (Next() - 0.5f) * settings.area.y} * unit_;
        // An angle of 90 with a spread of 60 gives directions from 60 to 120 degrees.
        float a = (baseAngle + (Next() - 0.5f) * settings.spread) * kDeg2Rad;
        float speed = Range(settings.speed) * unit_;
        p.vel = {std::cos(a) * speed, std::sin(a) * speed};
        p.life = std::max(1e-3f, Range(settings.lifetime));
        p.rot = Next() * 360;
        p.spin = Range(settings.spin);
        const auto& cols = settings.colors;
        p.color = cols.empty() ? Color::white()
                               : cols[std::min(cols.size() - 1, static_cast<size_t>(Next() * cols.size()))];
        particles_.push_back(p);
    }
}

void ParticleEffect::Advance(float dt) {
    if (!(dt > 0)) return;
    for (auto& p : particles_) {
        p.age += dt;
        p.vel.y += settings.gravity * unit_ * dt;
        p.pos += p.vel * dt;
        p.rot += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
    if (!emitting_) return;
    float span = dt;
    // Only the part of the step inside the duration emits: with a duration of 1, emitTime_ at 0.95
    // and a step of 0.1, span is 0.05.
    if (!settings.loop) span = std::min(dt, static_cast<float>(std::max(0.0, settings.duration - emitTime_)));
    emitTime_ += dt;
    // Fractions carry over: at 40 per second and steps of 1/60 the debt goes to 0.67, then 1.33,
    // which emits one and keeps 0.33. Particles the cap turns away are not owed later.
    emitDebt_ += settings.rate * span;
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!settings.loop && emitTime_ >= settings.duration) emitting_ = false;
}

void ParticleEffect::Awake() {
    if (playOnAwake) Play();
}

void ParticleEffect::Update() {
    ProfileScope prof(ProfSystem::Animation);
    Advance(Time::deltaTime());
}

void ParticleEffect::Describe(TraceFields& out) const {
    out.emplace_back("particles", ParticleCount());
}

}  // namespace lh

namespace lh {

void ParticleEffect::Draw(DrawContext& dc) {
    if (particles_.empty()) return;
    if (spritePath_ != settings.sprite) {
        spritePath_ = settings.sprite;
        sprite_ = spritePath_.empty() ? nullptr : Sprites::Load(spritePath_);
    }
    const Sprite* sprite = sprite_.get();
    const bool circle = !sprite && settings.shape == ParticleSettings::Shape::Circle;
    constexpr int kRim = 10;  // circle points
    float aspect = 0.6f;
    if (sprite) {
        Vec2 n = sprite->size();
        aspect = n.x > 0 ? n.y / n.x : 1.0f;
    }
    std::vector<Vertex2D> verts;
    std::vector<int> idx;
    verts.reserve(particles_.size() * (circle ? kRim + 1 : 4));
    idx.reserve(particles_.size() * (circle ? kRim * 3 : 6));
    for (const auto& p : particles_) {
        Color c = p.Tint(settings);
        if (c.a <= 0) continue;
        float size = p.Size(settings) * unit_;
        Affine m = Affine::TRS(p.pos, p.rot, {1, 1});
        // Faded particles are skipped, so the first index comes from the vertices written so far,
        // not from the particle's place in the list.
        int base = static_cast<int>(verts.size());
        if (circle) {
            verts.push_back({p.pos, {0.5f, 0.5f}, c});
            for (int k = 0; k < kRim; ++k) {
                float a = 2 * kPi * static_cast<float>(k) / kRim;
                Vec2 local{std::cos(a) * size / 2, std::sin(a) * size / 2};
                verts.push_back({m.Apply(local), {0.5f + std::cos(a) / 2, 0.5f + std::sin(a) / 2}, c});
                // The last rim point joins back to the first: for k = 9 the triangle is base, base
                // + 10, base + 1.
                int next = (k + 1) % kRim;
                idx.insert(idx.end(), {base, base + 1 + k, base + 1 + next});
            }
        } else {
            float hw = size / 2, hh = size * aspect / 2;
            const Vec2 corners[4] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
            const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k) verts.push_back({m.Apply(corners[k]), uv[k], c});
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    }
    if (idx.empty()) return;
    float big = std::max(settings.size.x, settings.size.y) * unit_;
    // The vertices are already in world space, so the matrix passed is the identity.
    dc.DrawTriangles(sprite, Affine{}, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()), {big, big * aspect});
}

}  // namespace lh
