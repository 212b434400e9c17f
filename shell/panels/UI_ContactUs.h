#pragma once
// The contact panel: mail and chat with the maker through the host; every button lets time run again.
#include "platform/scene/Behaviour.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class UI_ContactUs : public Behaviour {
public:
    HostActivity ajc;

    void SendEmail();
    void SendQQ();
    void Back();

protected:
    void Start() override;
};

}  // namespace lh
