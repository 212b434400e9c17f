// Clip animations: values at known times on the object and on children by path, loop and stop,
// several named clips on one component, and clip files that do not parse.
#include <gtest/gtest.h>

#include "platform/anim/Armature.h"
#include "platform/anim/ClipAnimation.h"
#include "platform/base/Time.h"
#include "tests/platform/anim/AnimFixture.h"

namespace lh::test {
namespace {

// Each property runs between its own keys and skips those that do not name it: the position goes
// straight from 0 s to 1 s, past the key at 0.5 s that only has a scale.
const char* kPop = R"({"name": "Pop", "duration": 1.0, "loop": false,
 "tracks": {"": [{"t": 0, "pos": [0, 0], "scale": [0, 0]},
                 {"t": 0.5, "scale": [2, 2], "ease": "inQuad"},
                 {"t": 1.0, "pos": [4, -2]}],
            "arm/hand": [{"t": 0, "rot": 0, "alpha": 0}, {"t": 1, "rot": 90, "alpha": 1}]}})";

// The angle is interpolated as a plain number, so 0 to 360 is a full turn and not a standstill.
const char* kSpin = R"({"name": "Spin", "duration": 0.5, "loop": true,
 "tracks": {"": [{"t": 0, "rot": 0}, {"t": 0.5, "rot": 360}]}})";

// Builds Root/arm/hand, the names that the track path "arm/hand" needs when looked up from the
// object holding the clips; the empty path is that object itself.
class ClipTest : public AnimFixture {
protected:
    void SetUp() override {
        AnimFixture::SetUp();
        Write("Anims/Pop.anim.json", kPop);
        Write("Anims/Spin.anim.json", kSpin);
        root = GameObject::Create("Root");
        // A depth other than 0 shows whether a clip that keys only x and y overwrites z.
        root->transform()->SetLocalPosition({0, 0, 3});
        GameObject* arm = GameObject::Create("arm", root->transform());
        hand = GameObject::Create("hand", arm->transform());
        // The alpha track needs a component with a colour. This armature has no figure loaded and
        // only receives that value.
        handArmature = hand->AddComponent<Armature>();
        clips = root->AddComponent<ClipAnimation>();
        // Pop is added first, and a later test expects it as the default clip.
        ASSERT_TRUE(clips->AddClip("Anims/Pop"));
        ASSERT_TRUE(clips->AddClip("Anims/Spin"));
    }
    GameObject* root = nullptr;
    GameObject* hand = nullptr;
    Armature* handArmature = nullptr;
    ClipAnimation* clips = nullptr;
};

TEST_F(ClipTest, ValuesAtKnownTimes) {
    struct Case {
        float t;
        Vec2 pos;
        float scale, handRot, handAlpha;
    };
    const Case cases[] = {
        {0.0f, {0, 0}, 0, 0, 0},
        {0.25f, {1, -0.5f}, 0.5f, 22.5f, 0.25f},  // scale eased in: 0.25 of the way to 2
        {0.5f, {2, -1}, 2, 45, 0.5f},
        {0.75f, {3, -1.5f}, 2, 67.5f, 0.75f},  // after the last scale key the value holds
        {1.0f, {4, -2}, 2, 90, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // Sample applies the values for the given time without playing. At 0.25 s the position is
        // a quarter of the way to 4, so x = 1, while the scale is half way to its key at 0.5 s and
        // eases to 0.5 x 0.5 x 2 = 0.5.
        ASSERT_TRUE(clips->Sample("Pop", c.t));
        Vec3 p = root->transform()->localPosition();
        EXPECT_NEAR(p.x, c.pos.x, 1e-4f);
        EXPECT_NEAR(p.y, c.pos.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, 3);  // z is not animated
        EXPECT_NEAR(root->transform()->localScale().x, c.scale, 1e-4f);
        EXPECT_NEAR(hand->transform()->localRotationZ(), c.handRot, 1e-3f);
        EXPECT_NEAR(handArmature->color().a, c.handAlpha, 1e-4f);
    }
}

TEST_F(ClipTest, PlaysOnScaledTimeStopsAtTheEndOrLoops) {
    EXPECT_EQ(clips->defaultClip(), "Pop");
    ASSERT_TRUE(clips->Play());
    EXPECT_TRUE(clips->IsPlaying("Pop"));
    app->Seconds(0.5);
    // One frame moves x by 4 / 60, about 0.07, so the tolerance of 0.1 allows one frame of
    // difference.
    EXPECT_NEAR(root->transform()->localPosition().x, 2.0f, 0.1f);
    Time::SetTimeScale(0);
    app->Seconds(0.5);
    EXPECT_NEAR(root->transform()->localPosition().x, 2.0f, 0.1f);
    Time::SetTimeScale(1);
    // With the first half second this makes 1.1 s of scaled time, just past the end. The clip must
    // stop exactly on its last key and not beyond it.
    app->Seconds(0.6);
    EXPECT_FALSE(clips->IsPlaying());
    EXPECT_NEAR(root->transform()->localPosition().x, 4.0f, 1e-4f);

    ASSERT_TRUE(clips->Play("Spin"));
    // The component plays one clip at a time here: starting Spin means that Pop no longer counts
    // as playing.
    EXPECT_FALSE(clips->IsPlaying("Pop"));
    app->Seconds(1.25);  // two and a half turns: looped to half way
    EXPECT_TRUE(clips->IsPlaying("Spin"));
    // 1.25 s in a loop of 0.5 s leaves 0.25 s, half of a turn.
    EXPECT_NEAR(root->transform()->localRotationZ(), 180.0f, 8.0f);
    clips->Stop();
    float rot = root->transform()->localRotationZ();
    app->Frames(5);
    EXPECT_FALSE(clips->IsPlaying());
    EXPECT_FLOAT_EQ(root->transform()->localRotationZ(), rot);

    EXPECT_FALSE(clips->Play("Nope"));
    EXPECT_FALSE(clips->AddClip("Anims/Nope"));
    // The key at 2 s lies past the duration of 1 s. It stands on the second line of the text,
    // which the message must name.
    Write("Anims/Bad.anim.json", "{\"name\": \"Bad\", \"duration\": 1,\n \"tracks\": {\"\": [{\"t\": 2}]}}");
    EXPECT_FALSE(clips->AddClip("Anims/Bad"));
    EXPECT_TRUE(app->HasLog(
        "clip animation Anims/Bad: Anims/Bad.anim.json:2: track \"\": a key lies after the duration"));
    EXPECT_FALSE(clips->HasClip("Bad"));
    // A length a float cannot hold would play for ever.
    Write("Anims/Bad.anim.json", "{\"name\": \"Bad\", \"duration\": 1.5e96, \"tracks\": {}}");
    // 1.5e96 is a valid JSON number but far above the largest float, about 3.4e38, so the clip is
    // refused when it is added.
    EXPECT_FALSE(clips->AddClip("Anims/Bad"));
    EXPECT_FALSE(clips->HasClip("Bad"));
}

}  // namespace
}  // namespace lh::test
