#pragma once
// The drawing scene "疏通管道": its drawings come one after another (only the first is active at
// the start); the hint finger shows the stroke on the first. After the last drawing the stored
// "IsFinish" becomes 1 and the app routes back to the kitchen, which then plays its ending.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;

class DrawLineMgr : public Behaviour {
public:
    // Scene setting: the drawings, in order.
    std::vector<Ref<GameObject>> _levels;

    static constexpr Vec2 kFingerFrom{-2.7f, -0.8f};
    static constexpr Vec2 kFingerTo{3.3f, -0.8f};
    static constexpr float kFingerSeconds = 1.5f;

    int index() const { return _index; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnFinishOne(const MessageEntity* me);

    int _index = 0;
};

}  // namespace lh
