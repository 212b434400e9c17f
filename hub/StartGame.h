#pragma once
// The start screen: its big start button plays "Click" and routes to the hub.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class Button;

class StartGame : public Behaviour {
protected:
    void Start() override;

private:
    void OnStart();

    Ref<Button> _btnStart;
    Ref<Armature> _bone;
};

}  // namespace lh
