/*
 * GoToApp hands the package name to the host, fetching the handle on first use because no Start
 * fills it.
 */
#include "shell/panels/UI_More.h"

#include "platform/Log.h"
#include "platform/Time.h"

namespace lh {

void UI_More::GoToApp(const std::string& packageName) {
    Log::Debug("---------马上玩点击--------  " + packageName);
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("RateUs", packageName);
    Time::SetTimeScale(1);
}

void UI_More::Back() {
    Time::SetTimeScale(1);
}

}  // namespace lh
