#pragma once
// The game's name on the start screen, in the run's language (known only once the scene has woken).
#include <string>

#include "platform/Behaviour.h"

namespace lh {

class TitleText : public Behaviour {
public:
    std::string chinese = "小帮手";
    std::string english = "Little Helpers";

protected:
    void Start() override;
};

}  // namespace lh
