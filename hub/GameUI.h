#pragma once
// The pause menu of a scene: the pause button stops time and opens the menu; continue, replay (a
// direct reload that also drops every pending delayed action) and return (routed) restore time.
// Its own object carries the canvas whose reference resolution Pause sets by the screen orientation.
#include <string>

#include "core/Singleton.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;

class GameUI : public Singleton<GameUI> {
public:
    // Scene settings.
    Ref<GameObject> objUI;           // the menu
    Ref<GameObject> objPauseButton;  // the pause button
    Ref<Image> _img;                 // writing localised by its object's name
    // The argument the return button passes to Return.
    std::string returnSceneName = "关卡选择";

    void Pause();
    void Continue();
    void Replay();
    void Return(const std::string& sceneName);

protected:
    void Start() override;
};

}  // namespace lh
