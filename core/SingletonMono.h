#pragma once
// SingletonMono<T>: a behaviour created on first use on its own scene object (named after T) that
// survives scene loads. It never searches the scene.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace lh {

template <typename T>
class SingletonMono : public Behaviour {
public:
    static T* Instance() {
        if (T* held = _instance.get()) return held;
        GameObject* go = GameObject::Create(ShortTypeName(typeid(T)));
        DontDestroyOnLoad(go);
        _instance = go->AddComponent<T>();
        return _instance.get();
    }
    // Whether an instance is alive (without creating one).
    static bool Exists() { return _instance.get() != nullptr; }

private:
    static inline Ref<T> _instance;
};

}  // namespace lh
