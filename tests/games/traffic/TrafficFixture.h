#pragma once
// Drives the traffic scenes headless: boots "StopCar" or "test", records the bus messages the game
// publishes with their game time, clears the traffic for a controlled set-up and places cars.
#include <memory>
#include <string>
#include <vector>

#include "core/MessageCenter.h"
#include "games/traffic/StopCarLevelPlayer.h"
#include "games/traffic/StopCarManager.h"
#include "games/traffic/StopCarPlaceOfBirth.h"
#include "games/traffic/StopCarTargetCar.h"
#include "games/traffic/StopCarTrafficLight.h"
#include "games/traffic/StopCarUI.h"
#include "games/traffic/TrafficScene.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Prefabs.h"
#include "platform/ui/Text.h"
#include "tests/support/TestApp.h"

namespace lh::test {

class TrafficFixture {
public:
    struct Sent {
        std::string name, key;
        int values;
        double time;  // scaled game time
    };

    // The mini-game opens with its tutorial card, which holds the traffic: skipped unless asked not to.
    explicit TrafficFixture(const std::string& scene, uint64_t seed = 1, bool skipMiniGameTutorial = true)
        : app_(MakeConfig(seed)) {
        for (const char* m : {"ShowRoleTip", "PLAY_GAMEOVER_ANIM"}) {
            auto* l = listeners_.emplace_back(std::make_unique<Listener>(sent_, m)).get();
            MessageCenter::AddMsgListener(m, Listen(l, &Listener::On));
        }
        app_.Start(scene);
        app_.Frames(1);
        if (scene == TrafficScene::kMiniGame && skipMiniGameTutorial) {
            EXPECT_TRUE(app_.Click("btnSkip"));
            app_.Frames(1);
        }
    }
    ~TrafficFixture() {
        for (auto& l : listeners_) MessageCenter::RemoveMsgListener(l->name, Listen(l.get(), &Listener::On));
        Time::SetTimeScale(1);
    }
    TrafficFixture(const TrafficFixture&) = delete;
    TrafficFixture& operator=(const TrafficFixture&) = delete;

    TestApp& app() { return app_; }
    StopCarManager* mgr() const { return StopCarManager::Instance(); }
    StopCarUI* ui() const { return GameObject::FindObjectOfType<StopCarUI>(); }
    StopCarTrafficLight* light() const { return GameObject::FindObjectOfType<StopCarTrafficLight>(); }
    GameObject* stopLine() const { return light()->transform()->GetChild(0)->gameObject(); }
    std::vector<StopCarTargetCar*> cars() const { return GameObject::FindObjectsOfType<StopCarTargetCar>(); }
    std::vector<StopCarLevelPlayer*> pedestrians() const {
        return GameObject::FindObjectsOfType<StopCarLevelPlayer>();
    }
    // Where the light's press collider is (the light object itself).
    Vec2 lightPoint() const {
        Vec3 p = light()->transform()->position();
        return {p.x, p.y};
    }
    void PressLight() {
        app_.Tap(lightPoint());
        app_.Frames(1);
    }

    // No spawner makes cars any more; every car and pedestrian is gone.
    void ClearTraffic(bool keepPedestrians = false) {
        // Spawners go off before the last frame runs, so that frame cannot refill the road. The
        // same frame lets the destroyed objects drop out of later lookups.
        for (auto* s : GameObject::FindObjectsOfType<StopCarPlaceOfBirth>()) s->SetEnabled(false);
        for (auto* c : cars()) Destroy(c->gameObject());
        if (!keepPedestrians)
            for (auto* p : pedestrians()) Destroy(p->gameObject());
        app_.Frames(1);
    }

    void RemovePedestrians() {
        for (auto* p : pedestrians()) Destroy(p->gameObject());
        app_.Frames(1);
    }

    // A car at `pos` heading right (dir -90) or left (90), as a spawner makes it.
    StopCarTargetCar* PlaceCar(Vec2 pos, int dir, bool sensor, float speed = 2) {
        GameObject* go = Prefabs::Get(TrafficScene::CarTemplate(1)).Instantiate();
        // The sensor is the second box collider on the template, so the order of colliders in the
        // prefab matters.
        go->GetComponents<BoxCollider2D>()[1]->SetEnabled(sensor);
        auto* car = go->GetComponent<StopCarTargetCar>();
        // Speed, direction and position are all set before another frame runs, so the car does not
        // move with the template's values first.
        car->SetSpeed(speed);
        go->transform()->SetRotationZ(static_cast<float>(dir));
        go->transform()->SetPosition({pos.x, pos.y, 0});
        return car;
    }

    // Returns copies in order of arrival: index 0 is the oldest message and back() the newest.
    std::vector<Sent> SentOf(const std::string& name) const {
        std::vector<Sent> out;
        for (const Sent& s : *sent_)
            if (s.name == name) out.push_back(s);
        return out;
    }

private:
    struct Listener {
        Listener(std::shared_ptr<std::vector<Sent>> s, std::string n)
            : sent(std::move(s)), name(std::move(n)) {}
        void On(const MessageEntity* me) {
            // A message without an entity is recorded too, with an empty key and a count of 0.
            sent->push_back({name, me ? me->Key : "", me ? static_cast<int>(me->Count()) : 0, Time::time()});
        }
        std::shared_ptr<std::vector<Sent>> sent;
        std::string name;
    };
    static TestApp::Config MakeConfig(uint64_t seed) {
        TestApp::Config c;
        c.seed = seed;
        return c;
    }
    std::shared_ptr<std::vector<Sent>> sent_ = std::make_shared<std::vector<Sent>>();
    std::vector<std::unique_ptr<Listener>> listeners_;
    // Declared last, so it is destroyed first, while the listeners and the list they write to
    // still exist.
    TestApp app_;
};

}  // namespace lh::test
