#pragma once
// The entrance: on the first visit of a run it shows the intro cartoon, on later visits the start screen
// and its two side screens at once. Plays the hub music.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class EntranceMgr : public Behaviour {
public:
    // Scene settings: the three screens shown after the cartoon, and the cartoon's screen.
    Ref<GameObject> _tgCanvas;
    Ref<GameObject> _xyCanvas;
    Ref<GameObject> _startCanvas;
    Ref<GameObject> _cartoonCanvas;

    // True once the cartoon has been shown in this run (not stored).
    static inline bool _isPlayCartoon = false;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace lh
