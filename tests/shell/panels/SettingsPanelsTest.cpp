// The settings panel's toggles and slides, and the host calls of the about, contact and like-us panels.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/AudioManager.h"
#include "platform/base/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Toggle.h"
#include "shell/panels/SpreadUI.h"
#include "tests/shell/panels/PanelsTestSupport.h"

namespace lh {
namespace {

using test::TestApp;
namespace fs = std::filesystem;

// Looked up afresh on each call, so once a second TestApp has started this gives that run's
// object, not a pointer kept from an earlier scene.
SpreadUI* Spread() {
    return GameObject::FindObjectOfType<SpreadUI>();
}

// The settings store of a finished run, as the next run in the same data folder finds it.
void CopyStore(const std::string& from, const std::string& to) {
    // The empty suffix is the store file itself; the other two are the side files SQLite may keep
    // next to it, copied only if they are there.
    for (const char* ext : {"", "-wal", "-shm"})
        if (fs::exists(from + ext)) fs::copy_file(from + ext, to + ext, fs::copy_options::overwrite_existing);
}

TEST(SettingsPanel, TogglesShowTheRestoredSwitchesAndAToggleSurvivesARestart) {
    // Each TestApp deletes its data folder when destroyed, so the store is kept in a folder of its
    // own between the two runs.
    const std::string saved = test::MakeTempDir("lh-store") + "/settings.db";
    {
        TestApp app;
        app.Start("PanelsTestScene");
        app.Frames(2);
        for (Toggle* t : {Spread()->togBGM.get(), Spread()->togEffect.get(), Spread()->togVoice.get()})
            EXPECT_TRUE(t->isOn());
        Spread()->Show(app.FindAny("settingsPanel"));
        // Lets the opening slide end, so the click lands on a toggle that is at rest.
        app.Seconds(0.6);
        ASSERT_TRUE(app.Click("togEffect"));
        app.Frames(1);
        EXPECT_TRUE(AudioManager::Instance()->IsMuteEffect());
        EXPECT_FALSE(Spread()->togEffect->isOn());
        // The fallback of -1 differs from each volume expected here, so a key that was never
        // written fails the check.
        EXPECT_EQ(Prefs::GetFloat("EffectVolume", -1), 0);
        const std::string file = Prefs::File();
        // Closed before the copy, so the files are not taken while the store is still in use.
        Prefs::Close();
        CopyStore(file, saved);
    }
    TestApp app;
    // The second run already has a store of its own. It is closed, overwritten and reopened before
    // Start, because the scene takes its switches from what is stored then.
    const std::string file = Prefs::File();
    Prefs::Close();
    CopyStore(saved, file);
    ASSERT_TRUE(Prefs::Open(file));
    Prefs::SetFloat("BGMVolume", 0.3f);  // any value but the default means off
    app.Start("PanelsTestScene");
    app.Frames(2);
    EXPECT_FALSE(Spread()->togBGM->isOn());
    EXPECT_FALSE(Spread()->togEffect->isOn());
    EXPECT_TRUE(Spread()->togVoice->isOn());
    EXPECT_TRUE(AudioManager::Instance()->IsMuteBGM());
    // This mute comes from the 0 saved by the first run and the music's from the 0.3 above; voice
    // was never touched and stays on.
    EXPECT_TRUE(AudioManager::Instance()->IsMuteEffect());
    EXPECT_FALSE(AudioManager::Instance()->IsMuteVoice());
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVolume", -1), 0.3f);  // showing the switch writes nothing
    // Switching music on again from its toggle.
    Spread()->Show(app.FindAny("settingsPanel"));
    app.Seconds(0.6);
    ASSERT_TRUE(app.Click("togBGM"));
    app.Frames(1);
    EXPECT_FALSE(AudioManager::Instance()->IsMuteBGM());
    // Switching on stores 0.4 and does not bring back the earlier 0.3.
    EXPECT_FLOAT_EQ(Prefs::GetFloat("BGMVolume", -1), 0.4f);
}

TEST(SettingsPanel, ShowAndCloseSlideThePanelWithTheMask) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    GameObject* panel = app.FindAny("settingsPanel");
    GameObject* mask = app.FindAny("goMask");
    Spread()->Show(panel);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(mask->activeSelf());
    app.Seconds(0.55);
    EXPECT_NEAR(panel->transform()->localPosition().y, 0, 0.01f);
    Spread()->Close(panel);
    // Halfway through the close the panel must still be active; it may be hidden only when the
    // slide has ended, 0.6 seconds after Close.
    app.Seconds(0.3);
    EXPECT_TRUE(panel->activeSelf());
    app.Seconds(0.3);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(mask->activeSelf());
    EXPECT_NEAR(panel->transform()->localPosition().y, SpreadUI::kHiddenY, 0.01f);
    // One for Show and one for Close.
    EXPECT_EQ(test::Effects(app, "按钮"), 2);
}

// Each button of the small panels makes its host call once per press, and lets time run again.
TEST(SettingsPanel, EachButtonMakesItsHostCallOncePerPress) {
    // A null method marks a button that must make no host call.
    const struct {
        const char* panel;
        const char* button;
        const char* method;
        const char* arg;
    } cases[] = {
        {"aboutPanel", "关于我们", "OpenWebSite", "https://www.example.com/littlehelpers"},
        {"aboutPanel", "隐私协议", "GoToProtocol", ""},
        {"contactPanel", "发邮件", "SendEmail", ""},
        {"contactPanel", "聊天", "SendQQMsg", ""},
        {"likePanel", "喜欢", "RateMe", ""},
        {"likePanel", "不喜欢", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        TestApp app;
        app.Start("PanelsTestScene");
        app.Frames(2);
        GameObject* panel = app.FindAny(c.panel);
        Spread()->Show(panel);
        app.Seconds(0.6);
        // Stopped only after the slide, so a scale of 1 further down can only come from the press.
        Time::SetTimeScale(0);
        ASSERT_TRUE(app.Click(c.button));
        app.Frames(2);
        if (c.method) {
            // The total is checked as well as the named call, so an extra call to some other
            // method fails too.
            ASSERT_EQ(test::Recorder().Calls().size(), 1u);
            EXPECT_EQ(test::HostCalls(c.method, c.arg), 1);
        } else {
            EXPECT_TRUE(test::Recorder().Calls().empty());
        }
        if (std::string(c.panel) != "aboutPanel") {
            EXPECT_EQ(Time::timeScale(), 1);
        }
        // The scale is shared by the whole process, and the about rows are not checked for it, so
        // it is put back before the next row.
        Time::SetTimeScale(1);
    }
}

TEST(SettingsPanel, TheAboutTextsCloseWithTheirButtons) {
    TestApp app;
    app.Start("PanelsTestScene");
    app.Frames(2);
    Spread()->Show(app.FindAny("aboutPanel"));
    app.Seconds(0.6);
    EXPECT_FALSE(app.Find("goScroll_Cn") && app.Find("goScroll_En"));  // the run's language only
    // The button is chosen by the text that is showing, so the test holds for either language.
    const char* close = app.Find("goScroll_Cn") ? "btnClose_Cn" : "btnClose_En";
    ASSERT_TRUE(app.Click(close));
    app.Frames(1);
    EXPECT_FALSE(app.Find("goScroll_Cn"));
    EXPECT_FALSE(app.Find("goScroll_En"));
}

}  // namespace
}  // namespace lh
