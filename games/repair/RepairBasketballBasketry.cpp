/*
 * Moves the wrench from screw to screw and reports to the manager at the end. Start makes the
 * first call to Wrench, and each further call either sends the wrench on or, with four screws
 * reached, finishes the rim.
 */
#include "games/repair/RepairBasketballBasketry.h"

#include "games/repair/RepairBasketballManager.h"
#include "games/repair/RepairBasketballScrew.h"
#include "platform/base/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace lh {

void RepairBasketballBasketry::Wrench() {
    // The index counts screws the wrench has reached: it becomes 4 on arrival at the fourth, and
    // the call after that reports.
    if (_screwindex >= 4) {
        if (auto* mgr = RepairBasketballManager::Instance.get()) {
            if (isgoin)
                mgr->SetVictory();
            else
                mgr->SetRack();
        }
        return;
    }
    RepairBasketballScrew* screw = _screwindex < static_cast<int>(_screw.size())
                                       ? _screw[static_cast<size_t>(_screwindex)].get()
                                       : nullptr;
    GameObject* wrench = _wrench.get();
    if (!screw || !wrench) {
        Log::Warning("RepairBasketballBasketry: screw " + std::to_string(_screwindex) +
                     " or the wrench is missing; the rim stops here");
        return;
    }
    if (auto* sprite = wrench->GetComponentInChildren<SpriteRenderer>(true)) sprite->SetSortingOrder(182);
    Transform* w = wrench->transform();
    // Parented first, so that the tween's target is an offset from the screw.
    w->SetParent(screw->transform());
    w->SetLocalScale({1.05f, 1.05f, 1});
    Tween::LocalMove(w, {-1.72f, 0.25f, 0}, 0.5f);
    Ref<RepairBasketballScrew> target(screw);
    Tween::Rotate(w, 0, 0.5f)->OnComplete([this, target] {
        RepairBasketballScrew* s = target.get();
        if (!s) return;
        // The screw's collider is enabled on arrival, not when the move begins. If the screw is
        // gone by then, the index does not advance.
        if (auto* c = s->gameObject()->GetComponent<CircleCollider2D>()) c->SetEnabled(true);
        s->SetTips();
        _screwindex += 1;
    });
}

}  // namespace lh
