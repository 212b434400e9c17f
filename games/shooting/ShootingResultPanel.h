#pragma once
// The content of the shooting game's end panels: the points reached against the goal, up to three
// stars (one for each third of the goal reached) and, on the loss panel, a try-again button that
// restarts the same level at once instead of after the panel's wait.
#include <array>
#include <memory>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class Image;
class Sprite;
class Text;

class ShootingResultPanel : public Behaviour {
public:
    // Scene settings.
    Ref<Text> _txtScore;  // "points / goal"
    std::array<Ref<Image>, 3> _stars;
    std::shared_ptr<Sprite> _starFull, _starEmpty;
    Ref<Button> _btnAgain;  // may be empty (the win panel moves on by itself)

    // Stars for points against a goal: whole thirds of the goal, 0 to 3.
    static int Stars(int score, int goal);
    void Show(int score, int goal);

protected:
    void Start() override;
};

}  // namespace lh
