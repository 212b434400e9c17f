#pragma once
// Story 4, "厨房": on the first visit the role complains that the sink is blocked and the app routes
// to the drawing scene "疏通管道" six seconds later; after the last drawing (stored "IsFinish" = 1) the
// kitchen plays the happy ending and story comic 4, and sets the flag back to 0.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class ParticleEffect;

class KitchenMgr : public Behaviour {
public:
    // Scene settings.
    Ref<Armature> _bone;      // the kitchen role with "Dredge"
    Ref<ParticleEffect> _ps;  // the happy ending's particles

    static constexpr const char* kFinishKey = "IsFinish";
    static constexpr const char* kDrawingScene = "疏通管道";
    static constexpr const char* kLevelName = "厨房/1";
    static constexpr float kOpeningSeconds = 6;
    static constexpr float kEndingComicSeconds = 6;

protected:
    void Start() override;

private:
    void Opening();
    void Ending();
};

}  // namespace lh
