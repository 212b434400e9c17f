#pragma once
// The star celebration of a completed word: its effects burst one after another, half a second apart.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class ParticleEffect;

class StarPsCtrl : public Behaviour {
public:
    std::vector<Ref<ParticleEffect>> _psStars;  // scene setting

protected:
    void Start() override { StartCoroutine(PlayAll()); }

private:
    Routine PlayAll();
};

}  // namespace lh
