#pragma once
// Starts the analytics service with the app key and channel; lives across scene loads, and a copy met
// in a later scene removes itself.
#include <string>

#include "core/Singleton.h"

namespace lh {

class UI_Analytics : public Singleton<UI_Analytics> {
public:
    // Scene settings.
    std::string analyticsId = "littlehelpers";
    std::string channelName = "desktop";

protected:
    void Awake() override;
    void Start() override;

private:
    bool _isFirstCopy = false;
};

}  // namespace lh
