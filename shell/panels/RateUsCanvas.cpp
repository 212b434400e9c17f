#include "shell/panels/RateUsCanvas.h"

#include "core/VoiceManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"

namespace lh {

void RateUsCanvas::Start() {
    if (Canvas* canvas = Canvas::Of(gameObject()))
        canvas->SetReferenceResolution(
            Screen::orientation() == ScreenOrientation::LandscapeLeft ? Vec2{1920, 1080} : Vec2{1080, 1920});
    ajc = HostActivity::Current();
    Show();
}

void RateUsCanvas::Show() {
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(std::string(kVoice));
    for (GameObject* go : {_goRateUsPannel.get(), _goMask.get()})
        if (go) go->SetActive(true);
    Log::Warning("RateUsCanvas-》Show");
}

// The pop-up goes at the end of the frame; a second press in the same frame asks nothing more.
void RateUsCanvas::Like() {
    if (_closing) return;
    _closing = true;
    ajc.Call("RateMe");
    Destroy(gameObject());
}

void RateUsCanvas::DontLike() {
    if (_closing) return;
    _closing = true;
    Destroy(gameObject());
}

}  // namespace lh
