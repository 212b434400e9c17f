#pragma once
// The rim of a basket: a ball touching it spoils the clean shot of this basket (the zones are hidden).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class CheckCleanShot : public Behaviour {
public:
    Ref<GameObject> _cleanShotGo;  // the object holding the clean-shot zones (scene setting)

protected:
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool _isPlayAE = false;
};

}  // namespace lh
