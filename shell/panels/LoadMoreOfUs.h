#pragma once
// The timed pop-ups: after enough play (scaled time, so pauses do not count) each of three pop-ups opens
// once per run at a quiet moment: the recommendation and rate-us panels while the game is paused or a
// suitable screen (UINotifier) is open, the more-games hint on the main scene or such a screen. Lives
// across scene loads; a copy met in a later scene removes itself.
#include <string>

#include "core/Singleton.h"
#include "platform/scene/Ref.h"

namespace lh {

struct MessageEntity;

class LoadMoreOfUs : public Singleton<LoadMoreOfUs> {
public:
    std::string strNameOfRecTemplate = "自动弹出游戏推荐Canvas";
    float recTimer = 180;
    std::string strNameOfRateTemplate = "自动弹出评分Canvas";
    float rateTimer = 360;
    // The scene in which the hint may open without a suitable screen: the start screen.
    std::string mainSceneName = "游戏入口";
    std::string strNameOfMiniTemplate = "自动弹出小游戏点击提示Canvas";
    float miniTimer = 240;

    float time() const { return _time; }
    bool isRecShowed = false;
    bool isRateShowed = false;
    bool isClickMeInvoked = false;
    bool isRightTime = false;
    // The active scene (kept up to date: the hint asks about the scene the child is in now).
    std::string currentScene;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnOpen(const MessageEntity* me);
    void OnClose(const MessageEntity* me);
    static GameObject* Open(const std::string& templateName);

    bool _isFirstCopy = false;
    float _time = 0;
    // The recommendation or rate-us pop-up now open: the other one waits until it has closed, so one
    // panel at a time stands over the pause menu.
    Ref<GameObject> _open;
};

}  // namespace lh
