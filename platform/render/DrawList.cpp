#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/render/Drawable.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace lh {

namespace {
// A stable sort by order; a list already in order (the usual case) is left as it is, without the
// sort's buffer.
template <typename T>
void SortByOrder(std::vector<T>& v) {
    auto less = [](const T& a, const T& b) { return a.order < b.order; };
    if (!std::is_sorted(v.begin(), v.end(), less)) std::stable_sort(v.begin(), v.end(), less);
}
// Where an object stands in a walk of the hierarchy: its root's place (scene roots, then kept roots)
// and its index among its siblings at each level below.
bool TreePath(const Engine& e, GameObject* go, std::vector<size_t>& path) {
    path.clear();
    Transform* t = go->transform();
    for (; t->parent(); t = t->parent()) {
        const auto& sib = t->parent()->children();
        path.push_back(static_cast<size_t>(std::find(sib.begin(), sib.end(), t) - sib.begin()));
    }
    GameObject* root = t->gameObject();
    const auto& roots = e.Roots();
    const auto& kept = e.KeptRoots();
    size_t at = static_cast<size_t>(std::find(roots.begin(), roots.end(), root) - roots.begin());
    if (at == roots.size()) {
        const size_t k = static_cast<size_t>(std::find(kept.begin(), kept.end(), root) - kept.begin());
        if (k == kept.size()) return false;  // not in the engine's hierarchy
        at = roots.size() + k;
    }
    path.push_back(at);
    std::reverse(path.begin(), path.end());
    return true;
}

// The active objects holding an enabled canvas with no canvas above them, in hierarchy order.
std::vector<GameObject*> RootCanvasObjects(const Engine& e) {
    struct Found {
        std::vector<size_t> path;
        GameObject* go;
    };
    std::vector<Found> found;
    std::vector<size_t> path;
    for (Canvas* c : Canvas::Attached()) {
        GameObject* go = c->gameObject();
        if (!go || !go->activeInHierarchy() || !c->enabled() || Canvas::On(go) != c) continue;
        Transform* p = go->transform()->parent();
        if (p && Canvas::Of(p->gameObject())) continue;  // part of an outer canvas
        if (TreePath(e, go, path)) found.push_back({path, go});
    }
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    std::vector<GameObject*> out;
    out.reserve(found.size());
    for (const Found& f : found) out.push_back(f.go);
    return out;
}

}  // namespace

void DrawList::Build(bool world) {
    withWorld_ = world;
    world_.clear();
    ui_.clear();
    canvases_.clear();
    Engine* e = Engine::Current();
    if (!e) return;
    if (world) {
        for (GameObject* g : e->Roots()) Visit(g, false);
        for (GameObject* g : e->KeptRoots()) Visit(g, false);
    } else {
        // Only the canvases' subtrees hold what is collected: visit the root canvases in the order a
        // walk of the whole hierarchy meets them, without walking the world around them.
        for (GameObject* g : RootCanvasObjects(*e)) Visit(g, false);
    }
    SortByOrder(world_);
    SortByOrder(canvases_);
}

void DrawList::Visit(GameObject* go, bool underCanvas) {
    if (!go->activeInHierarchy()) return;
    int group = -1;
    if (!underCanvas) {
        if (auto* c = Canvas::On(go)) {
            if (!c->enabled()) return;
            c->UpdateLayout();
            group = static_cast<int>(canvases_.size());
            int start = static_cast<int>(ui_.size());
            canvases_.push_back({c, c->sortingOrder(), start, start});
            underCanvas = true;
        }
    }
    if (underCanvas || withWorld_) {
        for (const auto& comp : go->components()) {
            auto* d = ComponentCast<Drawable>(comp.get());
            if (!d || !comp->IsAlive() || !d->IsDrawEnabled()) continue;
            (underCanvas ? ui_ : world_).push_back({comp.get(), d, d->sortingOrder()});
        }
    }
    for (Transform* t : go->transform()->children()) Visit(t->gameObject(), underCanvas);
    if (group >= 0) canvases_[static_cast<size_t>(group)].end = static_cast<int>(ui_.size());
}

}  // namespace lh
