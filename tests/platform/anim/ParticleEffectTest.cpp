// Particle effects: is-playing over emission and particle lifetime, stop and clear, rate emission,
// presets and effect files.
#include <gtest/gtest.h>

#include "platform/anim/ParticleEffect.h"
#include "tests/platform/anim/AnimFixture.h"

namespace lh::test {
namespace {

class ParticleTest : public AnimFixture {
protected:
    // Five particles at once, no steady rate, 0.1 s of emission. Equal lifetime bounds take the
    // chance out of the times: the particles live 0.5 s.
    ParticleEffect* Make() {
        auto* fx = GameObject::Create("Fx")->AddComponent<ParticleEffect>();
        fx->settings.burst = 5;
        fx->settings.rate = 0;
        fx->settings.duration = 0.1f;
        fx->settings.lifetime = {0.5f, 0.5f};
        return fx;
    }
};

TEST_F(ParticleTest, IsPlayingWhileEmittingOrWhileParticlesLive) {
    ParticleEffect* fx = Make();
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    // No frame has run yet, so the burst comes from Play itself.
    EXPECT_EQ(fx->ParticleCount(), 5);
    // Emission ended at 0.1 s but the particles live until 0.5 s, so at 0.3 s the effect still
    // counts as playing; at 0.6 s it no longer does.
    app->Seconds(0.3);
    EXPECT_FALSE(fx->IsEmitting());
    EXPECT_TRUE(fx->IsPlaying());
    app->Seconds(0.3);
    EXPECT_EQ(fx->ParticleCount(), 0);
    EXPECT_FALSE(fx->IsPlaying());

    // Endless emission: Stop ends emitting, the particles finish their lives; Clear removes them.
    fx->settings.loop = true;
    fx->settings.rate = 20;
    fx->Play();
    app->Seconds(2);
    EXPECT_TRUE(fx->IsEmitting());
    // The burst of 5 is still set but must not repeat with each 0.1 s round, or about 25 more
    // particles would be alive.
    EXPECT_NEAR(fx->ParticleCount(), 10, 2);  // 20 a second living half a second
    fx->Stop();
    app->Frames(1);
    EXPECT_TRUE(fx->IsPlaying());
    // Longer than the 0.5 s lifetime, so even a particle emitted just before Stop is gone.
    app->Seconds(0.6);
    EXPECT_FALSE(fx->IsPlaying());
    fx->Play();
    // Stop leaves the burst from Play alive; Clear ends it without a frame in between.
    fx->Stop();
    fx->Clear();
    EXPECT_FALSE(fx->IsPlaying());
}

// With a lifetime of 5 s no particle dies within the 2 s run, so the count shows what was emitted:
// 30 a second for 1 s.
TEST_F(ParticleTest, RateEmitsForTheDurationAndTheCapHolds) {
    ParticleEffect* fx = Make();
    fx->settings.burst = 0;
    fx->settings.rate = 30;
    fx->settings.duration = 1;
    fx->settings.lifetime = {5, 5};
    // The last particle is emitted at about 1 s and falls for about 1 s, which is 10 / 2 * 1^2 = 5
    // down, just beyond the 4.9 checked below.
    fx->settings.gravity = -10;
    fx->settings.speed = {0, 0};
    fx->Play();
    app->Seconds(2);
    EXPECT_NEAR(fx->ParticleCount(), 30, 1);
    EXPECT_FALSE(fx->IsEmitting());
    // Particles fall under gravity from where they were emitted.
    for (const auto& p : fx->particles()) EXPECT_LT(p.pos.y, -4.9f);

    fx->settings.burst = 1000;
    fx->settings.maxParticles = 50;
    // Removes the particles of the first run, so the 50 come from the new burst of 1000 cut to the
    // cap.
    fx->Clear();
    fx->Play();
    EXPECT_EQ(fx->ParticleCount(), 50);
}

TEST_F(ParticleTest, PresetsAndFiles) {
    auto* fx = GameObject::Create("Fx")->AddComponent<ParticleEffect>();
    // The capitalised entry shows that a preset is found whatever the case of its first letter.
    for (const char* name : {"confetti", "sparkles", "dust", "splash", "Confetti"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fx->LoadPreset(name));
        fx->Clear();
        fx->Play();
        EXPECT_GT(fx->ParticleCount(), 0);
        // Each preset must come to an end by itself within the limit; an endless one would fail
        // here.
        EXPECT_TRUE(app->RunUntil([&] { return !fx->IsPlaying(); }, 5));
    }
    EXPECT_FALSE(fx->LoadPreset("fireworks"));

    Write("Effects/Puff.fx.json", R"({"sprite": "", "shape": "circle", "duration": 0.5, "loop": false,
      "burst": 7, "rate": 0, "lifetime": [0.2, 0.3], "speed": [1, 2], "angle": 90, "spread": 30,
      "gravity": 0, "size": [0.1, 0.3], "colors": [[1, 0, 0, 1]], "fadeOut": false})");
    ASSERT_TRUE(fx->Load("Effects/Puff"));
    EXPECT_EQ(fx->settings.burst, 7);
    EXPECT_EQ(fx->settings.shape, ParticleSettings::Shape::Circle);
    EXPECT_FALSE(fx->settings.fadeOut);

    Write("Effects/Bad.fx.json",
          "{\"burst\": 3,\n \"lifetime\": [0, 1], \"speed\": [1, 1], \"size\": [1, 1]}");
    EXPECT_FALSE(fx->Load("Effects/Bad"));
    EXPECT_TRUE(
        app->HasLog("particle effect Effects/Bad: Effects/Bad.fx.json:2: \"lifetime\" is [min, max] with 0 < "
                    "min <= max"));
    // Numbers a float cannot hold, or a burst no int can, are refused rather than run as infinities.
    Write(
        "Effects/Huge.fx.json",
        "{\"burst\": 3, \"lifetime\": [1, 1], \"speed\": [1, 1], \"size\": [1, 1],\n \"area\": [7e240, 2]}");
    EXPECT_FALSE(fx->Load("Effects/Huge"));
    EXPECT_TRUE(app->HasLog("particle effect Effects/Huge: Effects/Huge.fx.json:2: \"area\" is [min, max]"));
    Write("Effects/Huge.fx.json",
          "{\"burst\": 1e30, \"lifetime\": [1, 1], \"speed\": [1, 1], \"size\": [1, 1]}");
    EXPECT_FALSE(fx->Load("Effects/Huge"));
    // The value is that of Puff, the last file that loaded; the three refused files changed
    // nothing here.
    EXPECT_EQ(fx->settings.burst, 7);  // the settings before stay
}

}  // namespace
}  // namespace lh::test
