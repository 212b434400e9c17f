#include "shell/ads/AdvertPlace.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/EventTriggerListener.h"
#include "platform/render/Drawable.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "shell/ads/AdvertFreeArea.h"

namespace lh {

namespace {

// A control keeps this much clear around it: a fixed margin and a share of its size, for controls that
// pulse or are still growing or sliding into place.
constexpr float kMargin = 24;
constexpr float kGrowth = 0.15f;
// A group of drawings around a control counts as the control's panel up to this share of the screen.
constexpr float kPanelShare = 0.6f;

ScreenBox Grown(ScreenBox b) {
    const float dx = kMargin + (b.x1 - b.x0) * kGrowth, dy = kMargin + (b.y1 - b.y0) * kGrowth;
    return {b.x0 - dx, b.y0 - dy, b.x1 + dx, b.y1 + dy};
}

// Switched off for a moment or not, a control on the screen is one the child sees and reaches for.
bool Offered(const GameObject& g) {
    return g.GetComponent<Selectable>() || g.GetComponent<EventTriggerListener>();
}

// The canvases laid out during the pass in hand (one layout each a pass, so rectangles are current
// even for a canvas that has not been drawn since it changed), and the drawings' box of each parent
// already measured in it.
std::unordered_set<const Canvas*>& LaidOut() {
    static std::unordered_set<const Canvas*> s;
    return s;
}
std::unordered_map<const GameObject*, std::optional<ScreenBox>>& Measured() {
    static std::unordered_map<const GameObject*, std::optional<ScreenBox>> m;
    return m;
}

ScreenBox Corners(RectTransform* rt) {
    Vec2 c[4];
    rt->GetWorldCorners(c);
    ScreenBox b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const Vec2& p : c) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// BoxOf within a pass: each canvas laid out once.
ScreenBox BoxIn(RectTransform* rt) {
    if (Canvas* canvas = Canvas::Of(rt->gameObject()); canvas && LaidOut().insert(canvas).second)
        canvas->UpdateLayout();
    return Corners(rt);
}

float Area(const ScreenBox& b) {
    return std::max(0.0f, b.x1 - b.x0) * std::max(0.0f, b.y1 - b.y0);
}

// The box around what a subtree draws on its canvas, leaving out pictures that fill most of the screen
// (masks, backdrops).
void DrawnUnion(const GameObject& g, float screenArea, std::optional<ScreenBox>& out) {
    if (!g.activeSelf()) return;
    if (auto* rt = g.GetComponent<RectTransform>(); rt && g.GetComponent<Drawable>()) {
        const ScreenBox b = BoxIn(rt);
        const float a = Area(b);
        if (a > 0 && a < kPanelShare * screenArea)
            out = out ? ScreenBox{std::min(out->x0, b.x0), std::min(out->y0, b.y0), std::max(out->x1, b.x1),
                                  std::max(out->y1, b.y1)}
                      : b;
    }
    for (const Transform* c : g.transform()->children()) DrawnUnion(*c->gameObject(), screenArea, out);
}

// The panel a control stands on (a result panel with its title, stars and figure, a bar of counters):
// the widest group among its parents whose drawings stay within part of the screen.
std::optional<ScreenBox> PanelAround(const GameObject& g) {
    Canvas* canvas = Canvas::Of(&g);
    if (!canvas) return std::nullopt;
    const float screenArea = Area(BoxIn(canvas->gameObject()->GetComponent<RectTransform>()));
    std::optional<ScreenBox> panel;
    for (const Transform* t = g.transform()->parent(); t; t = t->parent()) {
        const GameObject* p = t->gameObject();
        auto* rt = p->GetComponent<RectTransform>();
        if (!rt || rt->IsRoot()) break;
        auto [it, fresh] = Measured().try_emplace(p);
        if (fresh) DrawnUnion(*p, screenArea, it->second);
        const std::optional<ScreenBox> drawn = it->second;
        if (!drawn) continue;
        if (Area(*drawn) >= kPanelShare * screenArea) break;
        panel = drawn;
    }
    return panel;
}

void Collect(const GameObject& g, const GameObject* own, std::vector<ScreenBox>& out) {
    if (&g == own || !g.activeSelf()) return;
    if (auto* area = g.GetComponent<AdvertFreeArea>(); area && area->enabled()) {
        auto* rt = g.GetComponent<RectTransform>();
        if (rt && Canvas::Of(&g))
            out.push_back(BoxIn(rt));
        else
            out.push_back({-1e9f, -1e9f, 1e9f, 1e9f});
    } else if (auto* rt = g.GetComponent<RectTransform>(); rt && Canvas::Of(&g) && Offered(g)) {
        const ScreenBox b = BoxIn(rt);
        if (b.x1 > b.x0 && b.y1 > b.y0) {
            out.push_back(Grown(b));
            if (auto panel = PanelAround(g)) out.push_back(Grown(*panel));
        }
    }
    for (const Transform* c : g.transform()->children()) Collect(*c->gameObject(), own, out);
}

}  // namespace

bool ScreenBox::OverlapsAny(const std::vector<ScreenBox>& boxes) const {
    return std::any_of(boxes.begin(), boxes.end(), [this](const ScreenBox& b) { return Overlaps(b); });
}

ScreenBox BoxOf(RectTransform* rt) {
    if (Canvas* canvas = Canvas::Of(rt->gameObject())) canvas->UpdateLayout();
    return Corners(rt);
}

std::vector<ScreenBox> AdvertKeepClear(const GameObject* own) {
    LaidOut().clear();
    Measured().clear();
    std::vector<ScreenBox> out;
    Engine& e = Engine::Get();
    for (const auto* list : {&e.Roots(), &e.KeptRoots()})
        for (const GameObject* g : *list)
            if (g) Collect(*g, own, out);
    return out;
}

const std::vector<AdvertPlaceAt>& AdvertPlaces() {
    static const std::vector<AdvertPlaceAt> places = {
        {{0.5f, 0}, {0, 30}}, {{0.5f, 1}, {0, -30}}, {{0, 0}, {30, 30}},
        {{1, 0}, {-30, 30}},  {{0, 1}, {30, -30}},   {{1, 1}, {-30, -30}},
    };
    return places;
}

}  // namespace lh
