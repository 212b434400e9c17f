#pragma once
// The hint hand of the first level: fades in over the odd cell and taps at it; the first press hides
// it. While it lives a mask dims the page; the mask goes when the hand is destroyed (the odd cell was
// found). Under a canvas its taps move 0.3 units of 100 canvas pixels, as the platform's figures do.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class SpriteRenderer;

class ModificationsHand : public Behaviour {
public:
    // Scene settings.
    Ref<GameObject> _maskBJ;
    Ref<SpriteRenderer> _sprite;

    void OnTipsPlay();

    bool playing() const { return _isplay; }
    bool waitsForPress() const { return _onclickbool; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool _onclickbool = false;
    bool _isplay = false;
};

}  // namespace lh
