#pragma once
// The sanding or painting tool: dust while it works over the board, and each of the five spots it
// touches counts once; the fifth ends the tool (the spot fades in and goes, the tool fades out) and
// the manager moves on.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Collider2D;
class ParticleEffect;

class RepairBasketballPolishing : public Behaviour {
public:
    int point = 0;               // spots touched
    Ref<GameObject> coll;        // the latest spot
    Ref<ParticleEffect> texiao;  // dust: the tool's first child, if any
    bool istexiao = true;        // dust may start
    std::string AudioName;       // scene setting: the effect of each spot (may be empty)

    static constexpr int kSpots = 5;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void CheckDust();
};

}  // namespace lh
