#pragma once
// The one-time tip in front of the first store page opened from the list: it speaks and asks the host
// for the store page at once, so that the host's own check (the window's parental gate) is the first
// thing the child meets, never a card to wait through; then it hides itself. Once per showing.
#include <string>

#include "platform/scene/Behaviour.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class DownTipsForOnce : public Behaviour {
public:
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
    bool _openNow = false;
};

}  // namespace lh
