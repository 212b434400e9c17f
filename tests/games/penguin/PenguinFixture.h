#pragma once
// Drives the penguin scene headless: boots it at a level index, waits for the first shape in hand,
// drags shapes with the mouse, drops them with the drop button and waits for the level's end.
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageCenter.h"
#include "games/penguin/PFDarkCloudsCtrl.h"
#include "games/penguin/PFLevelCtrl.h"
#include "games/penguin/PFMgr.h"
#include "games/penguin/PFOnClickCtrl.h"
#include "games/penguin/PFScene.h"
#include "games/penguin/PFTipsUI.h"
#include "games/penguin/PFUI.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestApp.h"

namespace lh::test {

// The statics that live for an app run start afresh for each test.
inline void ResetPenguinRun() {
    PFMgr::IsPlayBGM = false;
    PFMgr::FailCount = 0;
    PFUI::IsHelp = false;
    PFTipsUI::Tips1 = PFTipsUI::Tips2 = PFTipsUI::Tips3 = false;
    PFOnClickCtrl::TouchInput = false;
}

class PenguinFixture {
public:
    static constexpr int kUnset = std::numeric_limits<int>::min();
    // kUnset leaves "PFLevelIndex" unset. `prepare` runs after the store is open, before the scene.
    explicit PenguinFixture(int levelIndex = 0, const std::function<void()>& prepare = {},
                            const std::string& lang = "")
        : app_(Config(lang)) {
        ResetPenguinRun();
        if (levelIndex != kUnset) Prefs::SetInt("PFLevelIndex", levelIndex);
        // Every shape kind already introduced, so the new-shape panel stays away unless a test wants it.
        for (const char* k : {"三角形", "圆形", "木桶", "装鱼桶", "长方形"}) Prefs::SetInt(k, 1);
        if (prepare) prepare();
        for (const char* m : kCounted) {
            auto* l = listeners_.emplace_back(std::make_unique<Counter>(counts_, m)).get();
            MessageCenter::AddMsgListener(m, Listen(l, &Counter::On));
        }
        app_.Start(PFScene::kName);
        app_.Frames(1);
    }
    ~PenguinFixture() {
        for (auto& l : listeners_) MessageCenter::RemoveMsgListener(l->name, Listen(l.get(), &Counter::On));
        ResetPenguinRun();
    }
    PenguinFixture(const PenguinFixture&) = delete;
    PenguinFixture& operator=(const PenguinFixture&) = delete;

    TestApp& app() { return app_; }
    PFMgr* mgr() const { return PFMgr::Instance(); }
    PFOnClickCtrl* click() const { return GameObject::FindObjectOfType<PFOnClickCtrl>(); }
    PFUI* ui() const { return GameObject::FindObjectOfType<PFUI>(); }
    PFDarkCloudsCtrl* cloud() const { return GameObject::FindObjectOfType<PFDarkCloudsCtrl>(); }
    GameObject* shape() const { return click() ? click()->shape() : nullptr; }
    GameObject* penguin() const { return app_.Find("Penguin"); }

    // Replaces the layout's sequence and hazard delay (before the banner ends and the shapes come).
    void SetSequence(std::vector<std::string> shapes, float acidRainTime) {
        auto* level = mgr()->_levels[static_cast<size_t>(mgr()->index())]->GetComponent<PFLevelCtrl>();
        level->_shapeTpye = std::move(shapes);
        level->_acidRainTime = acidRainTime;
    }
    // Objects of the scene tagged "PFShape" (the shapes made so far).
    int ShapeCount() const { return static_cast<int>(GameObject::FindGameObjectsWithTag("PFShape").size()); }
    int Sounds(const std::string& name) const {
        return static_cast<int>(app_.TraceWith({"\"sound\"", "\"" + name + "\"", "\"play\""}).size());
    }

    int Count(const std::string& message) const {
        auto it = counts_->find(message);
        return it == counts_->end() ? 0 : it->second;
    }

    // Waits until a shape is in hand; false when none comes.
    bool WaitInHand(double maxSeconds = 6) {
        return app_.RunUntil([&] { return click() && click()->isOnClick(); }, maxSeconds);
    }

    // Presses beside the shape's middle, drags so that the shape's middle goes to `to`, and lets go.
    void DragTo(Vec2 to, int steps = 8) {
        GameObject* s = shape();
        ASSERT_NE(s, nullptr);
        const Vec3 p = s->transform()->position();
        const Vec2 grip{0.2f, 0.1f};
        const Vec2 from{p.x + grip.x, p.y + grip.y};
        app_.Down(from);
        app_.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            app_.Move(from + (to + grip - from) * k);
            app_.Frames(1);
        }
        app_.Frames(8);  // the smoothing moves catch up while the button is held
        app_.Up(to + grip);
        app_.Frames(1);
    }

    // Waits for the drop button to come back and presses it.
    bool PressDrop() {
        app_.Seconds(0.4);
        return app_.Click("PFOnClickCtrl");
    }

    // Places each shape of the level at the given positions (one each) and drops it.
    void PlaceAll(const std::vector<Vec2>& at) {
        for (Vec2 p : at) {
            ASSERT_TRUE(WaitInHand()) << "no shape came in hand";
            DragTo(p);
            ASSERT_TRUE(PressDrop());
            app_.Frames(2);
        }
    }

    // Runs until the level is won or lost; true when it was won.
    bool RunToEnd(double maxSeconds = 40) {
        app_.RunUntil([&] { return mgr() && (mgr()->isWon() || mgr()->isFail()); }, maxSeconds);
        return mgr() && mgr()->isWon();
    }

private:
    static TestApp::Config Config(const std::string& lang) {
        TestApp::Config c;
        c.seed = 1;
        c.lang = lang;
        return c;
    }
    static constexpr const char* kCounted[] = {"PFOnStartTime", "PFOnStopTime", "OnCreateAcidRain",
                                               "PFOnTipsHand", "PFOnPlayPenguinDb"};
    struct Counter {
        Counter(std::shared_ptr<std::map<std::string, int>> c, std::string n)
            : counts(std::move(c)), name(std::move(n)) {}
        void On(const MessageEntity*) { ++(*counts)[name]; }
        std::shared_ptr<std::map<std::string, int>> counts;
        std::string name;
    };
    std::shared_ptr<std::map<std::string, int>> counts_ = std::make_shared<std::map<std::string, int>>();
    std::vector<std::unique_ptr<Counter>> listeners_;
    TestApp app_;
};

}  // namespace lh::test
