#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace lh {

namespace {
void LayOut(Transform* t) {
    for (Transform* c : t->children()) {
        GameObject* g = c->gameObject();
        if (!g->activeSelf()) continue;
        if (auto* rt = g->GetComponent<RectTransform>()) rt->Apply();
        LayOut(c);
    }
}
}  // namespace

void Canvas::OnAttach() {
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    EventSystem::EnsureInstalled();
    UpdateLayout();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    if (r.x > 0 && r.y > 0) reference_ = r;
    scaleMode_ = ScaleMode::ScaleWithScreenSize;
}

float Canvas::ScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    float lw = std::log2(static_cast<float>(Screen::width()) / reference_.x);
    float lh = std::log2(static_cast<float>(Screen::height()) / reference_.y);
    return std::exp2(lw + (lh - lw) * match_);
}

void Canvas::UpdateLayout() {
    Transform* t = transform();
    if (t->parent() && Of(t->parent()->gameObject())) {
        LayOut(t);  // part of an outer canvas
        return;
    }
    float s = ScaleFactor();
    Vec3 pos{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0};
    if (t->position() != pos) t->SetPosition(pos);
    if (t->localScale() != Vec3{s, s, 1}) t->SetLocalScale({s, s, 1});
    if (t->rotationZ() != 0) t->SetRotationZ(0);
    LayOut(t);
}

Canvas* Canvas::Of(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

}  // namespace lh
