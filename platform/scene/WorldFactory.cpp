#include "platform/scene/WorldFactory.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace lh::world {

GameObject* Obj(const std::string& name, GameObject* parent, Vec2 pos) {
    GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
    go->transform()->SetLocalPosition({pos.x, pos.y, 0});
    return go;
}

SpriteRenderer* Picture(GameObject* go, const std::string& path, int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->LoadSprite(path);
    sr->SetSortingOrder(order);
    return sr;
}

BoxCollider2D* Box(GameObject* go, Vec2 size, bool trigger, Vec2 offset) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetOffset(offset);
    c->SetIsTrigger(trigger);
    return c;
}

CircleCollider2D* Circle(GameObject* go, float radius, bool trigger, Vec2 offset) {
    auto* c = go->AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    c->SetOffset(offset);
    c->SetIsTrigger(trigger);
    return c;
}

}  // namespace lh::world
