/*
 * Scatters randomly chosen items along a moving transform's path, reading its position afresh for
 * each drop.
 */
#include "games/shooting/BallDropItem.h"

#include "platform/base/Random.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

void BallDropItem::StartDropItem(Transform* trans, int num) {
    StartCoroutine(Drop(trans, num));
}

Routine BallDropItem::Drop(Transform* trans, int num) {
    for (int i = 0; i < num; ++i) {
        // With no templates nothing drops, yet each turn still waits.
        if (!_items.empty()) {
            const Prefab& p = _items[static_cast<size_t>(Random::Range(0, static_cast<int>(_items.size())))];
            if (GameObject* item = p.Instantiate(trans->position())) {
                int k = Random::Range(-2, 2);
                // Sideways force therefore runs from -220 to 110, in steps of 110.
                if (auto* rb = item->GetComponent<Rigidbody2D>())
                    rb->AddForce(Vec2{static_cast<float>(k) * 110, 330});
            }
        }
        co_await Wait(Random::Range(0.35f, 0.6f));
    }
}

}  // namespace lh
