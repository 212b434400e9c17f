#pragma once
// A car spawner, one per lane: its children are the spawn points. It makes a car at once and then
// whenever its countdown (run at double rate) runs out: every 7.5 s in the story, every 1.5 s to
// (_timemax - 1) / 2 s in the mini-game, where it also sets the cars' speed and front sensor.
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class StopCarPlaceOfBirth : public Behaviour {
public:
    // Scene settings.
    bool WhetherLevel = true;
    int _timemax = 7;               // exclusive upper bound of the drawn countdown (at least 4)
    std::vector<Prefab> _cars;      // car templates
    int _dir = 0;                   // the cars' rotation about the screen normal, degrees
    float _carspeed = 2;            // mini-game: speed of the cars
    bool _cardistancebool = false;  // mini-game: whether the cars' front sensor is on

    static constexpr float kLevelCountdown = 15;
    // A spawn point with a car closer than this (less than a lane apart) waits; the countdown then
    // restarts at kRetry.
    static constexpr float kClearance = 1.0f;
    static constexpr float kRetry = 1;

    GameObject* CreateCar();

    // State, for tests.
    float time() const { return _time; }
    const std::vector<Ref<GameObject>>& points() const { return _points; }

protected:
    void Start() override;
    void Update() override;

private:
    static bool Occupied(Vec3 at);
    std::vector<Ref<GameObject>> _points;
    float _time = 0;
};

}  // namespace lh
