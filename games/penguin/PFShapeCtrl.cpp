/*
 * Keeps a shape's state from the moment it is made until it is let go. Awake and Start bind the
 * children and the picture's colour, Update times the hint, and the trigger callbacks keep the
 * overlap count that drives the tint and the manager's flag. Whereabouts sets _released, after
 * which the trigger callbacks change nothing more.
 */
#include "games/penguin/PFShapeCtrl.h"

#include "core/MessageCenter.h"
#include "games/penguin/PFMgr.h"
#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace lh {

void PFShapeCtrl::Awake() {
    // Found here as well as on start: the placement control reads the points as soon as it made the shape.
    for (int i = 0; i < 2; ++i)
        if (Transform* p = transform()->Find("Point" + std::to_string(i + 1)))
            _pos[static_cast<size_t>(i)] = p->gameObject();
    if (Transform* pic = transform()->Find("图片"))
        _sprite = pic->gameObject()->GetComponent<SpriteRenderer>();
}

void PFShapeCtrl::Start() {
    // A second lookup just overwrites the references; the colour is read after it because it comes
    // from the picture found there.
    Awake();
    if (SpriteRenderer* sr = _sprite.get()) _color = sr->color();
}

void PFShapeCtrl::Update() {
    if (_isTips) return;
    _time += Time::deltaTime();
    if (_time >= kHintSeconds) {
        _isTips = true;
        MessageCenter::DispatchMessage("PFOnTipsHand", MessageEntity({}, true));
    }
}

void PFShapeCtrl::ShowOverlap(bool on) {
    _color.a = on ? 0.5f : 1.0f;
    if (SpriteRenderer* sr = _sprite.get()) {
        sr->SetColor(_color);
        if (Transform* marker = sr->transform()->GetChild(0)) marker->gameObject()->SetActive(on);
    }
}

void PFShapeCtrl::OnTriggerEnter2D(Collider2D*) {
    if (_released) return;
    ++_count;
    ShowOverlap(true);
    if (PFMgr* mgr = PFMgr::Instance()) mgr->SetIsShape(true);
}

void PFShapeCtrl::OnTriggerExit2D(Collider2D*) {
    if (_released) return;
    --_count;
    // With two colliders overlapped the count is 2; leaving one gives 1, so the tint and the
    // manager's flag stay until the last is left.
    if (_count > 0) return;
    ShowOverlap(false);
    if (PFMgr* mgr = PFMgr::Instance()) mgr->SetIsShape(false);
}

void PFShapeCtrl::Whereabouts() {
    // Set before the colliders change, so that a trigger callback caused by the change is ignored.
    _released = true;
    for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) c->SetIsTrigger(false);
    if (auto* rb = gameObject()->GetComponent<Rigidbody2D>()) {
        rb->SetBodyType(RigidbodyType2D::Dynamic);
        rb->WakeUp();
    }
    if (_isTips) MessageCenter::DispatchMessage("PFOnTipsHand", MessageEntity({}, false));
}

}  // namespace lh
