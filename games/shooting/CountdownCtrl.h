#pragma once
// The level clock that hangs beside the basket's backboard. Clean shots add time; at zero the level
// ends, with one offer per level of a video that gives more time (spoken as well as shown).
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;
class Text;

class CountdownCtrl : public Behaviour {
public:
    // The voice line that says what the video offer is.
    static inline const std::string kOfferVoice = "看短片继续";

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
