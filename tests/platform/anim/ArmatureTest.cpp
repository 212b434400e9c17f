// Armatures: play counts and complete events, look-ups, slot display, keyframe evaluation and files
// that do not parse.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Armature.h"
#include "platform/base/Time.h"
#include "tests/platform/anim/AnimFixture.h"

namespace lh::test {
namespace {

// Jump: 0.5 s, own count 2. Idle: 0.25 s, endless. Blink: 0.9 s, display keys on the face slot.
const char* kHero = R"({
  "name": "Hero",
  "parts": [
    {"name": "body", "parent": "", "sprite": "Sprites/body", "size": [1, 2], "pos": [0, 1], "z": 0},
    {"name": "face", "parent": "body", "slot": ["Sprites/a", "Sprites/b", "Sprites/c"],
     "display": 1, "size": [0.5, 0.5], "pos": [0, 0.5], "z": 1}
  ],
  "animations": [
    {"name": "Jump", "duration": 0.5, "playTimes": 2,
     "tracks": {"body": [{"t": 0, "pos": [0, 0], "rot": 0},
                         {"t": 0.5, "pos": [2, 4], "rot": 90, "ease": "outQuad"}]}},
    {"name": "Idle", "duration": 0.25, "playTimes": 0,
     "tracks": {"body": [{"t": 0, "scale": [1, 1]}, {"t": 0.25, "scale": [3, 1]}]}},
    {"name": "Blink", "duration": 0.9, "playTimes": 1,
     "tracks": {"face": [{"t": 0, "display": 0}, {"t": 0.5, "display": 2}]}}
  ]
})";

class ArmatureTest : public AnimFixture {
protected:
    // Writes the file and loads it into a new object on each call, so a test can ask for several
    // independent figures. The load is checked with EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    Armature* Make() {
        Write("Armatures/Hero.arm.json", kHero);
        auto* go = GameObject::Create("Hero");
        auto* arm = go->AddComponent<Armature>();
        EXPECT_TRUE(arm->Load("Armatures/Hero"));
        return arm;
    }
};

TEST_F(ArmatureTest, PlayCountsFireOneCompleteAfterTheLastRepetition) {
    struct Case {
        const char* anim;
        int times;
        float armatureScale;
        float completeAt;  // seconds, < 0: never
    };
    // A count of -1 takes the animation's own playTimes, so Jump runs 2 x 0.5 = 1.0 s and Idle
    // never ends. A count of 0 is endless even for Jump. With an armature scale of 2, two Jumps
    // take 2 x 0.5 / 2 = 0.5 s.
    const Case cases[] = {
        {"Jump", 1, 1, 0.5f}, {"Jump", 3, 1, 1.5f},  {"Jump", -1, 1, 1.0f},  // own count 2
        {"Jump", 0, 1, -1},   {"Blink", 1, 1, 0.9f}, {"Idle", -1, 1, -1},
        {"Jump", 2, 2, 0.5f},  // twice as fast
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.anim) + " x" + std::to_string(c.times));
        Armature* arm = Make();
        arm->SetTimeScale(c.armatureScale);
        std::vector<std::pair<std::string, int>> completes;
        // The listener captures this counter by reference and the loop below uses it as its
        // variable, so each event is stored with the frame it came in.
        int frame = 0;
        arm->AddCompleteListener([&](const std::string& n) { completes.emplace_back(n, frame); });
        arm->Play(c.anim, c.times);
        EXPECT_TRUE(completes.empty()) << "no event from inside Play";
        // 150 frames are 2.5 s, well past the latest expected end at 1.5 s (frame 90), so a second
        // complete event would be caught too.
        for (frame = 1; frame <= 150; ++frame) app->Frames(1);
        if (c.completeAt < 0) {
            EXPECT_TRUE(completes.empty());
            EXPECT_TRUE(arm->IsPlaying());
        } else {
            ASSERT_EQ(completes.size(), 1u);
            EXPECT_EQ(completes[0].first, c.anim);
            // In the frame that reaches the end: frames of 1/60 s add up without drift.
            EXPECT_EQ(completes[0].second, std::lround(c.completeAt * 60));
            EXPECT_FALSE(arm->IsPlaying());
            // The name of the finished animation stays readable after the end; only IsPlaying
            // changes.
            EXPECT_EQ(arm->CurrentAnimation(), c.anim);
        }
        // The listener refers to variables of this loop round, so the object has to be gone before
        // the round ends. The frame lets the destroy take effect.
        Destroy(arm->gameObject());
        app->Frames(1);
    }
}

