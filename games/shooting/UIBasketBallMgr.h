#pragma once
// The shooting game's scoreboard: level and score, progress towards the goal, clean-shot banner and
// time bonus, collected letters; it ends the level (win: next level saved; loss: level kept) and
// reloads the scene behind a fading cover.
#include <array>
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;
class Sprite;
class Text;

class UIBasketBallMgr : public Behaviour {
public:
    // Scene settings.
    std::vector<Ref<GameObject>> _letters;  // letter slots, inactive until collected
    Ref<GameObject> _goCleanShot;
    Ref<GameObject> _goAddTime;
    std::array<std::shared_ptr<Sprite>, 3> _addTimeSprite;  // +2 s, +4 s, +8 s
    Ref<Text> _txtCurScore;
    Ref<Text> _txtCurLevel;
    Ref<GameObject> _mask;
    Ref<GameObject> _victoryUI, _defeatUI;
    Ref<GameObject> _goTips;

    // Ends the level: isNextLevel saves the next one (the four-letter finish shows no win panel); after
    // delay seconds the cover fades in and the scene is loaded again.
    void LoadLevel(bool isNextLevel, float delay, bool isGetFourLetters);
    // After the level ended: fades the cover in and reloads now rather than after the delay (the loss
    // panel's try-again button). Once only, whichever comes first.
    void ReloadNow();

    int curScore() const { return _curScore; }
    int curLevel() const { return _curLevel; }
    int targetScore() const { return _targetScore; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSetUIData(const MessageEntity* me);
    void OnScore(const MessageEntity* me);
    void OnCleanShot(const MessageEntity* me);
    void OnGetLetter(const MessageEntity* me);
    void Score();
    void ShowAddTime(int index);
    void ShowUIObj(GameObject* go);

    int _curScore = 0;
    int _curLevel = 1;
    int _targetScore = 0;
    bool _levelEnded = false;
    bool _reloading = false;
};

}  // namespace lh
