#pragma once
// The character game's pause menu: the pause button slides away, a backdrop dims the screen and the
// menu slides in; time stops unless the level is already lost (then the game keeps running). A pause
// while the menu is sliding or open does nothing, and continue or return cancel a slide in that has
// not ended, so no stopped time is left behind.
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class Image;

class ModificationsPause : public Behaviour {
public:
    // Scene settings.
    std::array<Ref<Image>, 2> _images;  // the dimming backdrop, the menu panel
    Ref<Button> _continuebtn;
    Ref<Button> _returnbtn;
    Ref<GameObject> _modi;  // the board, hidden while paused

    void Pause();
    void Continue();
    void Return();
    // b false: pausing no longer stops time (after a loss); closes the menu.
    void SetTimeScaleBool(bool b);

    bool stopsTime() const { return _timescale; }
    // Whether the menu is sliding in, open, or leaving for the entrance.
    bool isPaused() const {
        return _state == State::SlidingIn || _state == State::Paused || _state == State::Leaving;
    }

protected:
    void Start() override;

private:
    enum class State { Playing, SlidingIn, Paused, SlidingOut, Leaving };
    void KillSlides();
    State _state = State::Playing;
    Ref<Button> _pausebtn;
    bool _timescale = true;
};

}  // namespace lh
