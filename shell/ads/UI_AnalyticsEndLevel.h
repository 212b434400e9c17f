#pragma once
// Reports a level end to the analytics service when it starts.
#include <string>

#include "platform/scene/Behaviour.h"

namespace lh {

class UI_AnalyticsEndLevel : public Behaviour {
public:
    // Scene setting.
    std::string levelName;

protected:
    void Start() override;
};

}  // namespace lh
