// The audio manager (switches, pools, free timers, cache) and the voice sequencer (lists sharing one
// position, finishing, stopping, muting), over fixture clips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/LanguageLocalization.h"
#include "core/VoiceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/Prefs.h"
#include "tests/core/CoreTestSupport.h"

namespace lh {
namespace {

// This scene holds only a camera and places no manager, so tests that start here use the one
// AudioManager::Instance() gives them.
SceneRegistrar regPlain("CoreAudioScene", [] { GameObject::Create("Main Camera"); });
// A scene that places its own manager copy, with voice forced off.
SceneRegistrar regCopy("CoreAudioCopy", [] {
    // The flag differs from the state of the manager already running, so a test that loads this
    // scene can tell whether the copy's setting leaked into the survivor.
    GameObject::Create("AudioManager")->AddComponent<AudioManager>()->muteVoiceForever = true;
});

// The clip lengths are the clock of these tests: pool entries come free and voice lists move on by
// them, so changing a length here shifts the waits and frame counts expected below.
class Audio : public ::testing::Test {
protected:
    Audio() {
        assets.Clip("Audio/Effect/ding", 0.5);
        assets.Clip("Audio/Effect/loop", 0.2);
        assets.Clip("Audio/BGM/music", 2);
        assets.Clip("Audio/Voice/hi", 0.25);
        assets.Clip("Audio/Voices/v1", 0.5);
        assets.Clip("Audio/Voices/v2", 0.25);
        assets.Clip("Audio/Voices/v3", 0.5);
        assets.Clip("Audio/Voices/English/v1", 0.75);  // v2 and v3 have no English recording
    }
    void Start(const std::string& scene = "CoreAudioScene") {
        app.Start(scene);
        app.Frames(1);
    }
    AudioManager& am() { return *AudioManager::Instance(); }
    // Declared before app, so the clips are in place before the app is built, and the directory is
    // destroyed after it.
    test::AssetDir assets;
    test::TestApp app;
};

// Each case builds its own app, because the switches are read back from stored values and a
// manager left from the case before would keep its state.
TEST(AudioSwitches, RestoredFromTheStoredValues) {
    test::AssetDir assets;
    struct Case {
        bool stored;
        float bgm, effect, voice;
        bool offBgm, offEffect, offVoice;
    };
    // The first four columns are the input, the last three the expected mute states. In the third
    // case 0.4 is the music default, so music stays on, while voice at 0.5 differs from its
    // default of 1 and counts as off.
    const std::vector<Case> cases = {
        {false, 0, 0, 0, false, false, false},     // first start: defaults written, all on
        {true, 0, 1, 1, true, false, false},       // a stored 0 means off
        {true, 0.4f, 0, 0.5f, false, true, true},  // anything but the default means off
    };
    for (const auto& c : cases) {
        test::TestApp run;
        // The values must be stored before the scene starts and the manager is first used; written
        // later, they would not be what the switches are restored from.
        if (c.stored) {
            Prefs::SetFloat("BGMVolume", c.bgm);
            Prefs::SetFloat("EffectVolume", c.effect);
            Prefs::SetFloat("VoiceVolume", c.voice);
        }
        run.Start("CoreAudioScene");
        AudioManager& m = *AudioManager::Instance();
        EXPECT_EQ(m.IsMuteBGM(), c.offBgm);
        EXPECT_EQ(m.IsMuteEffect(), c.offEffect);
        EXPECT_EQ(m.IsMuteVoice(), c.offVoice);
        // The fallback of -1 is no default of any channel, so these checks pass only if the first
        // start really wrote the values.
        if (!c.stored) {
            EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVolume", -1), 0.4f);
            EXPECT_FLOAT_EQ(Prefs::GetFloat("EffectVolume", -1), 1);
            EXPECT_FLOAT_EQ(Prefs::GetFloat("VoiceVolume", -1), 1);
        }
    }
}

TEST_F(Audio, EffectPoolGrowsAndReusesEntriesAfterTheirClipLength) {
    Start();
    AudioSource* a = am().PlayEffect("ding", false);
    AudioSource* b = am().PlayEffect("ding", false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    ASSERT_EQ(am().effectPool().size(), 2u);
    EXPECT_EQ(am().effectPool()[0].obj->name(), "ding");
    EXPECT_TRUE(a->gameObject()->keptAcrossLoads());
    AudioSource* looping = am().PlayEffect("loop", true);
    ASSERT_EQ(am().effectPool().size(), 3u);

    SceneManager::LoadScene("CoreAudioScene");  // pooled sources and their timers live across loads
    // Both dings last 0.5 s: at 0.45 s they still hold their entries, at 0.55 s they have released
    // them. The 0.2 s loop has by then run past its own length more than twice and must still hold
    // its entry.
    app.Seconds(0.45);
    EXPECT_FALSE(am().effectPool()[0].IsFree());
    app.Seconds(0.1);
    EXPECT_TRUE(am().effectPool()[0].IsFree());
    EXPECT_TRUE(am().effectPool()[1].IsFree());
    EXPECT_FALSE(am().effectPool()[2].IsFree());  // a loop keeps its entry
    EXPECT_TRUE(looping->isPlaying());

    EXPECT_EQ(am().PlayEffect("ding", false), a);  // the first free entry
    EXPECT_EQ(am().effectPool().size(), 3u);
    EXPECT_TRUE(am().StopEffect("loop"));
    EXPECT_TRUE(am().effectPool()[2].IsFree());
    EXPECT_FALSE(am().StopEffect("nothing"));
    // Four plays used two names, so a repeated name shares one cached clip, and the failed stop of
    // an unknown name adds none.
    EXPECT_EQ(am().CachedClipCount(), 2u);

    // Three plays of ding and one of loop. Neither the stops nor the loop's repeats add a matching
    // line.
    auto sounds = app.TraceWith({R"("ev":"sound","channel":"effect")"});
    EXPECT_EQ(sounds.size(), 4u);
}

// A sound stopped early frees its entry at once; the next sound takes it and plays its whole length,
// whatever the first sound's timer had left.
TEST_F(Audio, AnEntryStoppedEarlyAndReusedPlaysTheNewSoundToItsEnd) {
    Start();
    AudioSource* first = am().PlayEffect("ding", false);  // 0.5 s
    ASSERT_TRUE(first);
    // The first play would have ended at 0.5 s. The second starts at 0.3 s and ends at 0.8 s, so
    // the check at 0.6 s lies between the two ends and the one at 0.9 s after both.
    app.Seconds(0.3);
    EXPECT_TRUE(am().StopEffect("ding"));
    AudioSource* second = am().PlayEffect("ding", false);
    EXPECT_EQ(second, first);
    app.Seconds(0.3);  // past the first play's end: its timer must leave the second one alone
    EXPECT_FALSE(am().effectPool()[0].IsFree());
    EXPECT_TRUE(second->isPlaying());
    app.Seconds(0.3);
    EXPECT_TRUE(am().effectPool()[0].IsFree());
}

TEST_F(Audio, MissingOrEmptyNamesPlayNothing) {
    Start();
    // Drops what startup logged, so the empty log below speaks for the empty name alone. An empty
    // name is silent, while a missing clip logs once on each of the three channels.
    app.ClearCaptures();
    EXPECT_EQ(am().PlayEffect("", false), nullptr);
    EXPECT_TRUE(app.Logs().empty());
    EXPECT_EQ(am().PlayEffect("nope", false), nullptr);
    EXPECT_EQ(am().PlayBGM("nope"), nullptr);
    EXPECT_EQ(am().PlayVoice("nope"), nullptr);
    EXPECT_EQ(app.CountLog("找不到音频文件nope"), 3);
    EXPECT_TRUE(app.TraceWith({R"("ev":"sound")"}).empty());
    EXPECT_TRUE(am().effectPool().empty());
}

TEST_F(Audio, MutingReachesPlayingSourcesAtOnceAndIsStored) {
    Start();
    AudioSource* fx = am().PlayEffect("loop", true);
    AudioSource* bgm = am().PlayBGM("music");
    AudioSource* voice = am().PlayVoice("hi");
    ASSERT_TRUE(fx && bgm && voice);
    EXPECT_FLOAT_EQ(bgm->volume(), 0.4f);
    // No frame runs between these clicks and the volume checks, so the change has to reach the
    // playing sources inside the call itself. Muting sets the volume to 0 and keeps the source,
    // which is why the same fx is heard again after the second effect click.
    am().OnClickEffect();
    am().OnClickBGM();
    am().OnClickVoice();
    EXPECT_FLOAT_EQ(fx->volume(), 0);
    EXPECT_FLOAT_EQ(bgm->volume(), 0);
    EXPECT_FLOAT_EQ(voice->volume(), 0);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("EffectVolume", -1), 0);
    EXPECT_FLOAT_EQ(am().PlayEffect("ding", false)->volume(), 0);  // started while muted
    am().OnClickEffect();
    EXPECT_FLOAT_EQ(fx->volume(), 1);
    EXPECT_FLOAT_EQ(Prefs::GetFloat("EffectVolume", -1), 1);
    EXPECT_TRUE(am().IsMuteBGM());
}

TEST_F(Audio, MusicRestartsAndSurvivesSceneLoads) {
    Start();
    AudioSource* bgm = am().PlayBGM("music");
    app.Seconds(0.5);
    EXPECT_GT(bgm->time(), 0.4);
    // Playing the same music again returns the same source, wound back to its start.
    EXPECT_EQ(am().PlayBGM("music"), bgm);
    EXPECT_LT(bgm->time(), 0.01);
    SceneManager::LoadScene("CoreAudioScene");
    app.Frames(2);
    ASSERT_TRUE(am().bgmObject());
    EXPECT_EQ(am().bgmObject()->name(), "music");
    EXPECT_TRUE(bgm->isPlaying());
    // Two calls, two play lines: the scene load carried the music on without starting it again.
    EXPECT_EQ(app.TraceWith({R"("channel":"bgm","name":"music","action":"play")"}).size(), 2u);
}

TEST_F(Audio, FirstManagerWinsAndVoiceForeverStaysOff) {
    Start();
    AudioManager* first = &am();
    SceneManager::LoadScene("CoreAudioCopy");
    app.Frames(2);
    EXPECT_EQ(&am(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_FALSE(am().IsMuteVoice());  // the copy's setting went with it

    // Voice is on at this point, so the first click would mute it in any case. The second click,
    // which would normally switch it back on, is the one that proves the flag.
    first->muteVoiceForever = true;
    am().OnClickVoice();
    EXPECT_TRUE(am().IsMuteVoice());
    am().OnClickVoice();
    EXPECT_TRUE(am().IsMuteVoice());
}

// ---- voice sequencer ----

class Voices : public Audio {
protected:
    // Runs after the Audio constructor, so the clips exist before the scene starts.
    void SetUp() override { Start(); }
    VoiceManager& vm() { return *VoiceManager::Instance(); }
    std::string Playing() {
        // An empty string stands for silence of any kind: no source, no clip, or a clip that is
        // not playing.
        AudioSource* s = vm().voiceSource();
        return s && s->clip() && s->isPlaying() ? s->clip()->name() : "";
    }
    // Frames until pred holds (at most n).
    int FramesUntil(const std::function<bool()>& pred, int n = 300) {
        // The condition is tested before each frame, so 0 means it held already and the result is
        // the number of frames run. The state after the last allowed frame is not tested.
        for (int i = 0; i < n; ++i) {
            if (pred()) return i;
            app.Frames(1);
        }
        return -1;
    }
};

TEST_F(Voices, ListFinishesOneClipLengthAfterItsLastLineEvenWhenMuted) {
    EXPECT_EQ(vm().ClipCount(), 3u);
    for (bool muted : {false, true}) {
        SCOPED_TRACE(muted);
        vm().ChangeVoiceMuteState(muted);
        // Set by hand so that the false expected after PlayVoices can only come from that call.
        vm().IsFinishEffect = true;
        vm().PlayVoices(std::vector<std::string>{"v1", "v2"});
        EXPECT_FALSE(vm().IsFinishEffect);
        EXPECT_EQ(Playing(), "v1");
        // Frames last 1/60 s, so 0.5 s is 30 of them. The muted round expects the same counts: the
        // list follows clip lengths, not what can be heard.
        EXPECT_EQ(FramesUntil([&] { return Playing() == "v2"; }), 30);    // v1 lasts 0.5 s
        EXPECT_EQ(FramesUntil([&] { return vm().IsFinishEffect; }), 15);  // v2 lasts 0.25 s
        EXPECT_EQ(vm().index(), VoiceManager::kStopped);
        EXPECT_EQ(Playing(), "");
    }
    EXPECT_EQ(app.TraceWith({R"("channel":"voices","name":"v2")"}).size(), 2u);
}

TEST_F(Voices, ListsShareOnePositionAndStoppingResetsIt) {
    vm().PlayVoices(std::vector<std::string>{"v1", "v3", "v1"});
    // The first line takes 30 frames, so one more lands on the second.
    app.Frames(31);  // on the first list's second line
    ASSERT_EQ(vm().index(), 1);
    vm().PlayVoices(std::vector<std::string>{"v2", "v2", "v3"});
    EXPECT_EQ(Playing(), "v2");  // the second list's second line
    // The second list begins with v2 twice, so the name alone cannot tell its first line from its
    // second; the position does.
    EXPECT_EQ(vm().index(), 1);

    vm().StopDelayCallVoices();
    EXPECT_EQ(Playing(), "");
    // Longer than what was left of either list, so a pending step of either one would have shown
    // up by now.
    app.Seconds(2);
    EXPECT_EQ(Playing(), "");  // no later line starts
    EXPECT_EQ(vm().index(), VoiceManager::kStopped);
    vm().PlayVoices(std::vector<std::string>{"v3", "v1"});
    EXPECT_EQ(Playing(), "v3");  // the next list starts at its first line
    EXPECT_EQ(vm().index(), 0);
}

TEST_F(Voices, SingleLinesAndBadInputLeaveTheListAlone) {
    EXPECT_EQ(vm().PlayVoices("nope"), nullptr);
    // An empty list is accepted, but it leaves the position at 0 and does not raise
    // IsFinishEffect.
    vm().PlayVoices(std::vector<std::string>{});
    EXPECT_EQ(vm().index(), 0);
    EXPECT_FALSE(vm().IsFinishEffect);

    vm().PlayVoices(std::vector<std::string>{"v1", "missing", "v2"});
    auto clip = vm().PlayVoices("v3");  // replaces the sound, not the list
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "v3");
    EXPECT_EQ(vm().PlayVoices("nope"), nullptr);
    EXPECT_EQ(Playing(), "v3");
    // The list goes on by v1's 0.5 s although v3 is what sounds. It reaches the missing second
    // line and stays there; v2 would have been over well before 1.5 s.
    app.Seconds(1.5);
    EXPECT_EQ(vm().index(), 1);  // stopped silently at the missing line
    EXPECT_FALSE(vm().IsFinishEffect);
}

TEST_F(Voices, EachLanguagePlaysItsOwnRecordingAndTheTraceSaysWhich) {
    struct Case {
        const char* language;
        double v1Length;
        int framesToV2;
        const char* v1Lang;
    };
    const Case cases[] = {{"Chinese", 0.5, 30, "zh"}, {"English", 0.75, 45, "en"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageLocalization::SetLanguage(c.language, false);
        app.ClearCaptures();
        EXPECT_DOUBLE_EQ(vm().ClipLength("v1"), c.v1Length);
        EXPECT_DOUBLE_EQ(vm().ClipLength("v2"), 0.25);  // no English recording: the Chinese one
        vm().PlayVoices(std::vector<std::string>{"v1", "v2"});
        EXPECT_EQ(FramesUntil([&] { return Playing() == "v2"; }), c.framesToV2);  // lists follow the length
        EXPECT_EQ(FramesUntil([&] { return vm().IsFinishEffect; }), 15);
        // The pattern includes the closing brace right after the language, so it matches only a
        // line without the muted field, which the last play in this test does carry.
        const std::string v1 = R"("name":"v1","action":"play","lang":")" + std::string(c.v1Lang) + R"("})";
        EXPECT_EQ(app.TraceWith({v1}).size(), 1u);
        EXPECT_EQ(app.TraceWith({R"("name":"v2","action":"play","lang":"zh"})"}).size(), 1u);
    }
    // A play on a muted source says so.
    vm().ChangeVoiceMuteState(true);
    // The language is still English from the last pass of the loop, hence "en" below. Clearing
    // leaves this one play to count.
    app.ClearCaptures();
    ASSERT_TRUE(vm().PlayVoices("v1"));
    EXPECT_EQ(app.TraceWith({R"("name":"v1","action":"play","lang":"en","muted":true})"}).size(), 1u);
    EXPECT_EQ(vm().EnglishClipCount(), 1u);
}

}  // namespace
}  // namespace lh
