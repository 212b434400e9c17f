#pragma once
// The character game's screen around the page (on the canvas "Canvas"): the hint panel with the
// character to find and how many, the three chances and the teacher who comes to look at a wrong tap,
// the next-level and try-again panels (each asks for an advert) and the exits to the entrance.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class Button;
class Image;
class ModificationsPause;
class RectTransform;
class Sprite;
class Text;

class ModificationsUI : public Behaviour {
public:
    // Scene settings.
    bool IsMiniGame = true;  // the again button reloads "汉字找茬" (else "老师批改作业")
    Ref<Button> _againBtn;
    std::vector<Ref<Button>> _exitBtns;
    Ref<GameObject> _againUI;
    Ref<GameObject> _againMask;  // dims the page under the try-again panel (shown with it)
    Ref<Button> _nextBtn;
    Ref<RectTransform> _nextDB;
    Ref<RectTransform> _player;  // the teacher
    Ref<GameObject> _tips;       // the hint panel
    Ref<GameObject> _mask;       // cover until the first level begins
    Ref<ModificationsPause> _pause;
    Ref<GameObject> _chance;  // three chance icons

    // Finds its parts, binds its buttons and asks the manager for the first level; once. The manager
    // calls it at the end of its own start-up.
    void StartUp();

    // Calls of the manager.
    void Tips(std::shared_ptr<Sprite> font, int count);
    void SetTime(float time);
    void Chance(bool b);
    void SetNextBtn(const std::string& DBName);
    void SetAgainUI();

    // State, for checks.
    int chancesLeft() const { return _child + 1; }
    bool teacherComing() const { return isPlayerExit; }
    bool teacherLeaving() const { return isPlayerExit1; }

protected:
    void Start() override;

private:
    void OnTipsClick();
    void OnNextClick();
    void OnAgainClick();
    void TeacherComes();

    Ref<RectTransform> _nextUI;
    Ref<Armature> _playerDB;
    std::vector<Ref<Image>> _tipsUIs;
    Ref<Text> _fontCount;
    Ref<Button> _tipsBtn;
    bool _isTipsStart = true;
    int _child = 2;
    bool isPlayerExit = false;
    bool isPlayerExit1 = false;
    bool _startedUp = false;
};

}  // namespace lh
