#include "shell/panels/UIAboutUsMgr.h"

#include "core/AudioManager.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"

namespace lh {

namespace {

// The named button in this panel (active or not), else anywhere in the active scenes.
Button* FindButton(GameObject* root, const std::string& name) {
    Button* found = nullptr;
    root->VisitSubtree(true, [&](const GameObject& g) {
        if (g.name() == name) found = g.GetComponent<Button>();
        return found == nullptr;
    });
    if (!found)
        if (GameObject* go = GameObject::Find(name)) found = go->GetComponent<Button>();
    return found;
}

}  // namespace

void UIAboutUsMgr::Start() {
    ajc = HostActivity::Current();
    _btnAboutUs = FindButton(gameObject(), kAboutName);
    _btnXieYi = FindButton(gameObject(), kXieYiName);
    // The web site goes through the host, so the grown-up check stands in front of it as of every
    // other address that leaves the app.
    if (_btnAboutUs)
        _btnAboutUs->onClick.AddListener([this] {
            AudioManager::Instance()->PlayEffect("按钮");
            ajc.Call("OpenWebSite", webSite);
        });
    else
        Log::Warning("about panel: no button named 关于我们");
    for (Ref<Button>* close : {&_btnClose_Cn, &_btnClose_En})
        if (Button* b = close->get())
            b->onClick.AddListener([this] {
                AudioManager::Instance()->PlayEffect("按钮");
                for (GameObject* scroll : {_goScroll_Cn.get(), _goScroll_En.get()})
                    if (scroll) scroll->SetActive(false);
            });
    if (IsShowXieYi && _btnXieYi)
        _btnXieYi->onClick.AddListener([this] {
            AudioManager::Instance()->PlayEffect("按钮");
            ajc.Call("GoToProtocol");
        });
}

}  // namespace lh
