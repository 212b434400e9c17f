#pragma once
// The language panel: pictures with writing on them come from the current language's folder (each by
// its own object's name), and two toggles switch the language, reloading the current scene directly.
// It works in any scene that places it.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace lh {

class UI_LanguageMgr : public Behaviour {
public:
    // Scene settings.
    std::vector<Ref<Image>> _imgs;
    Ref<Toggle> _togCN;
    Ref<Toggle> _togENG;

    void SetChinese();
    void SetEnglish();

    // Builds a panel (a rectangle under parent, which must be in a canvas) with the two toggles
    // "togCN" and "togENG" and the manager; the template "Prefabs/LanguagePanel" does the same.
    static UI_LanguageMgr* CreatePanel(Transform* parent);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace lh
