#pragma once
// A hint of what to touch next: its pictures (sprites and armatures in its subtree) show only while
// `showWhen` holds; optionally it pulses in size and follows a point.
#include <functional>

#include "platform/scene/Behaviour.h"

namespace lh {

class RepairHint : public Behaviour {
public:
    // Scene settings.
    std::function<bool()> showWhen;  // empty: always
    std::function<Vec2()> follow;    // empty: stays where it is
    float pulse = 0;                 // share of the size it swells by (0: no pulse)
    float pulseSpeed = 2.5f;         // swells a second

    bool showing() const { return _showing; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply(bool on);
    Vec3 _baseScale{1, 1, 1};
    bool _showing = true;
    bool _applied = false;
    double _clock = 0;
};

}  // namespace lh