TEST_F(ArmatureTest, ListenersMayPlayAgainRemoveThemselvesOrDestroyTheObject) {
    Armature* arm = Make();
    std::vector<std::string> seen;
    int self = 0;
    // The id is only known once AddCompleteListener has returned, so the lambda reads it through
    // the reference when the event comes. Removing itself during the event must not make the
    // armature skip the next listener.
    self = arm->AddCompleteListener([&](const std::string& n) {
        seen.push_back("once:" + n);
        arm->RemoveCompleteListener(self);
    });
    arm->AddCompleteListener([&](const std::string& n) {
        seen.push_back(n);
        // Starting Blink from inside Jump's event must work. Blink's own end comes back here with
        // another name, so the chain stops there.
        if (n == "Jump") arm->Play("Blink", 1);
    });
    arm->Play("Jump", 1);
    app->Seconds(0.2);
    arm->Play("Jump", 1);  // replacing a running play sends nothing for it
    // Jump needs 0.5 s from its restart and Blink 0.9 s after it, 1.4 s in all, so both have ended
    // within the 2 s.
    app->Seconds(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"once:Jump", "Jump", "Blink"}));

    // The reference turns false once the object is destroyed, which can be tested when the raw arm
    // pointer may no longer be used.
    Ref<GameObject> go(arm->gameObject());
    // The object dies while its own event is being sent. The listener added after this one must
    // then not be called, although it was registered when the event began.
    arm->AddCompleteListener([&](const std::string&) { DestroyImmediate(go.get()); });
    arm->AddCompleteListener([&](const std::string&) { ADD_FAILURE() << "called after the destroy"; });
    arm->Play("Jump", 1);
    app->Seconds(1);
    EXPECT_FALSE(go);
}

TEST_F(ArmatureTest, LookUpsAndStop) {
    Armature* arm = Make();
    EXPECT_TRUE(arm->HasAnimation("Jump"));
    // Animation names are matched with their case.
    EXPECT_FALSE(arm->HasAnimation("jump"));
    EXPECT_FLOAT_EQ(arm->Duration("Idle"), 0.25f);
    // An unknown name gives a length of 0.
    EXPECT_FLOAT_EQ(arm->Duration("Nope"), 0.0f);
    EXPECT_EQ(arm->CurrentAnimation(), "");
    arm->Play("Nope", 1);
    EXPECT_FALSE(arm->IsPlaying());
    EXPECT_TRUE(app->HasLog("armature Armatures/Hero has no animation \"Nope\""));
    arm->Play("Idle", 0);
    EXPECT_EQ(arm->CurrentAnimation(), "Idle");
    app->Frames(3);
    arm->Stop();
    // Stop keeps the time it reached, and later frames must not move it.
    float t = arm->CurrentTime();
    app->Frames(3);
    EXPECT_FALSE(arm->IsPlaying());
    EXPECT_FLOAT_EQ(arm->CurrentTime(), t);

    // The game's time scale stops armatures.
    arm->Play("Idle", 0);
    Time::SetTimeScale(0);
    app->Frames(5);
    // Zero shows two things: Play started again from the beginning, although the earlier run was
    // stopped part way, and the five frames added nothing.
    EXPECT_FLOAT_EQ(arm->CurrentTime(), 0.0f);
    // The time scale is global, so it is put back to 1.
    Time::SetTimeScale(1);
}

