#include "shell/panels/UI_More.h"

#include "platform/base/Log.h"
#include "platform/base/Time.h"

namespace lh {

void UI_More::GoToApp(const std::string& packageName) {
    Log::Debug("---------马上玩点击--------  " + packageName);
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("RateUs", packageName);
    // Time stays as the caller had it: a game stopped by a menu or a panel under this choice stays
    // stopped until that panel lets it go.
}

void UI_More::Back() {
    Time::SetTimeScale(1);
}

}  // namespace lh
