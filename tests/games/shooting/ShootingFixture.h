#pragma once
// Drives the shooting scene headless: boots it at a level, opens play, places baskets and throws.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageCenter.h"
#include "games/shooting/BallCtrl.h"
#include "games/shooting/BasketBallMgr.h"
#include "games/shooting/BasketMove.h"
#include "games/shooting/CountdownCtrl.h"
#include "games/shooting/ShootingScene.h"
#include "games/shooting/UIBasketBallMgr.h"
#include "platform/store/Prefs.h"
#include "tests/support/TestApp.h"

namespace lh::test {

class ShootingFixture {
public:
    explicit ShootingFixture(int storedLevel = 0, uint64_t seed = 1) : app_(MakeConfig(seed)) {
        if (storedLevel != 0) Prefs::SetInt("CurLevel", storedLevel);
        for (const char* m : kCounted) {
            auto* l = listeners_.emplace_back(std::make_unique<Counter>(counts_, m)).get();
            MessageCenter::AddMsgListener(m, Listen(l, &Counter::On));
        }
        app_.Start(ShootingScene::kName);
        app_.Frames(1);
    }

    TestApp& app() { return app_; }
    BasketBallMgr* mgr() const { return GameObject::FindObjectOfType<BasketBallMgr>(); }
    UIBasketBallMgr* ui() const { return GameObject::FindObjectOfType<UIBasketBallMgr>(); }
    CountdownCtrl* clock() const { return GameObject::FindObjectOfType<CountdownCtrl>(); }
    BallCtrl* ball() const {
        GameObject* b = mgr() ? mgr()->curBall() : nullptr;
        return b ? b->GetComponent<BallCtrl>() : nullptr;
    }
    GameObject* basket() const { return mgr() ? mgr()->curBasket() : nullptr; }
    Vec2 ballPoint() const { return ShootingScene::kBallPoint; }

    // Waits for the goal panel, then taps its start button (the clock starts).
    void StartPlay() {
        app_.Seconds(1.6);
        ASSERT_TRUE(app_.Click("btnStart"));
    }

    // Puts the current basket at a hoop position and keeps it still.
    void PlaceBasket(Vec2 hoop) {
        GameObject* b = basket();
        ASSERT_NE(b, nullptr);
        if (auto* move = b->GetComponent<BasketMove>()) move->StopMove();
        b->transform()->SetPosition({hoop.x, hoop.y, 0});
    }

    // Presses at `from`, moves by `drag` over `steps` frames and lets go.
    void Aim(Vec2 from, Vec2 drag, int steps = 6) {
        app_.Down(from);
        app_.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            app_.Move(from + drag * (static_cast<float>(i) / static_cast<float>(steps)));
            app_.Frames(1);
        }
        app_.Up(from + drag);
        app_.Frames(1);
    }

    // Messages seen on the bus since the fixture started.
    int Count(const std::string& message) const {
        auto it = counts_->find(message);
        return it == counts_->end() ? 0 : it->second;
    }

    // A throw from the launch point by `drag`; true when it scored before the next ball came.
    bool Throw(Vec2 drag, int steps = 6) {
        int scores = Count("Score"), balls = Count("NextBall");
        Aim(ballPoint(), drag, steps);
        app_.RunUntil([&] { return Count("NextBall") > balls; }, 6);
        return Count("Score") > scores;
    }

    ~ShootingFixture() {
        for (auto& l : listeners_) MessageCenter::RemoveMsgListener(l->name, Listen(l.get(), &Counter::On));
    }
    ShootingFixture(const ShootingFixture&) = delete;
    ShootingFixture& operator=(const ShootingFixture&) = delete;

private:
    static constexpr const char* kCounted[] = {"Score",           "NextBall",       "CleanShot",
                                               "GetLetter",       "FinishCurLevel", "Countdown",
                                               "PlayerAnim",      "SetUIData",      "WVContinueBasketball",
                                               "WVExitBasketball"};
    struct Counter {
        Counter(std::shared_ptr<std::map<std::string, int>> c, std::string n)
            : counts(std::move(c)), name(std::move(n)) {}
        void On(const MessageEntity*) { ++(*counts)[name]; }
        std::shared_ptr<std::map<std::string, int>> counts;
        std::string name;
    };
    std::shared_ptr<std::map<std::string, int>> counts_ = std::make_shared<std::map<std::string, int>>();
    std::vector<std::unique_ptr<Counter>> listeners_;
    static TestApp::Config MakeConfig(uint64_t seed) {
        TestApp::Config c;
        c.seed = seed;
        return c;
    }
    TestApp app_;
};

}  // namespace lh::test
