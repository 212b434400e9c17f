#include "games/traffic/StopCarPlaceOfBirth.h"

#include <algorithm>

#include "games/traffic/StopCarTargetCar.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace lh {

void StopCarPlaceOfBirth::Start() {
    Transform* self = transform();
    // Collected before the first car is made: cars become children of this same object and would
    // otherwise be taken for spawn points.
    for (int i = 0; i < self->childCount(); ++i) _points.emplace_back(self->GetChild(i)->gameObject());
    CreateCar();
}

void StopCarPlaceOfBirth::Update() {
    if (Time::timeScale() == 0) return;
    // The countdown runs at double speed, so a value of 6 lasts 3 s.
    _time -= 2 * Time::deltaTime();
    if (_time <= 0) CreateCar();
}

bool StopCarPlaceOfBirth::Occupied(Vec3 at) {
    for (Collider2D* c : Physics2D::OverlapCircleAll({at.x, at.y}, kClearance, Physics2D::kAllLayers))
        if (c->gameObject() && c->gameObject()->CompareTag("Car")) return true;
    return false;
}

GameObject* StopCarPlaceOfBirth::CreateCar() {
    _time = static_cast<float>(Random::Range(3, std::max(4, _timemax)));
    if (_cars.empty()) {
        Log::Warning("car spawner '" + gameObject()->name() + "' has no car templates");
        _time = kLevelCountdown;
        return nullptr;
    }
    const Prefab& pref = _cars[static_cast<size_t>(Random::Range(0, static_cast<int>(_cars.size())))];
    Vec3 at = transform()->position();
    if (!_points.empty()) {
        const int i = Random::Range(0, static_cast<int>(_points.size()));
        if (GameObject* p = _points[static_cast<size_t>(i)].get()) at = p->transform()->position();
    }
    // A queue that reaches back to the spawn point would have the new car made inside a standing one,
    // a crash the child never saw coming: wait until the point is clear.
    if (Occupied(at)) {
        _time = kRetry;
        return nullptr;
    }
    GameObject* car = pref ? pref.Instantiate(transform()) : nullptr;
    if (!car) return nullptr;
    if (WhetherLevel) {
        _time = kLevelCountdown;
        // The story's cars queue (the template's front sensor is on) but only its children count.
        if (auto* ctrl = car->GetComponent<StopCarTargetCar>()) ctrl->SetCountsWhenLeaving(false);
    } else {
        std::vector<BoxCollider2D*> boxes = car->GetComponents<BoxCollider2D>();
        if (boxes.size() >= 2) boxes[1]->SetEnabled(_cardistancebool);
        if (auto* ctrl = car->GetComponent<StopCarTargetCar>()) ctrl->SetSpeed(_carspeed);
    }
    car->transform()->SetRotationZ(static_cast<float>(_dir));
    car->transform()->SetPosition(at);
    return car;
}

}  // namespace lh
