#pragma once
// The basketball stand: a drag on it zooms in to the old rim (once); after the old rim is unscrewed
// it shrinks back, the rim slides off and the hammer knocks the six broken pieces out of the board.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class BoxCollider2D;

class RepairBasketballRack : public Behaviour {
public:
    // The stand shrinks back, the old rim slides off and the hammer comes.
    void Restore();

    bool ishammer() const { return _ishammer; }
    int pointindex() const { return _pointindex; }

protected:
    void Start() override;
    void Update() override;
    void OnMouseDrag() override;
    void OnDestroy() override;

private:
    // Whether the touch (both touches when two fingers are down) is over a UI control.
    static bool TouchOverUI();
    void ONStep(const std::string& animName);

    Ref<GameObject> _basketry;  // the old rim (second child)
    bool _ishammer = false;
    Ref<Armature> _backboardDB;  // first child
    Ref<Armature> _hammerDB;     // child "hammer"
    Ref<GameObject> _points;     // child "points": the hammer's targets in order
    int _pointindex = 0;
    Ref<BoxCollider2D> _box;
    int _stepListener = 0;  // the hammer's complete listener while a blow is landing
};

}  // namespace lh
