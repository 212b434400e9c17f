#pragma once
// The hub's "more" button: folds a row of item buttons out to their places and back in, and slides the
// mini-game panel aside while they are out.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class RectTransform;

class UIMoreMgr : public Behaviour {
public:
    // Scene settings: placeholders giving the items' open positions, the items (same length and
    // order), and the optional panel that slides aside.
    std::vector<Ref<GameObject>> _trans;
    std::vector<Ref<GameObject>> _items;
    Ref<RectTransform> _goMiniGame;

    // The panel's anchored x while the items are out.
    static constexpr float kMiniGameAsideX = -460;

    bool isShow() const { return _isShow; }
    float miniGamePosX() const { return _miniGamePosX; }

protected:
    void Start() override;

private:
    void Toggle();

    Ref<Button> _btn;
    bool _isShow = false;
    float _miniGamePosX = 0;
};

}  // namespace lh
