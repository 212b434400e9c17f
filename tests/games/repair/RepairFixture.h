#pragma once
// Drives the repair scene headless: finds its pieces, and turns screws, swings the hammer, carries
// boards, rubs spots and mounts the basket as a child would, with the pointer. Every pointer event can
// be written down as a line of an input script (`Script()`), so a session played here replays with
// `littlehelpers --script`.
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/MessageCenter.h"
#include "games/repair/RepairBasketballBasketry.h"
#include "games/repair/RepairBasketballBoard.h"
#include "games/repair/RepairBasketballManager.h"
#include "games/repair/RepairBasketballPolishing.h"
#include "games/repair/RepairBasketballRack.h"
#include "games/repair/RepairBasketballScrew.h"
#include "games/repair/RepairScene.h"
#include "platform/physics/CircleCollider2D.h"
#include "tests/support/TestApp.h"

namespace lh::test {

class RepairFixture {
public:
    explicit RepairFixture(bool startScene = true, uint64_t seed = 2) : app_(Config(seed)) {
        MessageCenter::AddMsgListener("PLAY_GAMEOVER_ANIM", Listen(this, &RepairFixture::OnGameOver));
        MessageCenter::AddMsgListener("ShowRoleTip", Listen(this, &RepairFixture::OnRoleTip));
        if (startScene) {
            app_.Start(RepairScene::kName);
            app_.Frames(1);
        }
    }
    ~RepairFixture() {
        MessageCenter::RemoveMsgListener("PLAY_GAMEOVER_ANIM", Listen(this, &RepairFixture::OnGameOver));
        MessageCenter::RemoveMsgListener("ShowRoleTip", Listen(this, &RepairFixture::OnRoleTip));
    }
    RepairFixture(const RepairFixture&) = delete;
    RepairFixture& operator=(const RepairFixture&) = delete;

    TestApp& app() { return app_; }
    RepairBasketballManager* mgr() const { return RepairBasketballManager::Instance.get(); }
    RepairBasketballRack* rack() const {
        GameObject* r = app_.FindAny("rack");
        return r ? r->GetComponent<RepairBasketballRack>() : nullptr;
    }
    GameObject* Any(const std::string& name) const { return app_.FindAny(name); }
    bool Active(const std::string& name) const {
        GameObject* g = app_.FindAny(name);
        return g && g->activeInHierarchy();
    }
    // The rim close-up that is on screen ("basketry" or "newBasketry").
    RepairBasketballBasketry* rim(const std::string& name) const {
        GameObject* r = app_.FindAny(name);
        return r ? r->GetComponent<RepairBasketballBasketry>() : nullptr;
    }
    RepairBasketballScrew* screw(const std::string& rimName, int i) const {
        RepairBasketballBasketry* r = rim(rimName);
        return r && i < static_cast<int>(r->_screw.size()) ? r->_screw[static_cast<size_t>(i)].get()
                                                           : nullptr;
    }
    static bool Turnable(RepairBasketballScrew* s) {
        auto* c = s ? s->gameObject()->GetComponent<CircleCollider2D>() : nullptr;
        return c && c->enabled() && s->isrotation();
    }

    // ---- the pointer, written down as it goes ----
    void Down(Vec2 p) { Pointer("down", p, &TestApp::Down); }
    void Move(Vec2 p) { Pointer("move", p, &TestApp::Move); }
    void Up(Vec2 p) { Pointer("up", p, &TestApp::Up); }
    void Comment(const std::string& text) { script_ << "# " << text << '\n'; }
    void Click(const std::string& name) {
        script_ << Now() << " click \"" << name << "\"\n";
        ASSERT_TRUE(app_.Click(name));
        app_.Frames(1);
    }
    std::string Script() const { return script_.str(); }

    // Presses at `from`, goes to `to` in `steps` frames, stays `hold` frames and lets go.
    void Drag(Vec2 from, Vec2 to, int steps = 8, int hold = 2) {
        Down(from);
        for (int i = 1; i <= steps; ++i)
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        for (int i = 0; i < hold; ++i) app_.Frames(1);
        Up(to);
    }

    // Turns a screw by going round it: `dir` +1 counter-clockwise, -1 clockwise, in steps of 30
    // degrees at 1.6 units, until it is done or `maxTurns` rounds have passed. Returns the rounds.
    float Turn(RepairBasketballScrew* s, float dir, float maxTurns = 8) {
        const Vec2 c = s->transform()->position();
        Down(c + Vec2{0.2f, 0});
        float deg = 0;
        int frames = 0;
        while (frames < static_cast<int>(maxTurns * 12) && s->isrotation()) {
            const Vec2 centre = s->transform()->position();
            Move(centre + Vec2{std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad)} * 1.6f);
            deg += dir * 30;
            ++frames;
        }
        Up(Vec2(s->transform()->position()) + Vec2{1.6f, 0});
        return static_cast<float>(frames) / 12.0f;
    }

    // Swings the hammer once and waits for the blow to land.
    bool Blow() {
        RepairBasketballRack* r = rack();
        const int before = r->pointindex();
        Transform* p = r->transform()->Find("points")->GetChild(before);
        Down(p->position());
        Up(p->position());
        return app_.RunUntil([&] { return r->pointindex() > before; }, 3);
    }

    // Rubs a tool over the given points (world), staying on each for a few frames; it slides there in
    // `steps` frames (1: it hops, touching nothing on the way).
    void Rub(GameObject* tool, const std::vector<Vec2>& spots, int steps = 6) {
        Vec2 at = tool->transform()->position();
        Down(at);
        for (Vec2 to : spots) {
            for (int i = 1; i <= steps; ++i)
                Move(Vec2::Lerp(at, to, static_cast<float>(i) / static_cast<float>(steps)));
            for (int i = 0; i < 3; ++i) Move(to);
            at = to;
        }
        Up(at);
    }

    // Runs frames until `done` holds (or `maxSeconds` pass) and returns how far `t` turned on the way:
    // the sum of its frame-to-frame world angle changes, each taken the short way, in size.
    float TurningUntil(Transform* t, const std::function<bool()>& done, double maxSeconds = 3) {
        float turned = 0, last = t->rotationZ();
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) {
            app_.Frames(1);
            turned += std::fabs(std::remainder(t->rotationZ() - last, 360.0f));
            last = t->rotationZ();
        }
        return turned;
    }

    int gameOvers = 0;
    std::string gameOverKey;
    std::vector<std::string> roleTips;  // "KEY VALUE0"

private:
    static TestApp::Config Config(uint64_t seed) {
        TestApp::Config c;
        c.seed = seed;
        return c;
    }
    // The next frame's start on the game clock, a hair early so the event falls in that frame.
    std::string Now() const {
        char b[32];
        std::snprintf(b, sizeof b, "%.3f", static_cast<double>(app_.engine().FrameIndex()) / 60.0 - 0.004);
        return b;
    }
    void Pointer(const char* kind, Vec2 p, void (TestApp::*apply)(Vec2)) {
        char b[96];
        std::snprintf(b, sizeof b, " %s world %.3f %.3f\n", kind, p.x, p.y);
        script_ << Now() << b;
        (app_.*apply)(p);
        app_.Frames(1);
    }
    void OnGameOver(const MessageEntity* me) {
        ++gameOvers;
        gameOverKey = me ? me->Key : "";
    }
    void OnRoleTip(const MessageEntity* me) {
        if (me) roleTips.push_back(me->Key + " " + (me->Count() > 0 ? (*me)[0].AsString() : ""));
    }
    mutable TestApp app_;
    std::ostringstream script_;
};

}  // namespace lh::test
