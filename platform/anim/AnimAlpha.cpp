#include "platform/anim/AnimAlpha.h"

#include <vector>

#include "platform/anim/Armature.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"

namespace lh {

namespace {
std::vector<AnimAlpha::Setter>& Setters() {
    static std::vector<AnimAlpha::Setter> setters = {
        [](Component* c, float a) {
            auto* arm = dynamic_cast<Armature*>(c);
            if (!arm) return false;
            // The colour is read back first so that only its alpha changes.
            Color col = arm->color();
            col.a = a;
            arm->SetColor(col);
            return true;
        },
        [](Component* c, float a) {
            auto* sr = dynamic_cast<SpriteRenderer*>(c);
            if (!sr) return false;
            sr->SetAlpha(a);
            return true;
        },
    };
    return setters;
}
}  // namespace

void AnimAlpha::Register(Setter setter) {
    Setters().push_back(std::move(setter));
}

void AnimAlpha::Set(GameObject* go, float alpha) {
    if (!go) return;
    go->VisitSubtree(true, [&](const GameObject& g) {
        for (const auto& c : g.components()) {
            if (!c->IsAlive()) continue;
            // The first match wins. The built-in casts also accept derived classes, so a setter
            // registered later for a kind of SpriteRenderer is not reached.
            for (const auto& s : Setters())
                if (s(c.get(), alpha)) break;
        }
        return true;
    });
}

}  // namespace lh
