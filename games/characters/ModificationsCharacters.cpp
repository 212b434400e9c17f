/*
 * Handles a tap on one cell. Start binds the button to OnClickGem, which locks the button,
 * branches on IsBadGem and reports to the manager: AddFont for a find, Chance(true) for a mistake.
 * Both branches use Burst, which clones a particle template found in the scene and plays it at the
 * cell.
 */
#include "games/characters/ModificationsCharacters.h"

#include "core/AudioManager.h"
#include "core/VoiceManager.h"
#include "games/characters/ModificationsManager.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/base/Log.h"
#include "platform/render/Sprite.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace lh {

void ModificationsCharacters::Start() {
    if (Button* btn = _btnGem.get()) {
        // The listener tests this reference first, so a click after the cell is gone does nothing.
        Ref<ModificationsCharacters> self(this);
        btn->onClick.AddListener([self] {
            if (self) self->OnClickGem();
        });
    }
}

void ModificationsCharacters::OnClickGem() {
    Button* btn = _btnGem.get();
    if (btn) {
        if (!btn->interactable()) return;
        // Locked before anything else, so that a second tap cannot count the cell twice.
        btn->SetInteractable(false);
    }
    ModificationsManager* mgr = ModificationsManager::Instance();
    AudioManager* audio = AudioManager::Instance();
    Transform* picT = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    if (IsBadGem) {
        // RevealMissed rings the cells that still have this flag, so a found one must drop it.
        IsBadGem = false;
        if (audio) audio->PlayEffect("点击文字");
        Log::Debug("点击到错别字");
        // White replaces the lesson's green tint; the alpha is kept because the cell may still be
        // fading in.
        if (auto* img = gameObject()->GetComponent<Image>()) img->SetColor({1, 1, 1, img->alpha()});
        if (Image* ring = _redCircle.get()) UiTweens::Fill(ring, 1, 0.5f);
        if (mgr) mgr->AddFont();
        Burst("字体正确彩带", nullptr);
    } else {
        std::shared_ptr<Sprite> picture;
        if (picT) {
            if (auto* pic = picT->gameObject()->GetComponent<Image>()) picture = pic->sprite();
            picT->gameObject()->SetActive(false);
        }
        Burst("字体错误彩带", picture);
        if (VoiceManager* vm = VoiceManager::Instance()) vm->PlayVoices("不对哦");
        if (audio) audio->PlayEffect("时间到");
        if (mgr) mgr->Chance(true);
        Log::Debug("点击到正确的文字");
    }
}

void ModificationsCharacters::Burst(const std::string& templateName, const std::shared_ptr<Sprite>& picture) {
    GameObject* original = GameObject::Find(templateName);
    if (!original) return;
    GameObject* clone = Instantiate(original, transform()->position(), original->transform()->parent());
    if (auto* fx = clone->GetComponent<ParticleEffect>()) {
        // With no picture path the pieces keep the template's own sprite.
        if (picture && !picture->path().empty()) fx->settings.sprite = picture->path();
        fx->Play();
    }
    Destroy(clone, 2);
}

}  // namespace lh
