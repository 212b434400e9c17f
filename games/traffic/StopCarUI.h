#pragma once
// The traffic game's screen layer on the object named "Canvas": the crossing counter, the pause
// overlay, and the success and failure panels. Panels slide in over 0.1 s and stop the game's time
// when they are in; every way out restores time scale 1.
#include <array>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class Text;

class StopCarUI : public Behaviour {
public:
    // Scene settings.
    Ref<Text> _carcount;                   // the crossing counter
    std::array<Ref<Button>, 2> _nextBtn;   // success panel: next level, exit (one parent: the bar)
    Ref<GameObject> _nextUI;               // success panel picture
    std::array<Ref<Button>, 2> _againBtn;  // failure panel: again, exit (one parent: the bar)
    Ref<GameObject> _againUI;              // failure panel picture
    // [0] pause / resume; [1] restart and [2] exit share a parent whose first child is the backdrop.
    std::array<Ref<Button>, 3> _pauseBtn;
    Ref<GameObject> _pauseUI;  // pause panel picture; its parent is the pause overlay
    // Where the exit buttons lead: loaded directly, or through the loading scene when exitByRouter.
    std::string exitSceneName = "test";
    bool exitByRouter = false;

    void SetCarCountUI(int count, int max);
    void SetNextUI();
    void SetAgainUI();

    // State, for tests.
    bool isPauseBtn() const { return _isPauseBtn; }
    bool nextClickPauses() const { return _nextClickPauses; }

    // Slide targets (local x / y in canvas pixels).
    static constexpr float kPanelInY = 255, kPanelOutY = 800;
    static constexpr float kRightOutX = 1376, kLeftOutX = -1420;
    static constexpr float kSlideIn = 0.1f, kSlideOut = 0.2f;

protected:
    void Start() override;

private:
    void ShowPanel(const std::array<Ref<Button>, 2>& btns, GameObject* picture);
    void HidePanel(const std::array<Ref<Button>, 2>& btns, GameObject* picture);
    void OnPause();
    void OnRestart();
    void OnNext();
    void OnAgain();
    void OnExit();
    GameObject* PauseBackdrop() const;

    bool _isPauseBtn = true;       // the pause button takes a click (no slide is running)
    bool _nextClickPauses = true;  // the next click on it pauses (true) or resumes (false)
};

}  // namespace lh
