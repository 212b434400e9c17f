#pragma once
// The about panel: the maker's web site, the privacy agreement (when offered) and the about texts in
// Chinese and English with their close buttons. Every address opens behind the host's grown-up check.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class Button;

class UIAboutUsMgr : public Behaviour {
public:
    static constexpr const char* kAboutName = "关于我们";
    static constexpr const char* kXieYiName = "隐私协议";

    Ref<Button> _btnClose_Cn;
    Ref<Button> _btnClose_En;
    Ref<GameObject> _goScroll_Cn;
    Ref<GameObject> _goScroll_En;
    bool IsShowXieYi = true;
    // The maker's web site.
    std::string webSite = "https://www.example.com/littlehelpers";
    HostActivity ajc;

protected:
    void Start() override;

private:
    Ref<Button> _btnAboutUs;
    Ref<Button> _btnXieYi;
};

}  // namespace lh
