#pragma once
// The character game's pause menu: the pause button slides away, a backdrop dims the screen and the
// menu slides in; time stops unless the level is already lost (then the game keeps running).
#include <array>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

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

protected:
    void Start() override;

private:
    Ref<Button> _pausebtn;
    bool _timescale = true;
};

}  // namespace lh
