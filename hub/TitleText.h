#pragma once
// A title in the run's language (known only once the scene has woken): by default the game's name on
// the start screen; the story comics' ribbons carry their story's title.
#include <string>

#include "platform/scene/Behaviour.h"

namespace lh {

class TitleText : public Behaviour {
public:
    std::string chinese = "小帮手";
    std::string english = "Little Helpers";
    int chineseSize = 110;
    int englishSize = 88;

protected:
    void Start() override;
};

}  // namespace lh
