#pragma once
// On the step that mounts the new basket: child 0 is the close-up of the new rim, child 1 the new
// basket, which slides in when the step shows.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class RepairBasketballLoadingBaskets : public Behaviour {
public:
    // b set: show the basket and grow it to 1; b clear: grow it to 1.5 and hide it (x is not used).
    void SetBaskets(float x, bool b);
    // Shows or hides the new rim's close-up.
    void SetComplete(bool b);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Ref<GameObject> _baskets;
};

}  // namespace lh
