/*
 * Converts dragging round a screw into travel of its holder and then hands over to the rim. Each
 * drag event points the screw at the finger, compares the rotation before and after, and moves the
 * holder only for turns in the right direction. Finish locks the screw, makes the spark and calls
 * Wrench on the rim: at once for an incoming screw, after three half-second tweens for an outgoing
 * one.
 */
#include "games/repair/RepairBasketballScrew.h"

#include <cmath>

#include "core/AudioManager.h"
#include "games/repair/RepairBasketballBasketry.h"
#include "games/repair/RepairBasketballManager.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace lh {

namespace {
constexpr float kTravel = 1.2f;  // how far a screw moves before it is done
constexpr float kRise = 8;       // holder travel per unit of quaternion change and second

RepairBasketballManager* Mgr() {
    return RepairBasketballManager::Instance.get();
}
}  // namespace

// 0 degrees gives 0, 90 gives about 0.707 and 180 gives 1.
float RepairBasketballScrew::QuaternionZ(float degrees) {
    return std::sin(degrees * kDeg2Rad * 0.5f);
}

void RepairBasketballScrew::Start() {
    if (Transform* p = transform()->parent()) {
        _parent = p->gameObject();
        // Travel is measured from this height, so the holder must be in place before Start.
        _selfy = p->position().y;
    }
}

void RepairBasketballScrew::SetTips() {
    if (auto* mgr = Mgr()) mgr->SetTips(isgoin ? -1.0f : 1.0f, transform()->position());
}

void RepairBasketballScrew::OnMouseUp() {
    if (_isrotation) SetTips();
}

void RepairBasketballScrew::OnMouseDrag() {
    if (!_isrotation) return;
    if (auto* mgr = Mgr()) mgr->SetTips(false);
    Transform* t = transform();
    const float z0 = QuaternionZ(t->localRotationZ());
    const Vec3 pointer = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    const Vec3 self = t->position();
    const Vec2 d{pointer.x - self.x, pointer.y - self.y};
    const float len = d.Magnitude();
    if (len > 1e-6f) {
        // acos covers only 0 to 180 degrees, so the sign of d.y picks the half: a finger straight
        // below gives 90, then -90. The clamp keeps rounding from pushing the argument past 1,
        // where acos gives NaN.
        float a = std::acos(mathf::Clamp(d.x / len, -1, 1)) * kRad2Deg;
        if (d.y < 0) a = -a;
        t->SetLocalRotationZ(a);
    }
    const float delta = QuaternionZ(t->localRotationZ()) - z0;
    // Starting at 50, the count sounds the wrench on the first drag and again every 50 drag
    // events.
    if (_count % 50 == 0) {
        Log::Debug("扳手音效");
        AudioManager::Instance()->PlayEffect("Wrench2");
    }
    _count += 1;
    Transform* holder = _parent ? _parent->transform() : nullptr;
    if (!holder) return;
    if (isgoin) {
        // A turn from 0 to 30 degrees gives 0.26 and at 1/60 s lifts the holder about 0.035; a
        // jump from 0 to 90 gives 0.71 and is ignored.
        if (!(delta > 0 && delta < 0.5f)) return;
        holder->Translate({0, delta * Time::deltaTime() * kRise, 0});
        if (holder->position().y >= _selfy + kTravel) Finish();
    } else {
        Log::Debug("音效-------转进螺丝");
        if (!(delta > -0.5f && delta < 0)) return;
        holder->Translate({0, delta * Time::deltaTime() * kRise, 0});
        if (holder->position().y <= _selfy - kTravel) Finish();
    }
}

void RepairBasketballScrew::Finish() {
    // Cleared first: from here on drags and the hint on release do nothing.
    _isrotation = false;
    GameObject* holder = _parent.get();
    Ref<RepairBasketballBasketry> rim =
        holder && holder->transform()->parent()
            ? holder->transform()->parent()->gameObject()->GetComponent<RepairBasketballBasketry>()
            : nullptr;
    if (isgoin) {
        // In BuildRimCloseUp child 0 is the shaft, drawn at 45 behind the plate; 80 brings it in
        // front of the wrench at 70.
        if (Transform* first = holder->transform()->GetChild(0))
            if (auto* sprite = first->gameObject()->GetComponent<SpriteRenderer>())
                sprite->SetSortingOrder(80);
        if (auto* c = gameObject()->GetComponent<CircleCollider2D>()) Destroy(c);
        if (auto* mgr = Mgr()) mgr->SetTexiao(transform()->position());
        Log::Debug("每转出一颗螺丝音效");
        AudioManager::Instance()->PlayEffect("Click");
        // The screw wobbles free and falls away, then the wrench goes to the next one.
        Transform* h = holder->transform();
        Tween::Rotate(h, 5, 0.5f)->OnComplete([h, rim] {
            Tween::Rotate(h, -5, 0.5f)->OnComplete([h, rim] {
                Tween::MoveY(h, -10, 0.5f)->OnComplete([rim] {
                    if (rim) rim->Wrench();
                });
            });
        });
    } else {
        if (auto* mgr = Mgr()) mgr->SetTexiao(transform()->position());
        if (auto* c = gameObject()->GetComponent<CircleCollider2D>()) Destroy(c);
        if (rim) rim->Wrench();
        Log::Debug("每转进一颗螺丝音效");
        AudioManager::Instance()->PlayEffect("Fix");
    }
}

}  // namespace lh
