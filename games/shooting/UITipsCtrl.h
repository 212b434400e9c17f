#pragma once
// The goal panel that opens every level: a talking character slides in, the panel shows the goal, and
// the start button starts the clock.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class Button;
class Text;

class UITipsCtrl : public Behaviour {
public:
    // Scene settings.
    Ref<GameObject> _goTips;  // the panel body that scales in
    Ref<Text> _txtCurGoal;
    Ref<Button> _btnStart;
    Ref<Armature> _bone;  // the talking character

    void ShowTips(int curGoal);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int _listener = 0;
};

}  // namespace lh
