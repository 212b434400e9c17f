#include "platform/render/DrawList.h"

#include <algorithm>

#include "platform/ComponentCast.h"
#include "platform/Engine.h"
#include "platform/render/Drawable.h"
#include "platform/ui/Canvas.h"

namespace lh {

void DrawList::Build() {
    world_.clear();
    ui_.clear();
    canvases_.clear();
    Engine* e = Engine::Current();
    if (!e) return;
    for (GameObject* g : e->Roots()) Visit(g, false);
    for (GameObject* g : e->KeptRoots()) Visit(g, false);
    std::stable_sort(world_.begin(), world_.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const CanvasGroup& a, const CanvasGroup& b) { return a.order < b.order; });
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
    for (const auto& comp : go->components()) {
        auto* d = ComponentCast<Drawable>(comp.get());
        if (!d || !comp->IsAlive() || !d->IsDrawEnabled()) continue;
        (underCanvas ? ui_ : world_).push_back({comp.get(), d, d->sortingOrder()});
    }
    for (Transform* t : go->transform()->children()) Visit(t->gameObject(), underCanvas);
    if (group >= 0) canvases_[static_cast<size_t>(group)].end = static_cast<int>(ui_.size());
}

}  // namespace lh
