/*
 * Sends the rating request to the host activity fetched in Start; either answer resets the time
 * scale.
 */
#include "shell/panels/UI_LikeUs.h"

#include "platform/base/Time.h"

namespace lh {

void UI_LikeUs::Start() {
    ajc = HostActivity::Current();
}

void UI_LikeUs::LikeUs() {
    ajc.Call("RateMe");
    Time::SetTimeScale(1);
}

void UI_LikeUs::DontLikeUs() {
    Time::SetTimeScale(1);
}

}  // namespace lh
