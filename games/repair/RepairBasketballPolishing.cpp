/*
 * Starts dust when a held tool comes into the work area, stops it on leaving or on release, and
 * counts the spots the tool touches. The fifth spot starts a chain of two fades, spot then tool,
 * that ends in the manager's SetDye.
 */
#include "games/repair/RepairBasketballPolishing.h"

#include "core/AudioManager.h"
#include "games/repair/RepairBasketballManager.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/UiTweens.h"

namespace lh {

void RepairBasketballPolishing::Start() {
    if (transform()->childCount() > 0)
        texiao = transform()->GetChild(0)->gameObject()->GetComponent<ParticleEffect>();
}

void RepairBasketballPolishing::Update() {
    if (!texiao) return;
    if (Input::GetMouseButton(0))
        CheckDust();
    else if (Input::GetMouseButtonUp(0))
        texiao->Stop();
}

void RepairBasketballPolishing::CheckDust() {
    const Vec3 p = transform()->localPosition();
    const bool inside = p.x > -4 && p.x < 5.5f && p.y > -2 && p.y < 4.5f;
    if (inside) {
        // The flag makes Play run once per entry instead of in every frame of the hold; leaving
        // the area sets it again.
        if (!istexiao) return;
        istexiao = false;
        texiao->Play();
        Log::Debug("音效---------掉木屑");
    } else {
        istexiao = true;
        texiao->Stop();
    }
}

void RepairBasketballPolishing::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    point += 1;
    coll = other->gameObject();
    if (!AudioName.empty()) AudioManager::Instance()->PlayEffect(AudioName);
    if (point == kSpots) {  // (a sixth contact in the same step must not end the tool twice)
        // Without its collider the tool touches no further spots during the fades.
        if (auto* own = gameObject()->GetComponent<CircleCollider2D>()) Destroy(own);
        // A copy, because coll is overwritten by any later contact.
        Ref<GameObject> spot = coll;
        Ref<SpriteRenderer> tool = gameObject()->GetComponent<SpriteRenderer>();
        auto fadeTool = [tool] {
            auto done = [] {
                if (auto* mgr = RepairBasketballManager::Instance.get()) mgr->SetDye();
            };
            if (tool)
                UiTweens::Fade(tool.get(), 0, 1)->OnComplete(done);
            else
                done();
        };
        if (auto* sprite = spot ? spot->GetComponent<SpriteRenderer>() : nullptr) {
            // With both sprites present SetDye runs 2 s after the fifth contact: 1 s for the spot,
            // 1 s for the tool. A missing sprite only drops its own fade.
            UiTweens::Fade(sprite, 1, 1)->OnComplete([spot, fadeTool] {
                if (spot) Destroy(spot.get());
                fadeTool();
            });
        } else {
            if (spot) Destroy(spot.get());
            fadeTool();
        }
    }
    // Each spot counts once.
    Destroy(other);
}

}  // namespace lh
