#pragma once
// The short tutorial of the penguin game: spoken pages on the levels of index 0 (dragging, dropping,
// shelter), 5 (seesaws) and 9 (bombs), each once per app run. A press or a touch turns the page; the
// game goes on underneath.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class PFTipsUI : public Behaviour {
public:
    static inline bool Tips1 = false, Tips2 = false, Tips3 = false;

    // Scene settings.
    Ref<GameObject> _tips;        // the pointer that swings on the first level
    Ref<GameObject> _playerTips;  // shown with the tutorial

    bool isTipsUI() const { return _isTipsUI; }
    int index() const { return _index; }
    int maxIndex() const { return _maxIndex; }

protected:
    void Start() override;
    void Update() override;

private:
    void Page(int i, bool on);

    bool _isTipsUI = false;
    int _index = 0;
    int _maxIndex = 0;
};

}  // namespace lh
