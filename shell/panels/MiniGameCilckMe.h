#pragma once
// The more-games hint: a voice line and a finger sliding towards the more-games entry; it removes
// itself after 4 s.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class RectTransform;

class MiniGameCilckMe : public Behaviour {
public:
    static constexpr float kLifeSeconds = 4;

    std::string soundName = "点击这里还有好玩的游戏哦";
    Ref<RectTransform> imageFinger;

protected:
    void Start() override;
};

}  // namespace lh
