#pragma once
// The intro cartoon: a skeletal story with the greeting voice lines and a skip button. When it is
// skipped or has played to its end the start screen and its side screens show.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class Button;

class UICartoonMgr : public Behaviour {
public:
    // Scene settings.
    Ref<GameObject> _tgCanvas;
    Ref<GameObject> _xyCanvas;
    Ref<GameObject> _startCanvas;
    Ref<Button> _btnSkip;
    std::vector<Color> _colors;  // one of them tints the skip button (at least one)

    static inline const std::vector<std::string> kGreeting = {"入口问候", "入口1", "入口2", "入口3"};

protected:
    void Start() override;

private:
    void OnSkip();
    void OnCartoonComplete(const std::string& animName);
    // Hides the cartoon and shows the start screen and its side screens.
    void ShowStartScreens();

    Ref<Armature> _bone;
};

}  // namespace lh
