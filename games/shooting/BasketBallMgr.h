#pragma once
// One level of the shooting game: reads the saved level, picks its background, ball and thrower set,
// announces the goal, and keeps one ball and one basket in play (one basket in five brings a letter).
#include <array>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;
class PlayerCtrl;

class BasketBallMgr : public Behaviour {
public:
    // Scene settings.
    std::array<Prefab, 3> _preBalls;  // balls of levels 1-3, 4-6, 7-9
    Prefab _preBasket;
    std::vector<Prefab> _letters;  // the level's four letters
    Ref<PlayerCtrl> _curPlayer;
    Ref<GameObject> _scene1, _scene2;  // backgrounds of levels 1-5 and 6-9
    Ref<GameObject> _psCanvas;         // star celebration of the four letters

    // Goal score per level, indexed by level - 1.
    static constexpr std::array<int, 9> _levelGoal{5, 8, 15, 18, 25, 30, 35, 40, 45};

    void SetUIData(int level);
    void QuickFinishLevel();
    void CreateBall(const Prefab& pref);
    void CreateBasket();
    void CreateLetter();

    // State, for the scene's diagnostics and tests.
    int curLevel() const { return _curLevel; }
    int letterIndex() const { return _index; }
    bool isFinishCurLevel() const { return _isFinishCurLevel; }
    const std::vector<int>& indexArr() const { return _indexArr; }
    GameObject* curBasket() const { return _curBasket.get(); }
    GameObject* curLetter() const { return _curLetter.get(); }
    GameObject* curBall() const { return _curBall.get(); }
    const Prefab& curBallPref() const { return _curBallPref; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void OnNextBall(const MessageEntity* me);
    void OnGetLetter(const MessageEntity* me);
    void OnFinishCurLevel(const MessageEntity* me);
    void OnWVCOntinueBasketball(const MessageEntity* me);

    std::vector<int> _indexArr;
    int _index = 0;
    Ref<GameObject> _curBasket, _curLetter;
    Prefab _curBallPref;
    Ref<GameObject> _curBall;
    bool _isFinishCurLevel = false;
    int _curLevel = 1;
};

}  // namespace lh
