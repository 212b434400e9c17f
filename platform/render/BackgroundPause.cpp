#include "platform/render/BackgroundPause.h"

#include "platform/audio/AudioMixer.h"
#include "platform/base/Format.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"

namespace lh {

BackgroundPause::~BackgroundPause() {
    focused_ = true;
    minimised_ = false;
    Settle();
}

void BackgroundPause::Settle() {
    const bool away = minimised_ || !focused_;
    if (away == paused_) return;
    paused_ = away;
    if (away) {
        savedScale_ = Time::timeScale();
        Time::SetTimeScale(0);
        AudioMixer::SetPaused(true);
        Log::Debug("the window is in the background: the game is paused");
        return;
    }
    // Only the pause set here is lifted: a time scale set while in the background stays.
    if (Time::timeScale() == 0) Time::SetTimeScale(savedScale_);
    AudioMixer::SetPaused(false);
    Log::Debug("the window is back: the game goes on at time scale " + FormatNumber(savedScale_));
}

}  // namespace lh
