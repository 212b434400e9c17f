#pragma once
// World objects the hub's scene builders place: a picture, an armature and a particle effect at a
// position, drawn at a sorting order.
#include <string>

#include "platform/base/Math.h"

namespace lh {
class Armature;
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace lh

namespace lh::hub {

GameObject* WorldSprite(const std::string& name, const std::string& picture, Vec3 pos, int order);
// At the local position `pos` under `parent` (a root when null), scaled evenly by `scale`.
Armature* WorldArmature(const std::string& name, const std::string& path, Vec3 pos, float scale, int order,
                        Transform* parent = nullptr);
ParticleEffect* WorldParticles(const std::string& name, const std::string& effect, Vec3 pos, int order);

}  // namespace lh::hub
