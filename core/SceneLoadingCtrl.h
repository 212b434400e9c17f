#pragma once
// The loading scene's controller: loads the router's target in the background with activation held,
// shows the jumping character meanwhile, and once the load is ready counts 100 frames before it lets
// the target replace the loading scene.
#include <memory>

#include "platform/anim/Armature.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"

namespace lh {

class SceneLoadingCtrl : public Behaviour {
public:
    // Scene setting: the loading character.
    Ref<Armature> _bone;

    int curProgress() const { return _curProgress; }
    const std::shared_ptr<AsyncOperation>& async() const { return _async; }

    static constexpr int kHoldFrames = 100;

protected:
    void Start() override;
    void Update() override;

private:
    Routine Loading();
    std::shared_ptr<AsyncOperation> _async;
    int _curProgress = 0;
};

}  // namespace lh