TEST_F(ArmatureTest, KeysInterpolateWithEasingAndUnkeyedValuesStayAtRest) {
    Armature* arm = Make();
    arm->Play("Jump", 1);
    // Advance moves the armature by the given seconds without running a frame. 0.25 s is half of
    // Jump.
    arm->Advance(0.25f);
    const auto* body = arm->GetPartPose("body");
    ASSERT_NE(body, nullptr);
    // outQuad at half way: 0.75 of the way.
    EXPECT_NEAR(body->pos.x, 1.5f, 1e-4f);
    // A keyed position replaces the rest position and is not added to it: 0.75 x 4 = 3, although
    // the body rests at y = 1.
    EXPECT_NEAR(body->pos.y, 3.0f, 1e-4f);
    EXPECT_NEAR(body->rot, 67.5f, 1e-3f);
    EXPECT_NEAR(body->scale.x, 1.0f, 1e-6f);

    arm->Play("Idle", 0);  // Jump's position is not keyed here: back to the rest position
    // Play applies the pose for time 0 at once, so the rest position is back before any Advance.
    EXPECT_NEAR(arm->GetPartPose("body")->pos.y, 1.0f, 1e-6f);
    // 0.375 s in a loop of 0.25 s leaves 0.125 s, which is half way from scale 1 to 3, hence 2
    // below.
    arm->Advance(0.125f + 0.25f);  // wraps into the second loop
    EXPECT_NEAR(arm->GetPartPose("body")->scale.x, 2.0f, 1e-4f);

    // Child placement goes through the parent: face sits 0.5 above the body's pivot, flipped mirrors x.
    arm->SetFlipX(true);
    Affine m = arm->PartMatrix(arm->data()->FindPart("face"));
    Vec2 p = m.Apply({0, 0});
    // The body is at its rest height 1 and its y scale is 1, so the face comes out at 1 + 0.5 =
    // 1.5.
    EXPECT_NEAR(p.y, 1.5f, 1e-4f);
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    // A negative first matrix element means that the x axis is mirrored. The face's own x is 0, so
    // its position alone could not show the flip.
    EXPECT_LT(m.a, 0);
}

TEST_F(ArmatureTest, SlotDisplaySwitchesAtKeysAndCodeSetsHoldUntilTheNextKey) {
    Armature* arm = Make();
    EXPECT_EQ(arm->GetSlot("nope"), nullptr);
    EXPECT_EQ(arm->GetSlot("body"), nullptr);  // a plain part is no slot
    Slot* face = arm->GetSlot("face");
    ASSERT_NE(face, nullptr);
    // Before anything plays, the slot shows the index given as "display" in the file.
    EXPECT_EQ(face->displayIndex(), 1);
    EXPECT_EQ(face->currentSprite(), "Sprites/b");

    arm->Play("Blink", 1);
    // The key at time 0 is applied by Play itself, without an Advance.
    EXPECT_EQ(face->displayIndex(), 0);
    face->SetDisplayIndex(1);
    // No key lies between 0 and 0.3 s, so the index set by code stays.
    arm->Advance(0.3f);
    EXPECT_EQ(face->displayIndex(), 1);
    // The time is now 0.6 s, past the key at 0.5 s, which takes over from the index set by code.
    arm->Advance(0.3f);
    EXPECT_EQ(face->displayIndex(), 2);
    EXPECT_EQ(face->currentSprite(), "Sprites/c");
    // The slot has the indices 0 to 2. Values on either side of them show an empty sprite name and
    // are not clamped to the nearest display.
    face->SetDisplayIndex(-1);
    EXPECT_EQ(face->currentSprite(), "");
    face->SetDisplayIndex(7);
    EXPECT_EQ(face->currentSprite(), "");
}

