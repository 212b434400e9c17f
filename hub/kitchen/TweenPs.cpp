/*
 * Starts endless back-and-forth tweens once, or turns the object a little each frame, and watches
 * its height in either case.
 */
#include "hub/kitchen/TweenPs.h"

#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"

namespace lh {

void TweenPs::Start() {
    // Taken before any tween moves the object, so that Update can put it back at its true start.
    _mypos = transform()->position();
    if (rotatebool) return;
    if (ribbon) {
        Tween::Rotate(transform(), kRibbonAngle, _time)->SetLoops(-1, LoopType::Yoyo);
        Tween::MoveX(transform(), transform()->position().x + _pos.x, _time)->SetLoops(-1, LoopType::Yoyo);
    } else {
        Tween::Move(transform(), transform()->position() + _pos, _time)->SetLoops(-1, LoopType::Yoyo);
    }
}

void TweenPs::Update() {
    if (rotatebool) {
        // Not scaled by time: at 60 frames a second this makes 120 degrees a second.
        _rotZ += static_cast<int>(kSpinPerFrame);
        transform()->SetRotationZ(static_cast<float>(_rotZ));
    }
    if (transform()->position().y < kFloor) {
        transform()->SetPosition(_mypos);
        if (auto* body = gameObject()->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    }
}

}  // namespace lh
