/*
 * Keeps the list of attached canvases and fits each root canvas to the screen. Attaching lists the
 * canvas, gives it a rectangle, installs event routing and lays it out at once. A layout pass
 * centres and scales the root, then walks down the active children, handing each parent's
 * rectangle to the next level. A canvas nested in another skips the screen placement and only lays
 * out its own subtree.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/base/Profiler.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentCast.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace lh {

namespace {
// Lays out the active subtree below t, whose rectangle is given (empty without a RectTransform): every
// object below a canvas is placed within its parent's rectangle; only one that holds a canvas itself
// may be a root, and takes the general path.
void LayOut(Transform* t, const Rect& rect) {
    for (Transform* c : t->children()) {
        GameObject* g = c->gameObject();
        // Skips the whole subtree, so rectangles below an inactive object keep their old layout
        // until a pass after it is activated.
        if (!g->activeSelf()) continue;
        Rect inner{};
        if (auto* rt = FindComponent<RectTransform>(g)) {
            if (Canvas::On(g)) {
                rt->Apply();
                inner = rt->rect();
            } else {
                inner = rt->ApplyWithin(rect);
            }
        }
        LayOut(c, inner);
    }
}

void LayOut(Transform* t) {
    auto* rt = FindComponent<RectTransform>(t->gameObject());
    LayOut(t, rt ? rt->rect() : Rect{});
}
}  // namespace

namespace {
// Never freed: canvases that outlive the program's statics may still leave it.
std::vector<Canvas*>& AttachedList() {
    static auto* list = new std::vector<Canvas*>;
    return *list;
}
}  // namespace

// attached_ is left out on purpose: the copy starts unlisted, and its own OnAttach must still add
// it.
Canvas::Canvas(const Canvas& other)
    : Cloneable<Canvas, Component>(other),
      sortingOrder_(other.sortingOrder_),
      enabled_(other.enabled_),
      scaleMode_(other.scaleMode_),
      reference_(other.reference_),
      match_(other.match_),
      constantScale_(other.constantScale_) {}

Canvas::~Canvas() {
    if (!attached_) return;
    auto& list = AttachedList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == this) {
            // The last entry fills the gap, so removal changes the order: taking A from [A, B, C]
            // leaves [C, B].
            list[i] = list.back();
            list.pop_back();
            break;
        }
}

const std::vector<Canvas*>& Canvas::Attached() {
    return AttachedList();
}

void Canvas::OnAttach() {
    if (!attached_) {
        attached_ = true;
        AttachedList().push_back(this);
    }
    if (!gameObject()->GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    EventSystem::EnsureInstalled();
    UpdateLayout();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    // A size that is not positive is ignored, since ScaleFactor divides by it; the scale mode
    // still changes.
    if (r.x > 0 && r.y > 0) reference_ = r;
    scaleMode_ = ScaleMode::ScaleWithScreenSize;
}

float Canvas::ScaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    float lw = std::log2(static_cast<float>(Screen::width()) / reference_.x);
    float lh = std::log2(static_cast<float>(Screen::height()) / reference_.y);
    // Blends in log space: a 3840x1080 screen with reference 1920x1080 gives lw = 1 and lh = 0, so
    // match 0 yields 2, match 1 yields 1 and match 0.5 about 1.41.
    return std::exp2(lw + (lh - lw) * match_);
}

void Canvas::UpdateLayout() {
    ProfileScope prof(ProfSystem::UiLayout);
    Transform* t = transform();
    if (t->parent() && Of(t->parent()->gameObject())) {
        LayOut(t);  // part of an outer canvas
        return;
    }
    float s = ScaleFactor();
    Vec3 pos{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0};
    // Each value is written only when it differs, so an unchanged screen causes no transform
    // writes here.
    if (t->position() != pos) t->SetPosition(pos);
    if (t->localScale() != Vec3{s, s, 1}) t->SetLocalScale({s, s, 1});
    if (t->rotationZ() != 0) t->SetRotationZ(0);
    LayOut(t);
}

// Does not stop at the first canvas: each one found further up replaces the last, so the outermost
// wins.
Canvas* Canvas::Of(const GameObject* go) {
    Canvas* found = nullptr;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (auto* c = On(t->gameObject())) found = c;
    return found;
}

Canvas* Canvas::On(const GameObject* go) {
    return FindComponent<Canvas>(go);
}

}  // namespace lh
