/*
 * Plays the intro cartoon and hands over to the start screens by one of two paths: the skip button
 * or the armature's complete event. Both go through ShowStartScreens, which deactivates the
 * cartoon's own object, and then send "ShowMoreGameItem".
 */
#include "hub/UICartoonMgr.h"

#include "core/AudioManager.h"
#include "core/LanguageLocalization.h"
#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "platform/anim/Armature.h"
#include "platform/base/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lh {

void UICartoonMgr::Start() {
    if (_btnSkip) {
        if (auto* img = _btnSkip->gameObject()->GetComponent<Image>()) {
            // The draw is used directly as an index, so an empty list has to leave the image's
            // colour alone.
            if (!_colors.empty())
                img->SetColor(
                    _colors[static_cast<size_t>(Random::Range(0, static_cast<int>(_colors.size())))]);
            img->SetSprite(LanguageLocalization::GetSprite("跳过"));
        }
        _btnSkip->onClick.AddListener([this] { OnSkip(); });
    }
    _bone = gameObject()->GetComponentInChildren<Armature>();
    if (_bone) {
        _bone->Play("Step", 1);
        _bone->AddCompleteListener([this](const std::string& name) { OnCartoonComplete(name); });
    }
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(kGreeting);
}

void UICartoonMgr::OnSkip() {
    // Start handed over the greeting as a list of lines, so leaving early also has to stop the
    // voices.
    if (VoiceManager* voices = VoiceManager::Instance()) voices->StopDelayCallVoices();
    ShowStartScreens();
    AudioManager::Instance()->PlayEffect("按钮");
    MessageCenter::DispatchMessage("ShowMoreGameItem");
}

void UICartoonMgr::OnCartoonComplete(const std::string& /*animName*/) {
    ShowStartScreens();
    MessageCenter::DispatchMessage("ShowMoreGameItem");
}

void UICartoonMgr::ShowStartScreens() {
    if (_btnSkip) _btnSkip->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
    // A scene may leave any of the three unset; those are skipped.
    for (GameObject* screen : {_tgCanvas.get(), _xyCanvas.get(), _startCanvas.get()})
        if (screen) screen->SetActive(true);
}

}  // namespace lh
