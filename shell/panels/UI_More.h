#pragma once
// Opens an app's store page through the host (time is left as it is); Back lets time run again.
#include <string>

#include "platform/scene/Behaviour.h"
#include "shell/ads/HostActivity.h"

namespace lh {

class UI_More : public Cloneable<UI_More, Behaviour> {
public:
    HostActivity ajc;

    void GoToApp(const std::string& packageName);
    void Back();
};

}  // namespace lh
