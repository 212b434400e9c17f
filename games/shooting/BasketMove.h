#pragma once
// The moving basket: swings left-right or up-down for ever from where it was spawned.
#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"

namespace lh {

class BasketMove : public Behaviour {
public:
    // Swings the world x between the current x and _originPos.x + an offset in [-1.5, -0.8],
    // 4 to 7 s a way, linear, endless yoyo.
    void MoveHorizontal();
    // Draws an offset in [-0.8, 0.8]; below 0.3 in size the basket stays put. Otherwise swings the
    // world y towards _originPos.y + a fresh offset in [-0.8, 0.8], 3 to 5 s a way.
    void MoveVertical();
    void StopMove();

    Vec2 originPos() const { return _originPos; }

protected:
    void Start() override;

private:
    // Recorded on the first frame; a move ordered before that still sees (0, 0).
    Vec2 _originPos{};
};

}  // namespace lh
