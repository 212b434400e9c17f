#pragma once
// The rate-us pop-up: it asks with a voice line for five stars; "like" opens this app's rating page
// through the host, both buttons remove the pop-up.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class RateUsCanvas : public Behaviour {
public:
    static constexpr const char* kVoice = "可以给我们五个星星支持吗";

    Ref<GameObject> _goMask;
    Ref<GameObject> _goRateUsPannel;
    HostActivity ajc;

    void Show();
    void Like();
    void DontLike();

protected:
    void Start() override;

private:
    bool _closing = false;
};

}  // namespace lh
