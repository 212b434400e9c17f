#pragma once
// Singleton<T>: base of behaviours of which one instance is wanted (T is the behaviour's own class).
// Instance finds an active T in the loaded scenes or creates a scene object named after T with a new T.
// The base keeps nothing across scene loads; long-lived subclasses call KeepFirstCopy() in Awake.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace lh {

template <typename T>
class Singleton : public Behaviour {
public:
    // Never empty: an instance is found or made.
    static T* Instance() {
        if (T* held = instance.get()) return held;
        if (T* found = GameObject::FindObjectOfType<T>()) {
            instance = found;
            return found;
        }
        GameObject* go = GameObject::Create(ShortTypeName(typeid(T)));
        T* made = go->AddComponent<T>();
        // The creation hook may already have looked itself up; hold the new one either way.
        if (!instance.get()) instance = made;
        return instance.get();
    }
    // True while an instance is held and alive.
    static bool exists() { return instance.get() != nullptr; }

protected:
    // Destroys the held instance and clears the field.
    void RemoveInstance() {
        if (T* held = instance.get()) Destroy(held);
        instance = nullptr;
    }
    // For long-lived subclasses, at the top of Awake: when Instance lives on another scene object,
    // destroys this one and returns false; otherwise keeps this object across scene loads and returns true.
    bool KeepFirstCopy() {
        T* first = Instance();
        if (first->gameObject() != gameObject()) {
            Destroy(gameObject());
            return false;
        }
        DontDestroyOnLoad(gameObject());
        return true;
    }

private:
    static inline Ref<T> instance;
};

}  // namespace lh
