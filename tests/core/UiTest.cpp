// UI-bound helpers: the press-on-UI test, the pointer hub, the language panel and language groups.
#include <gtest/gtest.h>

#include "core/CheckClickUIObj.h"
#include "core/EntranceItemLangMgr.h"
#include "core/EventTriggerListener.h"
#include "core/LanguageLocalization.h"
#include "core/LanguageMgr.h"
#include "core/UI_LanguageMgr.h"
#include "core/VoiceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIFactory.h"
#include "tests/core/CoreTestSupport.h"

namespace lh {
namespace {

// Records, every frame, what the press-on-UI test says (as a game's input handler asks it).
class PressProbe : public Behaviour {
public:
    // Static, so it outlives the app and its scene. It grows by one entry per probe and frame,
    // which is why a test clears it right before the frames it measures.
    static inline std::vector<bool> seen;
    void Update() override { seen.push_back(CheckClickUIObj::CheckIsClickUIObj()); }
};

// A canvas with one button in the middle of the screen and an empty area elsewhere; a language
// panel; two language groups.
SceneRegistrar regUi("CoreUiScene", [] {
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    UIFactory::CreateButton("btn", canvas->transform(), "", "ok", {0, 0}, {300, 200});
    UI_LanguageMgr* panel = UI_LanguageMgr::CreatePanel(canvas->transform());
    panel->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 400});
    // Pictures with writing, by their objects' names: one that each language folder has, one missing.
    for (const char* name : {"title", "missing"})
        panel->_imgs.push_back(UIFactory::CreateImage(name, panel->transform(), "", {0, -200}, {10, 10}));
    GameObject::Create("probe")->AddComponent<PressProbe>();
    auto* groups = GameObject::Create("groups")->AddComponent<EntranceItemLangMgr>();
    groups->CNItems.push_back(GameObject::Create("cn"));
    groups->ENGItems.push_back(GameObject::Create("eng"));
});

// In screen pixels, where the centred button lies. DownScreen takes such a point as it is, while
// Touch needs it in world units.
Vec2 Centre() {
    return {Screen::width() / 2.0f, Screen::height() / 2.0f};
}

TEST(PressOnUI, TouchRules) {
    test::TestApp app;
    app.Start("CoreUiScene");
    app.Frames(1);
    const Vec2 ui = Centre(), world = {100, 100};
    struct Case {
        const char* what;
        std::vector<std::pair<int, Vec2>> fingers;
        bool want;
    };
    // With no finger down the answer is true, the same as on UI, so a false can only come from a
    // finger that is off UI. One such finger is enough, even beside another on the button.
    const std::vector<Case> cases = {
        {"no touch", {}, true},
        {"one finger on UI", {{0, ui}}, true},
        {"one finger off UI", {{0, world}}, false},
        {"two fingers, the second off UI", {{0, ui}, {1, world}}, false},
        {"two fingers on UI", {{0, ui}, {1, ui + Vec2{10, 0}}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto toWorld = [](Vec2 px) {
            Vec3 w = Camera::main().ScreenToWorldPoint(px);
            return Vec2{w.x, w.y};
        };
        // All fingers go down before the next frame runs, so the probe judges them together; a
        // frame in between would test the first finger alone.
        for (auto& [id, px] : c.fingers) app.Touch(InputEvents::TouchEvent::Down, id, toWorld(px));
        PressProbe::seen.clear();
        app.Frames(1);
        ASSERT_EQ(PressProbe::seen.size(), 1u);
        EXPECT_EQ(PressProbe::seen[0], c.want);
        // Lifts the same ids and lets two frames pass; a finger still down would be counted in the
        // next case.
        for (auto& [id, px] : c.fingers) app.Touch(InputEvents::TouchEvent::Up, id, toWorld(px));
        app.Frames(2);
    }
    // A mouse press is touch 0.
    PressProbe::seen.clear();
    app.DownScreen(world);
    app.Frames(1);
    // The answer in the release frame is expected to be false too. With no touch it would be true,
    // so the press still counts in the frame it ends.
    app.UpScreen(world);
    app.Frames(1);
    EXPECT_EQ(PressProbe::seen, (std::vector<bool>{false, false}));
}

TEST(PointerHub, GetAddsOnceAndAssignmentReplaces) {
    test::TestApp app;
    app.Start("CoreUiScene");
    app.Frames(1);
    GameObject* btn = app.Find("btn");
    ASSERT_NE(btn, nullptr);
    auto* l = EventTriggerListener::Get(btn);
    EXPECT_EQ(EventTriggerListener::Get(btn), l);
    std::vector<std::string> calls;
    l->onClick = [&](GameObject* go) { calls.push_back("first:" + go->name()); };
    // Plain assignment drops the first handler, so one click leaves "second:btn" and no
    // "first:btn".
    l->onClick = [&](GameObject* go) { calls.push_back("second:" + go->name()); };
    l->onDown = [&](GameObject*) { calls.push_back("down"); };
    ASSERT_TRUE(app.Click("btn"));
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "second:btn"}));
}

