#pragma once
// The like-us panel: this app's rating page through the host; both buttons let time run again.
#include "platform/scene/Behaviour.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class UI_LikeUs : public Behaviour {
public:
    HostActivity ajc;

    void LikeUs();
    void DontLikeUs();

protected:
    void Start() override;
};

}  // namespace lh
