#pragma once
// A story comic: the left panel animates, then the right one, while the comic's voice lines play; when
// both panels have played and the lines are spoken (or the comic is skipped) the app moves on: the
// very first time a comic ends on this device to the shooting game, afterwards back to the hub.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class Button;
class ClipAnimation;
class Image;

class Game_Animations : public Behaviour {
public:
    // Scene settings: the two panels (each a clip animation with an armature on the same object), the
    // images tinted with the comic's colour and the skip button.
    Ref<ClipAnimation> animationLeft;
    Ref<ClipAnimation> animationRight;
    std::vector<Ref<Image>> imgs;
    Ref<Button> _btnSkip;

    void SetColor(Color color);
    // Tints the skip button and gives it the current language's "skip" picture.
    void SetBtnColor(Color color);

    bool isAnimFinish() const { return _isAnimFinish; }

protected:
    void Start() override;
    void Update() override;

private:
    void PlayLeft();
    void OnLeftComplete(const std::string& animName);
    void OnRightComplete(const std::string& animName);
    void OnSkip();
    void MoveOn();

    Ref<Armature> _leftBone;
    Ref<Armature> _rightBone;
    bool _isAnimFinish = false;
};

}  // namespace lh
