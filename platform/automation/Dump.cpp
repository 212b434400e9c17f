/*
 * Writes game objects as JSON by appending to one string, depth first from a root through its
 * children. Each entry point empties the set of laid-out canvases before it starts, and the first
 * UI object met on a canvas then lays that canvas out for the rest of the dump. Screen rectangles
 * come from UI corners or from world bounds seen through the main camera, and an object without
 * one lacks the key.
 */
#include "platform/automation/Dump.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>

#include "platform/base/Format.h"
#include "platform/base/Trace.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace lh {

namespace {
TraceValue Vec(Vec3 v) {
    return TraceArray{TraceValue(v.x), TraceValue(v.y), TraceValue(v.z)};
}

// The canvases laid out during the dump being written.
std::unordered_set<const Canvas*>& LaidOut() {
    // The pointers serve only as identities. One left over from an earlier dump would keep its
    // canvas from being laid out again, so the set must be cleared before each dump.
    static std::unordered_set<const Canvas*> s;
    return s;
}

// The smallest screen rectangle around points, in whole pixels.
TraceValue PixelRect(const Vec2* pts, int n) {
    // The first point is read unconditionally, so n must be at least 1.
    float x0 = pts[0].x, y0 = pts[0].y, x1 = pts[0].x, y1 = pts[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, pts[i].x);
        y0 = std::min(y0, pts[i].y);
        x1 = std::max(x1, pts[i].x);
        y1 = std::max(y1, pts[i].y);
    }
    // Edges are rounded first and the size is taken between rounded edges: x from 10.4 to 20.6
    // gives left 10, right 21 and width 11, although the exact width of 10.2 would round to 10.
    const auto left = static_cast<int64_t>(std::llround(x0));
    const auto bottom = static_cast<int64_t>(std::llround(y0));
    const auto right = static_cast<int64_t>(std::llround(x1));
    const auto top = static_cast<int64_t>(std::llround(y1));
    return TraceArray{TraceValue(left), TraceValue(bottom), TraceValue(right - left),
                      TraceValue(top - bottom)};
}

std::optional<TraceValue> WorldRectOnScreen(const Rect& r) {
    // Bounds flat in one direction still give a rectangle; only those with no extent in both are
    // dropped.
    if (r.w <= 0 && r.h <= 0) return std::nullopt;
    const Camera& cam = Camera::main();
    Vec2 pts[4] = {cam.WorldToScreenPoint({r.x, r.y, 0}), cam.WorldToScreenPoint({r.x + r.w, r.y, 0}),
                   cam.WorldToScreenPoint({r.x, r.y + r.h, 0}),
                   cam.WorldToScreenPoint({r.x + r.w, r.y + r.h, 0})};
    return PixelRect(pts, 4);
}

// Where a drawn or pressable object is on the logical screen: [x, y, width, height] in pixels, the origin
// at the bottom-left as in scripts. A UI control or picture gives its rectangle; a world object the
// bounds of its collider (what a press hits), else of its picture. Nothing for hidden objects.
std::optional<TraceValue> ScreenRect(const GameObject& g) {
    if (!g.activeInHierarchy()) return std::nullopt;
    if (auto* rt = g.GetComponent<RectTransform>()) {
        Canvas* canvas = Canvas::Of(&g);
        // An object with a RectTransform is settled in this branch: a bare layout node gets no
        // rectangle, even if it also carries a collider or a sprite.
        if (!canvas || (!g.GetComponent<Graphic>() && !g.GetComponent<Selectable>())) return std::nullopt;
        // Laid out once a dump, so rectangles are current even when nothing was drawn.
        if (LaidOut().insert(canvas).second) canvas->UpdateLayout();
        Vec2 corners[4];
        rt->GetWorldCorners(corners);
        return PixelRect(corners, 4);
    }
    // A disabled collider falls through to the sprite, but an enabled one with empty bounds ends
    // the search with nothing.
    if (auto* c = g.GetComponent<Collider2D>(); c && c->enabled()) return WorldRectOnScreen(c->bounds());
    if (auto* sr = g.GetComponent<SpriteRenderer>()) return WorldRectOnScreen(sr->bounds());
    return std::nullopt;
}

void AppendObject(std::string& out, const GameObject& g) {
    auto str = [](const std::string& s) { return Trace::ToJson(TraceValue(s)); };
    out += "{\"name\":" + str(g.name());
    out += ",\"tag\":" + str(g.tag());
    out += ",\"layer\":" + std::to_string(g.layer());
    // This is the object's own flag, while ScreenRect asks about the whole hierarchy, so an object
    // under an inactive parent can show "active":true and still have no "rect".
    out += std::string(",\"active\":") + (g.activeSelf() ? "true" : "false");
    const Transform* t = g.transform();
    out += ",\"pos\":" + Trace::ToJson(Vec(t->position()));
    out += ",\"scale\":" + Trace::ToJson(Vec(t->localScale()));
    out += ",\"rotZ\":" + FormatNumber(t->rotationZ());
    out += ",\"components\":[";
    bool first = true;
    // Gathers what the components describe while their names are being written, because the fields
    // can only follow once the "components" array is closed.
    TraceFields extra;
    for (auto& c : g.components()) {
        if (!first) out += ',';
        first = false;
        out += str(c->TypeName());
        c->Describe(extra);
    }
    out += ']';
    for (auto& [k, v] : extra) {
        out += ',';
        out += str(k);
        out += ':';
        out += Trace::ToJson(v);
    }
    if (auto rect = ScreenRect(g)) out += ",\"rect\":" + Trace::ToJson(*rect);
    out += ",\"children\":[";
    first = true;
    for (Transform* c : t->children()) {
        if (!first) out += ',';
        first = false;
        AppendObject(out, *c->gameObject());
    }
    out += "]}";
}
}  // namespace

std::string DumpObject(const GameObject& g) {
    LaidOut().clear();
    std::string out;
    AppendObject(out, g);
    return out;
}

std::string DumpScene(double t) {
    Engine& e = Engine::Get();
    std::string out = "{\"scene\":" + Trace::ToJson(TraceValue(SceneManager::GetActiveSceneName()));
    out += ",\"t\":" + FormatNumber(t) + ",\"objects\":[";
    LaidOut().clear();
    bool first = true;
    for (auto* list : {&e.Roots(), &e.KeptRoots()})
        for (GameObject* g : *list) {
            // Skipped roots leave `first` untouched, so no stray comma appears when the leading
            // ones are passed over.
            if (!g || g->IsPendingDestroy()) continue;
            if (!first) out += ',';
            first = false;
            AppendObject(out, *g);
        }
    out += "]}";
    return out;
}

}  // namespace lh
