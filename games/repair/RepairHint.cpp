/*
 * Tests showWhen each frame after the updates and, while it holds, moves and swells the hint.
 */
#include "games/repair/RepairHint.h"

#include <cmath>

#include "platform/anim/Armature.h"
#include "platform/base/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace lh {

void RepairHint::Start() {
    _baseScale = transform()->localScale();
    LateUpdate();
}

void RepairHint::Apply(bool on) {
    // _applied forces the first pass, since _showing starts true before anything was switched.
    if (_applied && on == _showing) return;
    _applied = true;
    _showing = on;
    // The object itself stays active, so LateUpdate keeps testing.
    for (auto* sr : gameObject()->GetComponentsInChildren<SpriteRenderer>(true)) sr->SetEnabled(on);
    for (auto* arm : gameObject()->GetComponentsInChildren<Armature>(true)) arm->SetEnabled(on);
}

void RepairHint::LateUpdate() {
    const bool on = !showWhen || showWhen();
    Apply(on);
    if (!on) return;
    if (follow) {
        const Vec2 p = follow();
        transform()->SetPosition({p.x, p.y, transform()->position().z});
    }
    if (pulse > 0) {
        // Unscaled time keeps the pulse going at time scale 0.
        _clock += Time::unscaledDeltaTime();
        // The factor swings between 1 and 1 + pulse: with 0.2, half a cycle gives 1.2.
        const float k = 1 + pulse * 0.5f * (1 - std::cos(static_cast<float>(_clock) * pulseSpeed * 2 * kPi));
        transform()->SetLocalScale({_baseScale.x * k, _baseScale.y * k, _baseScale.z});
    }
}

}  // namespace lh
