#pragma once
// A court prop that plays "Hit" when a ball bumps into it, once per ball.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class MessageEntity;

class ObjHited : public Behaviour {
public:
    bool isHit() const { return _isHit; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    void OnNextBall(const MessageEntity* me);
    Ref<Armature> _bone;
    bool _isHit = false;
};

}  // namespace lh
