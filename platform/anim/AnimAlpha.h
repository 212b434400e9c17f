#pragma once
// How clip animations fade things: the alpha of a track's target goes to every component in its
// subtree that some registered setter knows (armatures and sprite pictures here; other layers can
// register their own, e.g. UI images and texts).
#include <functional>

namespace lh {

class Component;
class GameObject;

class AnimAlpha {
public:
    // Returns true when it took the component.
    using Setter = std::function<bool(Component*, float alpha)>;
    static void Register(Setter setter);
    // Sets the alpha of every known component of the object and its subtree (inactive ones too).
    static void Set(GameObject* go, float alpha);
};

}  // namespace lh