TEST_F(ArmatureTest, FileThatDoesNotParseLogsFileAndLineAndPlaysNothing) {
    struct Case {
        const char* text;
        const char* where;
    };
    // The line breaks inside each text decide the line number expected in the message. 1e999
    // already fails in the JSON parser, while 1e300 still fits a double, so it parses and is then
    // refused by the check on the part.
    const Case cases[] = {
        {"{\n \"name\": \"Bad\",\n \"parts\": [,]\n}", "Armatures/Bad.arm.json:3: not valid JSON"},
        // A number beyond a double's range is refused like any other bad JSON, not thrown at the game.
        {"{\n \"name\": \"Bad\",\n \"parts\": [{\"name\": \"a\", \"pos\": [1e999, 0]}]\n}",
         "Armatures/Bad.arm.json:3: not valid JSON: number overflow"},
        {"{\n \"name\": \"Bad\",\n \"parts\": [{\"name\": \"a\",\n \"pos\": [1e300, 0]}]\n}",
         "Armatures/Bad.arm.json:4: part \"a\": \"pos\" is [x, y]"},
        {"{\n \"name\": \"Bad\",\n \"parts\": [\n  {\"name\": \"a\", \"parent\": \"zz\"}\n ]\n}",
         "Armatures/Bad.arm.json:4: part \"a\": its parent must be listed before it"},
        {"{\"name\": \"Bad\", \"parts\": [{\"name\": \"a\"}],\n \"animations\": [\n"
         "  {\"name\": \"Go\", \"duration\": 1, \"tracks\": {\"a\": [{\"t\": 0, \"ease\": \"wobbly\"}]}}]}",
         "Armatures/Bad.arm.json:3: track \"a\": unknown ease \"wobbly\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Old log lines are dropped so that the first one left is the error from this case.
        app->ClearCaptures();
        Write("Armatures/Bad.arm.json", c.text);
        auto* arm = GameObject::Create("Bad")->AddComponent<Armature>();
        EXPECT_FALSE(arm->Load("Armatures/Bad"));
        ASSERT_FALSE(app->Logs().empty());
        EXPECT_EQ(app->Logs().front().level, LogLevel::Error);
        EXPECT_NE(app->Logs().front().text.find(c.where), std::string::npos) << app->Logs().front().text;
        // A failed load leaves no animations behind, not even those the file named before the
        // error, and the empty name matches nothing.
        for (const char* name : {"Go", "Jump", ""}) EXPECT_FALSE(arm->HasAnimation(name));
        arm->Play("Go", 1);
        app->Frames(2);
        EXPECT_FALSE(arm->IsPlaying());
    }
    auto* missing = GameObject::Create("Missing")->AddComponent<Armature>();
    EXPECT_FALSE(missing->Load("Armatures/Nowhere"));
    EXPECT_TRUE(app->HasLog("armature Armatures/Nowhere: no armature file Armatures/Nowhere.arm.json"));
}

TEST_F(ArmatureTest, ClonesKeepTheFigureAndPlayStateButNotTheListeners) {
    Armature* arm = Make();
    int calls = 0;
    arm->AddCompleteListener([&](const std::string&) { ++calls; });
    // Jump has no track for the face, so this index is still 2 when the figure is cloned.
    arm->GetSlot("face")->SetDisplayIndex(2);
    arm->SetColor({1, 1, 1, 0.5f});
    arm->Play("Jump", 1);
    // Six frames put Jump at 0.1 s, so the copy is taken in the middle of a play.
    app->Frames(6);
    GameObject* copy = Instantiate(arm->gameObject());
    auto* twin = copy->GetComponent<Armature>();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->CurrentAnimation(), "Jump");
    EXPECT_FLOAT_EQ(twin->CurrentTime(), arm->CurrentTime());
    EXPECT_EQ(twin->GetSlot("face")->displayIndex(), 2);
    // Each figure owns its slots; a shared one would let the copy change the original's face.
    EXPECT_NE(twin->GetSlot("face"), arm->GetSlot("face"));
    EXPECT_FLOAT_EQ(twin->color().a, 0.5f);
    // Only 0.4 s of Jump are left, so both figures reach the end here, and a listener copied to
    // the twin would raise the count to 2.
    app->Seconds(1);
    EXPECT_FALSE(twin->IsPlaying());
    EXPECT_EQ(calls, 1);  // the original's only
}

TEST_F(ArmatureTest, ShippedSampleFigureLoadsAndItsSceneRuns) {
    // The shipped assets replace the fixture's temporary folder for this test. TearDown puts back
    // the folder saved in SetUp, so nothing needs undoing here.
    Resources::SetAssetDir(std::string(LH_SOURCE_DIR) + "/assets/static");
    auto* arm = GameObject::Create("Waver")->AddComponent<Armature>();
    ASSERT_TRUE(arm->Load("platform-sample/Waver"));
    EXPECT_EQ(arm->AnimationNames(), (std::vector<std::string>{"Idle", "Jump", "Wave"}));
    ASSERT_NE(arm->GetSlot("face"), nullptr);
    EXPECT_EQ(arm->GetSlot("face")->displayCount(), 2);

    app->Start("PlatformAnimSample");
    app->Seconds(2.5);
    EXPECT_TRUE(app->HasLog("anim sample: landed"));
    EXPECT_EQ(app->TraceWith({"\"ev\":\"anim\"", "\"Jump\"", "\"complete\""}).size(), 1u);
    // The log is checked from the start of the test, so an error while loading the figure fails it
    // as well as one in the scene.
    for (const auto& l : app->Logs()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

}  // namespace
}  // namespace lh::test
