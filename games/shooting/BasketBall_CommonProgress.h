#pragma once
// A progress bar that grows towards its target: a UI image cut from the left by width, or a world
// sprite cut from the bottom by height.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;
class SpriteRenderer;

class BasketBall_CommonProgress : public Behaviour {
public:
    // The last bar created.
    static BasketBall_CommonProgress* Instance() { return _instance.get(); }

    // Scene settings.
    bool IsUI = true;
    float Speed = 5;          // progress units per second
    float MaxProgress = 1;    // progress of a full bar
    Ref<Image> _img;          // when IsUI
    Ref<SpriteRenderer> _sr;  // otherwise

    void SetProgress(float progress) { _targetProgress = progress; }
    void ResetProgress();

    float curProgress() const { return _curProgress; }
    float targetProgress() const { return _targetProgress; }

protected:
    void Awake() override;
    void Start() override { Redraw(); }
    void Update() override;

private:
    void Redraw();
    float _targetProgress = 0;
    float _curProgress = 0;
    static inline Ref<BasketBall_CommonProgress> _instance;
};

}  // namespace lh
