#pragma once
// The one-time tip in front of the first store page opened from the list: it speaks, and at the first
// press or after 4 s (whichever comes first) hides itself and opens the store page, once per showing.
#include <string>

#include "platform/Behaviour.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class DownTipsForOnce : public Behaviour {
public:
    static constexpr float kSeconds = 4;
    static constexpr const char* kVoice = "点击这里还有更多好玩的";

    HostActivity ajc;
    std::string packageName;

    void InActiveMe();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool _done = true;
};

}  // namespace lh
