#pragma once
// One new board: it drops in when the board step shows, is carried at full size, snaps into its slot
// when the finger comes closer than 1 unit to it, and otherwise flies back to where it rested.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace lh {

class RepairBasketballBoard : public Behaviour {
public:
    // Scene settings.
    float _time = 1;          // drop-in time
    Ref<GameObject> _target;  // the slot

    bool isactive() const { return _isactive; }
    Vec3 self() const { return _self; }

protected:
    void OnEnable() override;
    void Start() override { _isactive = true; }
    void OnMouseEnter() override;
    void OnMouseDrag() override;
    void OnMouseUpAsButton() override;

private:
    bool _isactive = false;
    TweenPtr tweener;  // the latest scale tween
    Vec3 _self;        // resting place
    bool _growing = false;
};

}  // namespace lh
