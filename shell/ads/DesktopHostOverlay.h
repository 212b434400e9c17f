#pragma once
// The desktop host's overlay: a canvas over everything (kept across scene loads) holding the advert card,
// the rewarded video, the toast and the parental gate, each hidden until the host needs it. It also
// delivers the host's answers one frame after a call, as a real host answers later, not inside the call.
#include <functional>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class HostAdvertPanel;
class HostToast;
class HostVideoPanel;
class ParentalGate;

class DesktopHostOverlay : public Behaviour {
public:
    static constexpr int kSortingOrder = 30000;

    // Builds the overlay in the current engine.
    static DesktopHostOverlay* Create();

    Ref<HostAdvertPanel> advert;
    Ref<HostVideoPanel> video;
    Ref<HostToast> toast;
    Ref<ParentalGate> gate;

    // Runs fn in the next frame's update.
    void Later(std::function<void()> fn) { later_.push_back(std::move(fn)); }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    std::vector<std::function<void()>> later_;
};

}  // namespace lh
