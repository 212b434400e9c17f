#include "core/UI_LanguageMgr.h"

#include "core/LanguageLocalization.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"

namespace lh {

namespace {
// The check boxes are drawn at 80 px; a clear square of this side around each takes the presses, so a
// small finger that lands beside the box still picks the language.
constexpr float kPressSide = 120;

Toggle* LanguageToggle(const std::string& name, Transform* panel, const std::string& label, float x) {
    Toggle* t = UIFactory::CreateToggle(name, panel, "UI/ChanceEmpty", "UI/ChanceFull", label, {x, 0}, 80);
    t->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({kPressSide, kPressSide});
    t->gameObject()->AddComponent<Image>()->SetColor(Color::clear());
    return t;
}
}  // namespace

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
    mgr->_togCN = LanguageToggle("togCN", panel->transform(), "中文", -150);
    mgr->_togENG = LanguageToggle("togENG", panel->transform(), "English", 150);
    return mgr;
}

namespace {
PrefabRegistrar panelTemplate("LanguagePanel",
                              [] { return UI_LanguageMgr::CreatePanel(nullptr)->gameObject(); });
}  // namespace

}  // namespace lh
