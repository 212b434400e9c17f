#pragma once
// A bomb of a layout: the first dropped shape that hits it sets it off; after its "Bomb" animation it
// pushes every body within the radius away (force / max(distance, 1)) and is removed 1 s later.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class ParticleEffect;

class PFBombCtrl : public Behaviour {
public:
    float _radius = 5;
    int _force = 2000;

    bool isBomb() const { return _isBomb; }
    // Pushes the bodies around (what happens when the fuse has burnt).
    void Explode();

protected:
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    bool _isBomb = false;
    Ref<Armature> _bombDB;
    Ref<ParticleEffect> _teXiao;
};

}  // namespace lh
