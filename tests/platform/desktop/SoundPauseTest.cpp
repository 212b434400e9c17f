// Sounds held while the window is in the background stand still and go on from where they stood.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

TEST(SoundPause, HeldSoundsKeepTheirPlaceAndFinishAfterTheirLength) {
    test::TestApp app(test::TestApp::Config::PlatformOnly());
    app.Frames(1);
    auto clip = std::make_shared<AudioClip>("Sounds/ding", 0.5, 22050, 1);  // 30 frames
    AudioVoice v = AudioMixer::Play(clip, false, 1, false);
    ASSERT_TRUE(v);
    app.Frames(10);
    AudioMixer::SetPaused(true);
    app.Frames(60);
    EXPECT_TRUE(AudioMixer::IsPlaying(v)) << "a held sound does not run out";
    EXPECT_NEAR(AudioMixer::Position(v), 10 / 60.0, 1e-6);
    AudioVoice late = AudioMixer::Play(clip, false, 1, false);  // started while held: waits too
    app.Frames(5);
    EXPECT_NEAR(AudioMixer::Position(late), 0, 1e-9);
    AudioMixer::SetPaused(false);
    app.Frames(10);
    EXPECT_NEAR(AudioMixer::Position(v), 20 / 60.0, 1e-6);
    EXPECT_NEAR(AudioMixer::Position(late), 10 / 60.0, 1e-6);
    app.Frames(10);
    EXPECT_FALSE(AudioMixer::IsPlaying(v));
    EXPECT_TRUE(AudioMixer::IsPlaying(late));
}

}  // namespace
}  // namespace lh
