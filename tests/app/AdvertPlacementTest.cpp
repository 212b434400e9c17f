// The window's advert card at the game ends that ask for it (a story's reward comic, the penguin
// victory panel, the character game's win and loss overlays): in every frame it shows, it covers none
// of the controls the game offers, never a reward comic, and its close button is as large as the
// game's own buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/EventTriggerListener.h"
#include "core/SceneMgr.h"
#include "core/SingletonNormal.h"
#include "hub/Game_Animations.h"
#include "platform/base/Time.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Host.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/ads/DesktopHost.h"
#include "shell/ads/DesktopHostOverlay.h"
#include "shell/ads/HostAdvertPanel.h"
#include "tests/support/TestApp.h"

namespace lh {
namespace {

// An axis-aligned rectangle with x0 <= x1 and y0 <= y1, as BoxOn builds it. The comparisons are
// strict, so boxes that merely touch do not overlap: a card ending at x = 100 is clear of a button
// starting there.
struct Box {
    float x0, y0, x1, y1;
    float Smaller() const { return std::min(x1 - x0, y1 - y0); }
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Updates the layout first, so the corners belong to the current frame. Corners 0 and 2 are taken
// as opposite ones, and min and max put them in order even if the object is mirrored. The object
// must have a RectTransform.
Box BoxOn(const GameObject& g) {
    if (Canvas* c = Canvas::Of(&g)) c->UpdateLayout();
    Vec2 p[4];
    g.GetComponent<RectTransform>()->GetWorldCorners(p);
    return {std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::max(p[0].x, p[2].x),
            std::max(p[0].y, p[2].y)};
}

struct Control {
    std::string name;
    Box box;
    bool button;
};

// Collects the pressable canvas objects under g, depth first. An inactive object ends its branch,
// as does the overlay, whose own close button would otherwise count as covered by the card.
// Objects with an empty box are left out, but their children are still visited.
void Controls(const GameObject& g, const GameObject* overlay, std::vector<Control>& out) {
    if (&g == overlay || !g.activeSelf()) return;
    const bool button = g.GetComponent<Button>() != nullptr;
    if (g.GetComponent<RectTransform>() && Canvas::Of(&g) &&
        (g.GetComponent<Selectable>() || g.GetComponent<EventTriggerListener>())) {
        const Box b = BoxOn(g);
        if (b.x1 > b.x0 && b.y1 > b.y0) out.push_back({g.name(), b, button});
    }
    for (const Transform* c : g.transform()->children()) Controls(*c->gameObject(), overlay, out);
}

// One scripted run: the script file, the scene it starts in, the random seed and the length in
// unscaled seconds.
struct Session {
    const char* name;
    const char* script;
    const char* start;
    uint64_t seed;
    double seconds;
    bool shows;  // a clear place comes up in the session (else the card waits, which is right too)
};

const Session kSessions[] = {
    {"RewardComic", "find-item.script", "关卡选择", 3, 56, true},
    {"PenguinVictory", "penguin-win-level1.script", "保护企鹅", 1, 22, false},
    {"CharacterWinAndLoss", "characters.script", "汉字找茬", 3, 34, true},
};

TEST(AdvertPlacement, TheCardCoversNoOfferedControlAndNoRewardComic) {
    for (const Session& s : kSessions) {
        SCOPED_TRACE(s.name);
        // This singleton outlives each TestApp, so a scene name left by the previous session would
        // carry over into this one.
        SingletonNormal<SceneMgr>::Instance()->SceneName.clear();
        test::TestApp::Config cfg;
        cfg.seed = s.seed;
        std::ifstream in(std::string(LH_SOURCE_DIR) + "/scripts/" + s.script);
        std::stringstream ss;
        ss << in.rdbuf();
        cfg.script = ss.str();
        ASSERT_FALSE(cfg.script.empty());
        test::TestApp app(cfg);
        auto owned = std::make_unique<DesktopHost>(HostSettings{});
        // Install takes ownership, so this plain pointer is good only until another host is
        // installed at the end of the session.
        DesktopHost* host = owned.get();
        Host::Install(std::move(owned));
        app.Start(s.start);
        int framesShown = 0;
        // Unscaled time goes on while a game has stopped the time scale; with scaled time the loop
        // might not end.
        while (Time::unscaledTime() < s.seconds) {
            app.Frames(1);
            HostAdvertPanel* ad = host->Overlay()->advert.get();
            if (!ad->IsShowing()) continue;
            ++framesShown;
            EXPECT_EQ(GameObject::FindObjectOfType<Game_Animations>(), nullptr) << "over the comic";
            const Box card = BoxOn(*ad->gameObject());
            const Box close = BoxOn(*ad->transform()->Find("Close")->gameObject());
            std::vector<Control> controls;
            // Objects kept across scene loads have their own root list, and their controls must
            // stay uncovered too.
            for (const auto* list : {&Engine::Get().Roots(), &Engine::Get().KeptRoots()})
                for (const GameObject* g : *list) Controls(*g, host->Overlay()->gameObject(), controls);
            for (const Control& c : controls) {
                EXPECT_FALSE(card.Overlaps(c.box)) << c.name << " at " << Time::unscaledTime();
                if (c.button) {
                    // The half unit absorbs rounding: against a button whose shorter side is 80, a
                    // close button of 79.5 still passes.
                    EXPECT_GE(close.Smaller() + 0.5f, c.box.Smaller()) << c.name;
                }
            }
            // One bad frame is enough, since a lasting overlap would repeat the same failure each
            // frame. The check covers the whole test, so after a failed session the following ones
            // stop at their first frame with the card.
            if (testing::Test::HasFailure()) break;
        }
        // Without this, a session in which the card never came up would pass with nothing checked.
        if (s.shows) {
            EXPECT_GT(framesShown, 0);
        }
        // Destroys the DesktopHost while the app still exists, leaving a recording host in place
        // for its teardown.
        Host::Install(std::make_unique<RecordingHost>());
    }
}

}  // namespace
}  // namespace lh
