#include "shell/panels/DownTipsForOnce.h"

#include "core/VoiceManager.h"
#include "platform/base/Log.h"

namespace lh {

// Each showing speaks and opens its store page at its first update (the tip can be shown again by a
// later first choice).
void DownTipsForOnce::OnEnable() {
    _done = false;
    _openNow = true;
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(std::string(kVoice));
}

void DownTipsForOnce::Start() {
    ajc = HostActivity::Current();
}

void DownTipsForOnce::Update() {
    if (_openNow) InActiveMe();
}

void DownTipsForOnce::InActiveMe() {
    if (_done) return;
    _done = true;
    _openNow = false;
    gameObject()->SetActive(false);
    Log::Warning("真正跳转到应用市场:" + packageName);
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("RateUs", packageName);
}

}  // namespace lh
