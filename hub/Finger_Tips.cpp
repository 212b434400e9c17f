/*
 * Drives one object in three ways: a tween for slides, a clip for taps and a turn in Update for
 * circling. The show methods switch the picture on before they move the object, and CloseFinger
 * ends all three ways and hides the picture.
 */
#include "hub/Finger_Tips.h"

#include <cmath>

#include "platform/anim/ClipAnimation.h"

namespace lh {

void Finger_Tips::Start() {
    Child();
}

// The lookup repeats until it succeeds, so a show call that arrives before Start can still find
// the picture.
GameObject* Finger_Tips::Child() {
    if (!_childTrans)
        if (Transform* t = transform()->Find("Finger")) _childTrans = t->gameObject();
    return _childTrans.get();
}

bool Finger_Tips::isShowing() const {
    return _childTrans && _childTrans->activeSelf();
}

void Finger_Tips::Show() {
    if (GameObject* child = Child()) child->SetActive(true);
}

void Finger_Tips::ShowFinger(Vec2 startPos, Vec2 endPos, float time, bool loop) {
    Show();
    transform()->SetPosition({startPos.x, startPos.y, 0});
    ShowFinger(endPos, time, loop);
}

void Finger_Tips::ShowFinger(Vec2 endPos, float time, bool loop) {
    Show();
    // A new slide replaces the one running.
    if (_tweener) _tweener->Kill();
    _tweener = Tween::Move(transform(), {endPos.x, endPos.y, 0}, time);
    if (loop) _tweener->SetLoops(-1, LoopType::Restart);
}

void Finger_Tips::ShowFingerClick(Vec2 pos) {
    Show();
    transform()->SetPosition({pos.x, pos.y, 0});
    if (auto* tap = gameObject()->GetComponent<ClipAnimation>()) tap->Play();
}

void Finger_Tips::ShowRotateFinger(Vec2 pos) {
    Show();
    _tempPos = pos;
    // The offset of one unit on both axes sets the circle's radius, about 1.41 units.
    transform()->SetPosition({pos.x + 1, pos.y + 1, 0});
    _isRotate = true;
}

void Finger_Tips::CloseFinger() {
    if (_tweener) _tweener->Kill();
    _tweener.reset();
    if (auto* tap = gameObject()->GetComponent<ClipAnimation>()) tap->Stop();
    if (GameObject* child = Child()) child->SetActive(false);
    _isRotate = false;
}

void Finger_Tips::Update() {
    if (!_isRotate) return;
    // Turn the finger about the centre, and its picture back, so that it stays upright.
    const float rad = -kRotateStep * 3.14159265358979f / 180.0f;
    // The angle is negative, so the turn is clockwise: the offset (1, 1) becomes about (1.05,
    // 0.95) after one frame, and a full lap takes 120 frames.
    const float c = std::cos(rad), s = std::sin(rad);
    Vec3 p = transform()->position();
    Vec2 d{p.x - _tempPos.x, p.y - _tempPos.y};
    transform()->SetPosition({_tempPos.x + c * d.x - s * d.y, _tempPos.y + s * d.x + c * d.y, p.z});
    transform()->SetRotationZ(transform()->rotationZ() - kRotateStep);
    if (GameObject* child = Child())
        child->transform()->SetLocalRotationZ(child->transform()->localRotationZ() + kRotateStep);
}

}  // namespace lh
