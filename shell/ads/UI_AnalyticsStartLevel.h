#pragma once
// Reports a level start to the analytics service when it starts.
#include <string>

#include "platform/scene/Behaviour.h"

namespace lh {

class UI_AnalyticsStartLevel : public Behaviour {
public:
    // Scene setting.
    std::string levelName;

protected:
    void Start() override;
};

}  // namespace lh