TEST(LanguagePanel, SwitchReloadsOnlyOnAChangeAndGroupsFollowTheLanguage) {
    test::AssetDir assets;
    auto svg = [](int w, int h) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"><rect width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"/></svg>";
    };
    // The two pictures differ in width, 40 against 30, so the size of "title" alone tells which
    // language folder it came from.
    assets.Write("LanguageLocalization/Sprites/ENGSprite/UI/title.svg", svg(40, 20));
    assets.Write("LanguageLocalization/Sprites/CNSprite/UI/title.svg", svg(30, 30));
    // Sprites cached by earlier tests could hide the files just written, so the cache is emptied
    // before the app starts.
    Sprites::Clear();
    test::TestApp app(test::Cfg(true, "en"));
    app.Start("CoreUiScene");
    app.Frames(2);
    ASSERT_FALSE(LanguageLocalization::IsChinese);
    // Looks the object up by name on each call, because the reload below replaces the scene's
    // objects and an old pointer would dangle.
    auto size = [&](const char* name) { return app.Find(name)->GetComponent<RectTransform>()->sizeDelta(); };
    ASSERT_TRUE(app.Find("title")->GetComponent<Image>()->sprite());
    EXPECT_EQ(size("title").x, 40);  // the English picture at its own size
    // Neither language folder has a file of this name, so the image stays without a sprite and
    // keeps the width of 10 it was created with.
    EXPECT_FALSE(app.Find("missing")->GetComponent<Image>()->sprite());
    EXPECT_EQ(size("missing").x, 10);
    EXPECT_FALSE(app.FindAny("cn")->activeSelf());
    EXPECT_TRUE(app.FindAny("eng")->activeSelf());
    ASSERT_NE(VoiceManager::Instance(), nullptr);
    EXPECT_FALSE(VoiceManager::Instance()->voiceSource()->mute());  // English has its own recordings
    EXPECT_TRUE(app.Find("togENG")->GetComponent<Toggle>()->isOn());
    EXPECT_FALSE(app.Find("togCN")->GetComponent<Toggle>()->isOn());

    auto* panel = GameObject::FindObjectOfType<UI_LanguageMgr>();
    // Drops the trace of the start-up load, so that a scene line found below could only come from
    // SetEnglish.
    app.ClearCaptures();
    panel->SetEnglish();  // already English: nothing reloads
    app.Frames(1);
    EXPECT_TRUE(app.TraceWith({R"("ev":"scene")"}).empty());

    app.Find("togCN")->GetComponent<Toggle>()->SetIsOn(
        true);  // reloads the current scene directly, in Chinese
    // The reload destroys the panel with its scene, so the pointer taken above must not be used
    // from here on.
    app.Frames(2);
    EXPECT_TRUE(LanguageLocalization::IsChinese);
    EXPECT_EQ(app.TraceWith({R"("name":"CoreUiScene","how":"direct")"}).size(), 1u);
    EXPECT_TRUE(app.FindAny("cn")->activeSelf());
    EXPECT_FALSE(VoiceManager::Instance()->voiceSource()->mute());
    EXPECT_TRUE(app.Find("togCN")->GetComponent<Toggle>()->isOn());
    EXPECT_EQ(size("title").x, 30);
    // The cached pictures came from this test's own asset folder; emptying the cache keeps them
    // out of later tests.
    Sprites::Clear();
}

TEST(LanguagePanel, APressBesideACheckBoxStillPicksItsLanguage) {
    test::TestApp app(test::Cfg(true, "en"));
    app.Start("CoreUiScene");
    app.Frames(2);
    ASSERT_FALSE(LanguageLocalization::IsChinese);
    GameObject* tog = app.Find("togCN");
    ASSERT_NE(tog, nullptr);
    // The box keeps its drawn size; the press lands 50 px right of its centre, beside it.
    EXPECT_EQ(
        tog->transform()->Find("Background")->gameObject()->GetComponent<RectTransform>()->sizeDelta().x, 80);
    Vec2 corners[4];
    tog->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 are opposite, so their mean is the centre. The box is 80 wide and reaches 40
    // to each side, so 50 lands 10 past its edge.
    const Vec2 beside{(corners[0].x + corners[2].x) / 2 + 50, (corners[0].y + corners[2].y) / 2};
    app.DownScreen(beside);
    app.Frames(1);
    app.UpScreen(beside);
    app.Frames(2);
    EXPECT_TRUE(LanguageLocalization::IsChinese);
}

}  // namespace
}  // namespace lh
