#include "tests/controls/ControlCheck.h"

#include <algorithm>
#include <cstdio>

#include "platform/anim/Armature.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/support/PressedControls.h"

namespace lh::test {

namespace {

constexpr float kSlack = 2;     // px a control may pass the screen's edge by (rounding, outlines)
constexpr float kSeen = 0.02f;  // the least alpha that shows
constexpr int kGrid = 5;        // sample points a side over a control's area

std::string PathOf(const GameObject* g) {
    std::string p = g->name();
    for (const Transform* t = g->transform()->parent(); t; t = t->parent())
        p = t->gameObject()->name() + "/" + p;
    return p;
}

bool Within(const GameObject* g, const GameObject* root) {
    for (const Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

Rect Bounds(const Vec2* p, int n) {
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect UiRect(const GameObject* g) {
    Vec2 c[4];
    g->GetComponent<RectTransform>()->GetWorldCorners(c);
    return Bounds(c, 4);
}

Rect WorldOnScreen(const Rect& r) {
    const Camera& cam = Camera::main();
    Vec2 c[4] = {cam.WorldToScreenPoint({r.x, r.y, 0}), cam.WorldToScreenPoint({r.x + r.w, r.y, 0}),
                 cam.WorldToScreenPoint({r.x, r.y + r.h, 0}),
                 cam.WorldToScreenPoint({r.x + r.w, r.y + r.h, 0})};
    return Bounds(c, 4);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Px(const Rect& r) {
    char b[96];
    std::snprintf(b, sizeof b, "[%.0f, %.0f, %.0f x %.0f]", r.x, r.y, r.w, r.h);
    return b;
}

// A UI graphic that shows something: a picture (or a plain panel) or a text, not transparent.
bool Shows(const Graphic* g) {
    if (g->alpha() * g->tint().a < kSeen) return false;
    if (auto* t = dynamic_cast<const Text*>(g)) return !t->text().empty();
    return true;  // an image draws its picture, or its colour without one; a missing picture is not drawn
}

struct Scene {
    DrawList list;
    Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    std::string name = SceneManager::GetActiveSceneName();

    Scene() { list.Build(true); }

    // The topmost UI graphic drawn at a screen point, whatever takes presses.
    const GameObject* TopDrawnUi(Vec2 p) const {
        const auto& groups = list.canvases();
        for (auto g = groups.rbegin(); g != groups.rend(); ++g)
            for (int i = g->end - 1; i >= g->begin; --i) {
                Component* c = list.ui()[static_cast<size_t>(i)].component;
                if (auto* gr = ComponentCast<Graphic>(c); gr && Shows(gr) && gr->Raycast(p))
                    return gr->gameObject();
                // An armature in a canvas draws over its object's rectangle (a button's moving picture).
                auto* a = ComponentCast<Armature>(c);
                auto* rt = c->gameObject()->GetComponent<RectTransform>();
                if (a && rt && a->color().a >= kSeen && rt->ContainsWorldPoint(p)) return c->gameObject();
            }
        return nullptr;
    }
    // The topmost world picture drawn at a screen point after the control's own drawing (or after
    // nothing, when it draws none of its own).
    const GameObject* TopDrawnWorld(const GameObject* control, Vec2 p) const {
        const auto& w = list.world();
        size_t own = 0;
        for (size_t i = 0; i < w.size(); ++i)
            if (Related(w[i].component->gameObject(), control)) own = i + 1;
        for (size_t i = w.size(); i-- > own;) {
            auto* sr = ComponentCast<SpriteRenderer>(w[i].component);
            if (sr && sr->alpha() >= kSeen && WorldOnScreen(sr->bounds()).Contains(p))
                return sr->gameObject();
        }
        return nullptr;
    }
    // A world control's picture may be on the object, a child or the object it is a part of.
    static bool Related(const GameObject* g, const GameObject* control) {
        return Within(g, control) || Within(control, g);
    }

    // What is wrong at one point of a control: empty when the control shows there and takes the press.
    std::string CoverAt(const GameObject* control, bool ui, Vec2 p) const {
        const GameObject* drawn = TopDrawnUi(p);
        const Graphic* press = EventSystem::RaycastTop(p);
        if (ui) {
            if (!Within(drawn, control)) return drawn ? "covered by " + PathOf(drawn) : "nothing drawn";
            if (!press || !Within(press->gameObject(), control))
                return press ? "its press is taken by " + PathOf(press->gameObject()) : "takes no press";
            return "";
        }
        if (drawn) return "covered by " + PathOf(drawn);
        if (press) return "its press is taken by " + PathOf(press->gameObject());
        const GameObject* w = TopDrawnWorld(control, p);
        if (w && !Related(w, control)) return "covered by " + PathOf(w);
        return "";
    }

    // Whether a UI graphic over the whole screen, drawn after the control, takes the presses at the
    // point: the mask of a panel opened over it, which offers the panel's controls instead.
    bool BehindModal(const GameObject* control, bool ui, Vec2 p) const {
        bool after = !ui;  // a world control lies under every canvas
        for (const auto& grp : list.canvases())
            for (int i = grp.begin; i < grp.end; ++i) {
                const auto& it = list.ui()[static_cast<size_t>(i)];
                if (Within(it.component->gameObject(), control)) {
                    after = true;
                    continue;
                }
                auto* gr = ComponentCast<Graphic>(it.component);
                if (!after || !gr || !gr->raycastTarget() || !gr->Raycast(p)) continue;
                const Rect r = UiRect(gr->gameObject());
                if (r.w * r.h >= 0.9f * screen.w * screen.h) return true;
            }
        return false;
    }

    // Whether the control or a child of it draws something inside the screen.
    bool Drawn(const GameObject* control, bool ui) const {
        if (ui) {
            const Rect canvas = UiRect(Canvas::Of(control)->gameObject());
            for (const auto& it : list.ui()) {
                if (!Within(it.component->gameObject(), control)) continue;
                if (auto* gr = ComponentCast<Graphic>(it.component)) {
                    if (Shows(gr) && Overlaps(UiRect(gr->gameObject()), canvas)) return true;
                } else if (auto* a = ComponentCast<Armature>(it.component); a && a->color().a >= kSeen) {
                    return true;
                }
            }
            return false;
        }
        for (const auto& it : list.world()) {
            const GameObject* g = it.component->gameObject();
            if (!Related(g, control)) continue;
            if (auto* sr = ComponentCast<SpriteRenderer>(it.component)) {
                if (sr->alpha() >= kSeen && Overlaps(WorldOnScreen(sr->bounds()), screen)) return true;
            } else if (auto* a = ComponentCast<Armature>(it.component); a && a->color().a >= kSeen) {
                return true;
            }
        }
        return false;
    }

    void Check(const GameObject* control, bool ui, const Rect& r, std::vector<ControlFault>& out) const {
        if (r.w < 1 || r.h < 1) return;    // folded to nothing: not offered
        if (!Overlaps(r, screen)) return;  // parked off the screen (a drawer, a panel slid away)
        const Vec2 mid{r.x + r.w / 2, r.y + r.h / 2};
        if (BehindModal(control, ui, mid)) return;  // a panel's full-screen mask holds the presses
        const std::string path = PathOf(control);
        if (r.x < -kSlack || r.y < -kSlack || r.x + r.w > screen.w + kSlack ||
            r.y + r.h > screen.h + kSlack) {
            out.push_back({path, "off the screen: " + Px(r) + " on " + Px(screen)});
            return;
        }
        if (!Drawn(control, ui)) {
            out.push_back({path, "not drawn: no picture or text of it shows at " + Px(r)});
            return;
        }
        const std::string centre = CoverAt(control, ui, mid);
        if (centre.empty()) {
            out.push_back({path, ""});
            return;
        }
        int clear = 0;
        for (int i = 0; i < kGrid; ++i)
            for (int j = 0; j < kGrid; ++j)
                clear +=
                    CoverAt(control, ui, {r.x + r.w * (i + 0.5f) / kGrid, r.y + r.h * (j + 0.5f) / kGrid})
                        .empty();
        out.push_back({path, clear * 2 < kGrid * kGrid ? centre + " at its centre " + Px(r) : ""});
    }

    void Visit(const GameObject* g, std::vector<ControlFault>& out) const {
        if (!g->activeInHierarchy()) return;
        std::vector<std::string> comps;
        for (const auto& c : g->components()) comps.push_back(c->TypeName());
        // The ball's collider is its body: an aim begins anywhere on the court, and the ball shows in
        // the player's hand until it is thrown.
        const bool aimAnywhere = std::find(comps.begin(), comps.end(), "BallCtrl") != comps.end();
        if (IsPressed(name, g->name(), comps) && !aimAnywhere) {
            if (g->GetComponent<RectTransform>()) {
                const auto* s = g->GetComponent<Selectable>();
                if (Canvas::Of(g) && (!s || s->IsInteractable())) Check(g, true, UiRect(g), out);
            } else if (auto* c = g->GetComponent<Collider2D>(); c && c->enabled()) {
                Check(g, false, WorldOnScreen(c->bounds()), out);
            }
        }
        for (const Transform* t : g->transform()->children()) Visit(t->gameObject(), out);
    }
};

}  // namespace

namespace {
void Collect(const std::string& scene, const GameObject* g, const Rect& screen, std::vector<ControlAt>& out) {
    if (!g->activeInHierarchy()) return;
    std::vector<std::string> comps;
    for (const auto& c : g->components()) comps.push_back(c->TypeName());
    if (IsPressed(scene, g->name(), comps)) {
        Rect r{};
        bool ui = false, found = false;
        if (g->GetComponent<RectTransform>()) {
            const auto* s = g->GetComponent<Selectable>();
            if (Canvas::Of(g) && (!s || s->IsInteractable())) r = UiRect(g), ui = found = true;
        } else if (auto* c = g->GetComponent<Collider2D>(); c && c->enabled()) {
            r = WorldOnScreen(c->bounds()), found = true;
        }
        const float x = r.x + r.w / 2, y = r.y + r.h / 2;
        if (found && r.w >= 1 && r.h >= 1 && x > 0 && y > 0 && x < screen.w && y < screen.h)
            out.push_back({PathOf(g), x, y, ui});
    }
    for (const Transform* t : g->transform()->children()) Collect(scene, t->gameObject(), screen, out);
}
}  // namespace

std::vector<ControlAt> ControlsOnTheScreen() {
    std::vector<ControlAt> out;
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const std::string scene = SceneManager::GetActiveSceneName();
    Engine& e = Engine::Get();
    for (auto* roots : {&e.Roots(), &e.KeptRoots()})
        for (const GameObject* g : *roots)
            if (g && !g->IsPendingDestroy()) Collect(scene, g, screen, out);
    return out;
}

std::vector<ControlFault> CheckOfferedControls() {
    Scene s;
    std::vector<ControlFault> out;
    Engine& e = Engine::Get();
    for (auto* roots : {&e.Roots(), &e.KeptRoots()})
        for (const GameObject* g : *roots)
            if (g && !g->IsPendingDestroy()) s.Visit(g, out);
    return out;
}

}  // namespace lh::test
