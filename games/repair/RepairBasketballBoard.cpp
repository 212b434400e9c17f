/*
 * Lets a board be carried to its slot and counts it with the manager once it is fitted. OnEnable
 * brings the board in and records its resting place, OnMouseDrag carries it and snaps it in, and
 * OnMouseUpAsButton sends an unfitted board back. _isactive ends all handling once the board is
 * fitted, and _growing with tweener keeps a single scale tween per carry.
 */
#include "games/repair/RepairBasketballBoard.h"

#include "core/AudioManager.h"
#include "games/repair/RepairBasketballManager.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/scene/Camera.h"

namespace lh {

namespace {
constexpr float kCarriedZ = -1;

Vec3 Pointer() {
    Vec2 screen = Input::mousePosition();
    Vec3 p = Camera::main().ScreenToWorldPoint(screen);
    return {p.x, p.y, 0};
}
}  // namespace

void RepairBasketballBoard::OnEnable() {
    Transform* t = transform();
    Tween::LocalMoveY(t, -4, _time)->SetEase(Ease::OutBack);
    // The rotation lasts as long as the move, so the position is recorded once the board has come
    // to rest.
    Tween::Rotate(t, 0, _time)->OnComplete([this] { _self = transform()->position(); });
}

void RepairBasketballBoard::OnMouseEnter() {
    Log::Debug("音效---------点击木板");
}

void RepairBasketballBoard::OnMouseDrag() {
    if (!_isactive) return;
    Transform* t = transform();
    // One growing tween per carry (a fresh one every frame would fight the last).
    if (!_growing) {
        if (tweener) tweener->Kill();
        tweener = Tween::Scale(t, 1.0f, 0.5f);
        _growing = true;
    }
    const Vec3 pointer = Pointer();
    // A little nearer the camera than the others, so that the finger's release finds this board even
    // over another one.
    t->SetPosition({pointer.x, pointer.y, kCarriedZ});
    Transform* slot = _target ? _target->transform() : nullptr;
    if (!slot) return;
    const Vec3 to = slot->position();
    // Depth is left out because the carried board sits at z -1. Offsets of 0.6 and 0.7 give about
    // 0.92 and snap; 0.8 and 0.8 give about 1.13 and do not.
    if (Vec2::Distance({pointer.x, pointer.y}, {to.x, to.y}) >= 1) return;
    // Cleared before the tweens, so that further drag events cannot count the board twice.
    _isactive = false;
    if (tweener) tweener->Kill();
    Tween::Move(t, to, 0.1f);
    Log::Debug("音效---------拼上木板");
    AudioManager::Instance()->PlayEffect("Switch");
    // The growth may have been cut short, so full size is set before the punch and again after it.
    t->SetLocalScale({1, 1, 1});
    Tween::PunchScale(t, {0.2f, 0.2f, 0}, 0.5f, 10, 1)->OnComplete([this] {
        transform()->SetLocalScale({1, 1, 1});
        if (auto* mgr = RepairBasketballManager::Instance.get()) mgr->AddBoard();
    });
}

void RepairBasketballBoard::OnMouseUpAsButton() {
    if (!_isactive) return;
    Log::Debug("音效---------放开木板");
    if (tweener) tweener->Kill();
    // Lets the next carry start a new growing tween, which first kills this shrinking one.
    _growing = false;
    tweener = Tween::Scale(transform(), 0.5f, 0.5f);
    Tween::Move(transform(), _self, 0.5f);
}

}  // namespace lh
