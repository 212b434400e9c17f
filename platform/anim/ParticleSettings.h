#pragma once
// The settings of a particle effect, as read from an .fx.json file or taken from a built-in preset.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace lh {

class ParticleSettings {
public:
    enum class Shape { Rect, Circle };

    std::string sprite;  // picture path; "" draws plain shapes
    Shape shape = Shape::Rect;
    float duration = 1;                         // seconds of rate emission
    bool loop = false;                          // emit by rate endlessly
    int burst = 20;                             // particles at once on play
    float rate = 0;                             // particles per second
    Vec2 lifetime{1, 1};                        // [min, max] seconds
    Vec2 speed{2, 4};                           // [min, max] world units per second
    float angle = 90;                           // emission direction, degrees (90 = up)
    float spread = 60;                          // total cone width, degrees
    float gravity = 0;                          // world units/s^2 on y
    Vec2 size{0.2f, 0.2f};                      // [start, end] world units
    Vec2 spin{0, 0};                            // [min, max] degrees per second
    std::vector<Color> colors{Color::white()};  // each particle picks one
    bool fadeOut = true;                        // alpha goes to 0 over the particle's life
    // Optional extras: a colour each particle blends towards over its life, an emission box around
    // the emitter, and a cap on live particles.
    std::optional<Color> endColor;
    Vec2 area{0, 0};
    int maxParticles = 600;

    // Parses file text; empty with `error` set to "FILE:LINE: message" when it does not parse.
    static std::optional<ParticleSettings> Parse(const std::string& text, const std::string& file,
                                                 std::string& error);
    // Loads a resource path ("Effects/Confetti" reads Effects/Confetti.fx.json).
    static std::optional<ParticleSettings> Load(const std::string& path, std::string& error);
    // Built-in presets: "confetti", "sparkles", "dust", "splash" (any letter case).
    static std::optional<ParticleSettings> Preset(const std::string& name);
};

}  // namespace lh
