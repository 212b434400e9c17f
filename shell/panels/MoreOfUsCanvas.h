#pragma once
// Opens the app chosen in the list panel: the very first choice on this device shows a one-time tip
// (DownTipsForOnce, which then opens the store), every later one opens the store page at once.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shell/ads/HostActivity.h"

namespace lh {

struct MessageEntity;

class MoreOfUsCanvas : public Behaviour {
public:
    // Scene setting: the tip's object (carries DownTipsForOnce).
    Ref<GameObject> _goShowOnce;
    HostActivity ajc;

    static constexpr const char* kFirstOpenKey = "FirstOpenMore";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnOpenApp(const MessageEntity* me);
};

}  // namespace lh
