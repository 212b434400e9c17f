#pragma once
// Small builders for world objects, shared by the scene builders: an object at a local position, its
// picture, and its colliders. (UIFactory does the same for canvases and controls.)
#include <string>

#include "platform/base/Math.h"

namespace lh {

class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class SpriteRenderer;

namespace world {

// A new object under `parent` (a root when null) at the local position `pos`.
GameObject* Obj(const std::string& name, GameObject* parent = nullptr, Vec2 pos = {});
// A sprite renderer showing the picture at `path`, drawn at sorting order `order`.
SpriteRenderer* Picture(GameObject* go, const std::string& path, int order);
BoxCollider2D* Box(GameObject* go, Vec2 size, bool trigger, Vec2 offset = {});
CircleCollider2D* Circle(GameObject* go, float radius, bool trigger, Vec2 offset = {});

}  // namespace world
}  // namespace lh
