/*
 * Passes mail and chat requests to the host activity fetched in Start, then sets the time scale to
 * 1.
 */
#include "shell/panels/UI_ContactUs.h"

#include "platform/base/Time.h"

namespace lh {

void UI_ContactUs::Start() {
    ajc = HostActivity::Current();
}

void UI_ContactUs::SendEmail() {
    ajc.Call("SendEmail");
    Time::SetTimeScale(1);
}

void UI_ContactUs::SendQQ() {
    ajc.Call("SendQQMsg");
    Time::SetTimeScale(1);
}

void UI_ContactUs::Back() {
    Time::SetTimeScale(1);
}

}  // namespace lh
