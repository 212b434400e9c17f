#pragma once
// One level of the penguin game: switches on the saved level's layout, hands its shape sequence to the
// placement control when the UI asks, times the placing, and ends the level in victory (stars saved,
// next level stored) or failure.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;
class MessageEntity;
class ParticleEffect;
class PFOnClickCtrl;
class PFUI;

class PFMgr : public Behaviour {
public:
    static constexpr int kLevelCount = 15;

    static PFMgr* Instance() { return _instance.get(); }
    static inline bool IsPlayBGM = false;
    static inline int FailCount = 0;

    // Scene settings.
    Ref<PFOnClickCtrl> _onClickScr;
    std::vector<Ref<GameObject>> _levels;  // 15 layouts, inactive
    Ref<PFUI> _ui;
    Ref<GameObject> _nextUI;
    Ref<GameObject> _againUI;
    Ref<GameObject> _handTips;
    std::vector<Ref<Image>> _starImages;  // the victory panel's three stars

    // Stars for a placing time: 3 below 20 s, 2 below 50 s, else 1.
    static int StarsFor(float seconds);
    // The stored level index clamped to 0 .. 14 (the clamped value is stored back when it changed).
    static int ReadLevelIndex();

    void CreateShape();
    void SetIsShape(bool isShape);
    void NextType();
    void CreateNextShapeUI(const std::string& shapeName);
    void Victory();
    void Fail();
    void SetMask();

    int index() const { return _index; }
    float time() const { return _time; }
    int star() const { return _star; }
    bool isTime() const { return _isTime; }
    bool isEndTime() const { return _isEndTime; }
    bool isFail() const { return isFail_; }
    bool isWon() const { return _isWon; }
    // The level index that was won (the current index has moved on to the next level by then).
    int wonIndex() const { return _wonIndex; }
    // The current layout could not be read: the level select is shown instead of a level.
    bool levelBroken() const { return _levelBroken; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void JudgeStar();
    void OnStartTime(const MessageEntity* me);
    void OnStopTime(const MessageEntity* me);
    void OnTipsHand(const MessageEntity* me);
    ParticleEffect* Sparkle() const;

    static inline Ref<PFMgr> _instance;
    int _index = 0;
    bool _isTime = false;
    float _time = 0;
    int _star = 0;
    bool _isEndTime = false;
    bool isFail_ = false;
    bool _isWon = false;
    int _wonIndex = 0;
    bool _levelBroken = false;
};

}  // namespace lh
