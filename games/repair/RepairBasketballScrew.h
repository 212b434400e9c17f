#pragma once
// One screw of a rim, turned by dragging round it: the screw (and the wrench on it) points at the
// finger; an outgoing screw rises only with counter-clockwise turns, an incoming one sinks only with
// clockwise turns. After 1.2 units the screw is done: a spark, a sound, and the rim's next screw.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class RepairBasketballScrew : public Behaviour {
public:
    bool isgoin = true;  // scene setting: set = the screw comes out, clear = it goes in

    // Shows the hint arrow on this screw.
    void SetTips();

    bool isrotation() const { return _isrotation; }
    int count() const { return _count; }
    float selfy() const { return _selfy; }

    // The z component of the rotation quaternion of an angle about z (degrees): sin(angle / 2).
    static float QuaternionZ(float degrees);

protected:
    void Start() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

private:
    void Finish();

    bool _isrotation = true;
    Ref<GameObject> _parent;  // the holder, which moves with the screw
    float _selfy = 0;
    int _count = 50;
};

}  // namespace lh
