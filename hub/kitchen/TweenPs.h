#pragma once
// Decoration of a particle object: spins 2 degrees a frame (rotatebool), or sways by rotation while
// moving along x (ribbon), or moves back and forth by an offset; put back at its start when it falls
// below y = -9 (its 2D body, if any, stopped).
#include "platform/scene/Behaviour.h"

namespace lh {

// Copied with its object (particle templates carry it).
class TweenPs : public Cloneable<TweenPs, Behaviour> {
public:
    // Scene settings.
    bool rotatebool = false;
    bool ribbon = false;
    Vec3 _pos{};      // offset of the movement
    float _time = 1;  // seconds a pass

    static constexpr float kSpinPerFrame = 2;
    static constexpr float kRibbonAngle = 30;
    static constexpr float kFloor = -9;

    int rotZ() const { return _rotZ; }

protected:
    void Start() override;
    void Update() override;

private:
    Vec3 _mypos{};
    int _rotZ = 0;
};

}  // namespace lh
