#include "core/UI_LanguageMgr.h"

#include "core/LanguageLocalization.h"
#include "platform/Engine.h"
#include "platform/Prefabs.h"
#include "platform/SceneManager.h"
#include "platform/ui/UIFactory.h"

namespace lh {

void UI_LanguageMgr::Awake() {
    // Turning a toggle on picks its language; the current language's toggle cannot be turned off.
    auto bind = [this](Ref<Toggle>& tog, bool chinese) {
        if (!tog) return;
        Ref<Toggle> self = tog;
        tog->onValueChanged.AddListener([this, self, chinese](bool on) {
            if (on) {
                chinese ? SetChinese() : SetEnglish();
            } else if (self && LanguageLocalization::IsChinese == chinese) {
                self->SetIsOnWithoutNotify(true);
            }
        });
    };
    bind(_togCN, true);
    bind(_togENG, false);
}

void UI_LanguageMgr::Start() {
    for (auto& img : _imgs) {
        if (!img) continue;
        img->SetSprite(LanguageLocalization::GetImg(img->gameObject()->name()));
        if (img->sprite()) img->SetNativeSize();
    }
    const bool cn = LanguageLocalization::IsChinese;
    if (_togCN) _togCN->SetIsOnWithoutNotify(cn);
    if (_togENG) _togENG->SetIsOnWithoutNotify(!cn);
}

void UI_LanguageMgr::SetChinese() {
    if (LanguageLocalization::IsChinese) return;
    LanguageLocalization::SetLanguage("Chinese", false);
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

void UI_LanguageMgr::SetEnglish() {
    if (!LanguageLocalization::IsChinese) return;
    LanguageLocalization::SetLanguage("English", false);
    SceneManager::LoadScene(SceneManager::GetActiveSceneName());
}

UI_LanguageMgr* UI_LanguageMgr::CreatePanel(Transform* parent) {
    BuildScope scope;  // the manager wakes once its toggles are set
    GameObject* panel = UIFactory::CreateObject("LanguagePanel", parent, {0, 0}, {600, 200});
    auto* mgr = panel->AddComponent<UI_LanguageMgr>();
    mgr->_togCN = UIFactory::CreateToggle("togCN", panel->transform(), "UI/ChanceEmpty", "UI/ChanceFull",
                                          "中文", {-150, 0}, 80);
    mgr->_togENG = UIFactory::CreateToggle("togENG", panel->transform(), "UI/ChanceEmpty", "UI/ChanceFull",
                                           "English", {150, 0}, 80);
    return mgr;
}

namespace {
PrefabRegistrar panelTemplate("LanguagePanel",
                              [] { return UI_LanguageMgr::CreatePanel(nullptr)->gameObject(); });
}  // namespace

}  // namespace lh
