#include "shell/panels/DownTipsForOnce.h"

#include "core/VoiceManager.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace lh {

// Each showing speaks and arms its own timer (the tip can be shown again by a later first choice).
void DownTipsForOnce::OnEnable() {
    _done = false;
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(std::string(kVoice));
    CancelInvoke("InActiveMe");
    Invoke("InActiveMe", kSeconds, [this] { InActiveMe(); });
}

void DownTipsForOnce::Start() {
    ajc = HostActivity::Current();
}

void DownTipsForOnce::Update() {
    if (Input::GetMouseButtonDown(0)) InActiveMe();
}

void DownTipsForOnce::InActiveMe() {
    if (_done) return;
    _done = true;
    CancelInvoke("InActiveMe");
    gameObject()->SetActive(false);
    Log::Warning("真正跳转到应用市场:" + packageName);
    if (!ajc) ajc = HostActivity::Current();
    ajc.Call("RateUs", packageName);
}

}  // namespace lh
