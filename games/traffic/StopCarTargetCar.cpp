/*
 * Drives one car and turns its physics contacts into stops, restarts and its removal. Touching the
 * stop line or a car ahead holds it at once; losing contact schedules a restart, which is dropped
 * if another hold came in between. The braking animation and sound are gated separately, so they
 * play once until the car runs again. Once the car is marked as leaving, the contact handlers
 * ignore whatever still arrives.
 */
#include "games/traffic/StopCarTargetCar.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/WaitToDoSomething.h"
#include "games/traffic/StopCarManager.h"
#include "platform/anim/Armature.h"
#include "platform/base/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"

namespace lh {

namespace {
const std::string& TagOf(const Collider2D* c) {
    static const std::string none;
    return c && c->gameObject() ? c->gameObject()->tag() : none;
}
}  // namespace

void StopCarTargetCar::Start() {
    if (transform()->childCount() > 0)
        _child = transform()->GetChild(0)->gameObject()->GetComponent<Armature>();
    if (Armature* bone = _child.get()) {
        Ref<StopCarTargetCar> self(this);
        bone->AddCompleteListener([self](const std::string& name) {
            // A crash calls Impact without clearing _ismove, so the car rolls on until the brake
            // animation ends and this stops it.
            if (self && name == "Brake") self->_ismove = false;
        });
    }
}

BoxCollider2D* StopCarTargetCar::frontSensor() const {
    // Relies on component order: box 0 is the body, box 1 the sensor, so a car template must keep
    // it.
    std::vector<BoxCollider2D*> boxes = gameObject()->GetComponents<BoxCollider2D>();
    return boxes.size() >= 2 ? boxes[1] : nullptr;
}

bool StopCarTargetCar::frontSensorOn() const {
    BoxCollider2D* s = frontSensor();
    return s && s->enabled();
}

void StopCarTargetCar::Update() {
    if (Time::timeScale() == 0) return;
    if (_ismove) {
        const Vec2 up = transform()->up();
        transform()->Translate(Vec3{up.x, up.y, 0} * (_speed * Time::deltaTime()));
    } else {
        _time += 2 * Time::deltaTime();
    }
    if (_time >= kSignTime) ShowSign(true);
}

void StopCarTargetCar::ShowSign(bool show) {
    if (transform()->childCount() > 1) transform()->GetChild(1)->gameObject()->SetActive(show);
}

void StopCarTargetCar::SetMove() {
    Ref<StopCarTargetCar> self(this);
    // The count is copied now and compared when the delay ends. Example: scheduled with _holds at
    // 1, a new Hold within 0.6 s makes it 2, and the old restart gives up.
    const int holds = _holds;
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(kRestartDelay, this, [self, holds] {
        if (!self || self->_holds != holds) return;
        self->_ismove = true;
        self->_impactbool = true;
        self->_time = 0;
        self->ShowSign(false);
        if (Armature* bone = self->_child.get()) bone->Play("Move", 0);
    });
}

void StopCarTargetCar::Impact() {
    if (!_impactbool) return;
    _impactbool = false;
    if (Armature* bone = _child.get()) bone->Play("Brake", 1);
    AudioManager::Instance()->PlayEffect("刹车", false);
}

void StopCarTargetCar::Hold() {
    _ismove = false;
    ++_holds;
    Impact();
}

bool StopCarTargetCar::OverLine(const Collider2D* line) const {
    std::vector<BoxCollider2D*> boxes = gameObject()->GetComponents<BoxCollider2D>();
    if (boxes.empty() || !line) return false;
    const Rect body = boxes[0]->bounds(), stop = line->bounds();
    const Vec2 up = transform()->up();
    auto along = [up](const Rect& r, bool far) {
        // The rectangle's extent along the way the car drives: its nearest or furthest corner.
        const float ax = up.x * r.x, bx = up.x * (r.x + r.w), ay = up.y * r.y, by = up.y * (r.y + r.h);
        // Each axis takes its own extreme, so the result fits any heading. Driving down, up is (0,
        // -1): a body from y 1 to 2.5 has its front at -1, a line from 1.4 to 1.6 its near side at
        // -1.6; the difference of 0.6 exceeds 0.4, so the car drives on.
        return far ? std::max(ax, bx) + std::max(ay, by) : std::min(ax, bx) + std::min(ay, by);
    };
    return along(body, true) - along(stop, false) > kOverLine;
}

void StopCarTargetCar::Leave() {
    if (_leaving) return;
    // Set before Destroy, so contacts reported before the object is gone cannot count the car
    // twice.
    _leaving = true;
    Destroy(gameObject());
}

void StopCarTargetCar::OnTriggerEnter2D(Collider2D* other) {
    if (_leaving) return;
    const std::string& tag = TagOf(other);
    if (tag == "Wall") {
        if (_countsWhenLeaving && frontSensorOn())
            if (StopCarManager* mgr = StopCarManager::Instance()) mgr->AddCar();
        Leave();
        return;
    }
    // A car counts as ahead only when it is in this car's own front sensor: a car behind, whose
    // sensor reaches this one, or a car passing close by, does not stop it.
    const bool carAhead = tag == "Car" && frontSensorOn() && frontSensor()->IsTouching(other);
    if ((tag == "TrafficLight" && !OverLine(other)) || carAhead) Hold();
}

void StopCarTargetCar::OnTriggerExit2D(Collider2D* other) {
    if (_leaving) return;
    const std::string& tag = TagOf(other);
    if (tag == "TrafficLight" || tag == "Car") SetMove();
}

void StopCarTargetCar::OnCollisionEnter2D(const Collision2D& c) {
    if (_leaving || !c.gameObject) return;
    const std::string& tag = c.gameObject->tag();
    if (tag == "Wall") {
        // A solid wall removes the car without counting it; only a trigger wall can add to the
        // count.
        Leave();
    } else if (tag == "Car") {
        Impact();
        if (StopCarManager* mgr = StopCarManager::Instance()) mgr->Fail();
    } else if (tag == "Player") {
        Impact();
    }
}

}  // namespace lh
