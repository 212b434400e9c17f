#pragma once
// The penguin scene's screen: the level banner that opens a level and then lets the shapes come, the
// timer, the level-select panel, retry / next / exit, the sun button, the seek-help button with its
// solution picture, the tips bar (counts of the shapes still to place) and the new-shape panel.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Button;
class MessageEntity;
class Sprite;
class Text;

class PFUI : public Behaviour {
public:
    static constexpr const char* kScene = "保护企鹅";
    // A video unlocked the solution picture for the current attempt.
    static inline bool IsHelp = false;

    // Scene settings.
    std::vector<Ref<Button>> _againBtns;
    Ref<Button> _nextBtn;
    std::vector<Ref<Button>> _exitBtns;
    Ref<Button> SunlightBtn;
    Ref<Button> _menuBtn;
    Ref<GameObject> _levelBtns;  // has its own button; child i is the button of level index i
    std::vector<Ref<Text>> _levelUI;
    std::vector<Ref<GameObject>> _levelTipsUI;  // [0] banner image (filled), [1] the part that slides in
    Ref<GameObject> _seekHelpBtn;
    Ref<GameObject> _seekHelpUI;
    std::vector<std::shared_ptr<Sprite>> _seekHelpPres;  // by level index
    Ref<GameObject> _PFtipsUI;
    Ref<Text> _timeUI;
    bool _watchVideoContinue = true;
    Ref<GameObject> _tipsUI;
    Ref<GameObject> _nextShapeUI;
    // The shared pause menu's pause button: it lies over this screen's panels, so it is held while one
    // of them is up.
    Ref<Button> _pauseBtn;

    // Tips bar and new-shape panel.
    void SetTipsType(const std::vector<std::string>& types);
    void NextTips();
    void NextShapeUI(const std::string& shapeName);

    // The timer text for a time: rounded half to even.
    static std::string TimeText(float seconds);

    // A tutorial page, the new-shape panel or the level select is up: that time is not the child's
    // placing time.
    bool HoldsPlay() const;
    // One of this screen's panels (victory, failure, level select, solution, new shape) is in front.
    bool PanelUp() const;

    float time() const { return _time; }
    int tipsIndex() const { return _tipsIndex; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void WireLevelButtons();
    void WireButtons();
    void WireNextShapeClose();
    void PlayTipsLevel();
    void EndTipsLevel();
    void ShowSeekHelp();
    static void ReloadLevel();
    static Text* CountText(GameObject* entry);
    void OnMVContinuePFPenguin(const MessageEntity* me);
    void OnStartTime(const MessageEntity* me);
    void OnStopTime(const MessageEntity* me);

    bool _isTime = false;
    float _time = 0;
    bool _isEndTime = false;
    int _tipsIndex = 0;
    std::vector<std::string> _tipsTypes;
};

}  // namespace lh
