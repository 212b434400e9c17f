#pragma once
// The watch-a-video-to-continue panel. A game opens it with SetContinueUI; the continue button asks the
// host for a rewarded video, and the host answers through the four callbacks below (exposed by name on
// this object, which the template names "WatchVideoContinue"). The panel never touches game state: it
// publishes "MVContinuePFPenguin" then "WVContinueBasketball" after a watched video and its countdown,
// or "WVExitBasketball" when the offer is given up.
//
// The host's answers (AfterVideoBasketBall, FailVideoBasketBall, ShowLoadFail) count only after the panel
// asked for a video, once each: an answer with no video asked for, or a second or late one, is logged and
// ignored. An answer never lifts a pause that began after the video was asked for (time scale 0, as the
// pause menu sets it): it waits and takes effect in the first frame after the pause ends. When the game
// already stood still as the video was asked for, the answer restores time at once.
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class Button;
class Image;
class Sprite;

class WatchVideoContinue : public Behaviour {
public:
    // The live panel; set on creation.
    static WatchVideoContinue* Instance() { return _instance.get(); }
    // Cleared when the host's video player closes.
    static inline bool IsWatchVideo = false;

    // Scene settings.
    Ref<GameObject> _continueUI;
    Ref<Button> _continuebtn;
    Ref<Button> _exitBtn;
    Ref<Image> _textIsChinese;  // title picture; its parent carries the panel's backdrop image
    HostActivity ajc;
    Ref<GameObject> _showloadfailUI;
    Ref<Button> _showloadfailbtn;
    Ref<Image> _reciprocalUI;
    std::vector<std::shared_ptr<Sprite>> _reciprocalPres;  // element 0 is shown last
    bool _watchVideoContinue = false;                      // prepare the rewarded video on start
    Ref<Image> _jingGao;
    Ref<GameObject> _tV;

    // Shows the panel; `b` has no effect.
    void SetContinueUI(int dgindex, bool b);
    // The continue button: asks the host for the video.
    void WatchVideoBasketBall();

    // Host callbacks.
    void AfterVideoBasketBall();
    void FailVideoBasketBall();
    void ShowLoadFail();
    void CloseWatchVideo();

    int dgindex() const { return _dgindex; }
    bool continueBtnAnimStarted() const { return _continueBtnAnim; }
    // A video was asked for and the host has not answered yet.
    bool videoAsked() const { return _videoAsked; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    enum class Answer { None, Watched, NotWatched, LoadFailed };
    // A host answer: ignored without a video asked for, kept while a later pause lasts, else applied.
    void TakeAnswer(Answer answer, const char* method);
    void Apply(Answer answer);
    void StartAttentionAnimation();
    Routine Countdown();
    static void PublishContinue();
    static void PublishExit();

    int _dgindex = 0;
    bool _continueBtnAnim = false;
    bool _videoAsked = false;
    bool _askedWhilePaused = false;   // the time scale was 0 when the video was asked for
    Answer _deferred = Answer::None;  // an answer waiting for a pause to end
    static inline Ref<WatchVideoContinue> _instance;
};

}  // namespace lh
