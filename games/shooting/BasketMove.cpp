/*
 * Swings a basket with endless yoyo tweens measured from its recorded start position; they run
 * until StopMove kills them.
 */
#include "games/shooting/BasketMove.h"

#include <cmath>

#include "platform/base/Random.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace lh {

void BasketMove::Start() {
    _originPos = transform()->position();
}

void BasketMove::MoveHorizontal() {
    float o = Random::Range(-1.5f, -0.8f);
    int d = Random::Range(4, 8);
    Tween::MoveX(transform(), _originPos.x + o, static_cast<float>(d))
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Yoyo);
}

void BasketMove::MoveVertical() {
    float o1 = Random::Range(-0.8f, 0.8f);
    // o1 only decides whether to move, while o2 sets the target: o1 = 0.2 stands still, but o1 =
    // -0.5 with o2 = 0.1 swings slightly.
    if (std::fabs(o1) < 0.3f) return;
    float o2 = Random::Range(-0.8f, 0.8f);
    int d = Random::Range(3, 6);
    Tween::MoveY(transform(), _originPos.y + o2, static_cast<float>(d))
        ->SetEase(Ease::Linear)
        ->SetLoops(-1, LoopType::Yoyo);
}

void BasketMove::StopMove() {
    Tweens::Kill(transform());
}

}  // namespace lh
