#pragma once
// The hazard cloud: on the first "OnCreateAcidRain" it frightens the penguin, and 3 s later crosses the
// sky from x -15 to x 15 at 3 units a second, dropping three hazard drops every 0.2 s (each lives 4 s).
// Past x 15 it ends the level in victory.
#include <array>

#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;
class ParticleEffect;

class PFDarkCloudsCtrl : public Behaviour {
public:
    static constexpr float kStartX = -15, kEndX = 15, kY = 5, kSpeed = 3;
    static constexpr float kDropLife = 4;

    // Scene settings.
    Prefab _acidRain;  // its instances are named "阳光粒子(Clone)"

    bool isMove() const { return _isMove; }
    bool isCreateAcidRain() const { return _isCreateAcidRain; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnCreateAcidRain(const MessageEntity* me);
    void CreateAcidRain();

    bool _isMove = false;
    const std::array<Vec3, 3> pos{Vec3{-1, -0.4f, 0}, Vec3{0, 0, 0}, Vec3{1, 0.4f, 0}};
    Ref<ParticleEffect> _teXiao;
    bool _isCreateAcidRain = false;
};

}  // namespace lh
