/*
 * Shows a text and hides it again by real time; Show restarts the clock, so a replacing toast gets
 * its full two seconds.
 */
#include "shell/ads/HostToast.h"

#include "platform/base/Time.h"
#include "platform/ui/Text.h"

namespace lh {

void HostToast::Show(const std::string& text) {
    if (Text* t = label.get()) t->SetText(text);
    shownFor_ = 0;
    gameObject()->SetActive(true);
}

bool HostToast::IsShowing() const {
    return gameObject()->activeInHierarchy();
}

void HostToast::Update() {
    shownFor_ += Time::unscaledDeltaTime();
    if (shownFor_ >= kShowSeconds) gameObject()->SetActive(false);
}

}  // namespace lh
