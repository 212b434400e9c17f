/*
 * Switches the stop line on and off by press and lets the waiting cars go again. The cars brake by
 * themselves when they touch the line; here they are only recorded, and only in the stop state.
 * The next press switches the line off, asks each recorded car to restart and empties the list for
 * the following stop.
 */
#include "games/traffic/StopCarTrafficLight.h"

#include "core/AudioManager.h"
#include "core/CheckClickUIObj.h"
#include "core/LanguageLocalization.h"
#include "games/traffic/StopCarManager.h"
#include "games/traffic/StopCarTargetCar.h"
#include "platform/anim/Armature.h"
#include "platform/base/Input.h"
#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace lh {

namespace {
GameObject* Child(Transform* t, int i) {
    return t->childCount() > i ? t->GetChild(i)->gameObject() : nullptr;
}
}  // namespace

void StopCarTrafficLight::Start() {
    if (!WhetherLevel)
        if (GameObject* light = Child(transform(), 1)) _trafficlightDB = light->GetComponent<Armature>();
    // The caption names what the next press will do, so the go state shows the stop caption.
    SetCaption("车祸关卡停止按钮");
    if (GameObject* line = Child(transform(), 0)) line->SetActive(_childbool);
}

void StopCarTrafficLight::SetCaption(const char* name) {
    if (GameObject* caption = Child(transform(), 2))
        if (auto* sr = caption->GetComponent<SpriteRenderer>())
            sr->SetSprite(LanguageLocalization::GetSprite(name));
}

void StopCarTrafficLight::Update() {
    if (Time::timeScale() == 0) return;
    const bool touched = Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began;
    if (!Input::GetMouseButtonDown(0) && !touched) return;
    // Checked before the world test, so a press on UI lying over the light does not switch it too.
    if (CheckClickUIObj::CheckIsClickUIObj()) return;
    const Vec2 screen = touched ? Input::GetTouch(0).position : Input::mousePosition();
    const Vec3 world = Camera::main().ScreenToWorldPoint(screen);
    if (Physics2D::OverlapPoint({world.x, world.y}, Mask)) Press();
}

void StopCarTrafficLight::Press() {
    if (StopCarManager* mgr = StopCarManager::Instance()) mgr->Tips(false);
    // Flipped first: the line, the cap or light and the caption below all follow the new state.
    _childbool = !_childbool;
    if (GameObject* line = Child(transform(), 0)) line->SetActive(_childbool);
    GameObject* cap = Child(transform(), 1);
    if (_childbool) {
        if (WhetherLevel) {
            if (cap) Tween::LocalMoveY(cap->transform(), kCapDownY, kCapSeconds);
            SetCaption("车祸关卡通行按钮");
            AudioManager::Instance()->PlayEffect("Click", false);
        } else if (Armature* a = _trafficlightDB.get()) {
            a->Play("Red", 0);
        }
        return;
    }
    if (WhetherLevel) {
        if (cap) Tween::LocalMoveY(cap->transform(), kCapUpY, kCapSeconds);
        SetCaption("车祸关卡停止按钮");
    } else if (Armature* a = _trafficlightDB.get()) {
        a->Play("Grean", 0);
    }
    // A slot whose car is gone reads null and is skipped. All slots are cleared, so the next stop
    // fills them from index 0.
    for (auto& slot : _cars) {
        if (StopCarTargetCar* car = slot.get()) car->SetMove();
        slot = nullptr;
    }
    _carcount = 0;
}

bool StopCarTrafficLight::IsRecorded(const StopCarTargetCar* car) const {
    for (const auto& slot : _cars)
        if (car && slot.get() == car) return true;
    return false;
}

void StopCarTrafficLight::OnTriggerEnter2D(Collider2D* other) {
    if (!_childbool || !other || !other->gameObject() || other->gameObject()->CompareTag("Player")) return;
    // Keeps the index below within 0 to 7; a ninth car is not recorded and gets no restart from
    // Press.
    if (_carcount >= kSlots) return;
    GameObject* owner = other->gameObject();
    // A collider on a child object leads to the car through its rigidbody; without one the
    // collider's own object is tried.
    if (Rigidbody2D* rb = other->attachedRigidbody()) owner = rb->gameObject();
    auto* car = owner->GetComponent<StopCarTargetCar>();
    // One slot a car, whichever of its colliders reached the line first.
    if (!car || IsRecorded(car)) return;
    _cars[static_cast<size_t>(_carcount++)] = car;
}

}  // namespace lh
