#pragma once
// The level clock that hangs beside the basket's backboard. Clean shots add time; at zero the level
// ends, with one offer per level of a video that gives more time.
#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace lh {

class MessageEntity;
class Text;

class CountdownCtrl : public Behaviour {
public:
    int TotalTime = 60;        // seconds left (scene setting)
    bool IsWatchVedio = true;  // a time-out offers a video (scene setting)

    // Seconds added by a clean shot with bonus index 0, 1, 2 (other indices add nothing).
    static int BonusSeconds(int index);
    void GameFail();

    bool isStartCountdown() const { return _isStartCountdown; }
    int watchVedioCount() const { return _watchVedioCount; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCleanShot(const MessageEntity* me);
    void OnCountdown(const MessageEntity* me);
    void OnWVExitBasketball(const MessageEntity* me);

    Ref<GameObject> _backBoard;
    Ref<Text> _txtTime;
    float _timer = 1;
    bool _isStartCountdown = false;
    int _watchVedioCount = 0;
};

}  // namespace lh
