#pragma once
// Scene objects: name, tag, layer, active flags, a transform with parent and ordered children, and
// components. Objects are owned by the engine; code keeps Ref<> handles, never raw pointers across frames.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Trace.h"
#include "platform/scene/Ref.h"

namespace lh {

class GameObject;
class Component;
class Behaviour;
class Engine;

// Base of everything a handle can point to.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    Object(const Object&) : life_(std::make_shared<LifeToken>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { life_->alive = false; }
    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    bool IsAlive() const { return life_->alive; }

private:
    std::shared_ptr<LifeToken> life_;
};

// 2D affine transform with a separate z: world = parent * local.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a*x + c*y + tx; y' = b*x + d*y + ty
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    Affine operator*(const Affine& o) const;
    Affine Inverse() const;
    static Affine TRS(Vec2 t, float rotDeg, Vec2 s);
};

class Transform {
public:
    explicit Transform(GameObject* owner) : go_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return go_; }

    // Local values.
    Vec3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vec3 p) {
        localPos_ = p;
        Touch();
    }
    float localRotationZ() const { return localRot_; }
    void SetLocalRotationZ(float deg) {
        localRot_ = deg;
        Touch();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Touch();
    }

    // World values.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotationZ() const;  // degrees, sum of the chain
    void SetRotationZ(float deg);
    Vec3 lossyScale() const;
    Affine LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }
    void Translate(Vec3 d) { SetPosition(position() + d); }
    // Direction of the local x and y axes in the world.
    Vec2 right() const;
    Vec2 up() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays: keep the world position (as the engine does by default) or the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // A direct child by name (active or not); "a/b" walks a path.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* other) const;

    // Bumped whenever this transform or an ancestor changes (render and physics caches use it).
    uint64_t Version() const;

private:
    friend class GameObject;
    friend class Engine;
    void Touch() { ++version_; }
    GameObject* go_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPos_{};
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    // Engine bookkeeping while it frees a batch of destroyed objects (kept in what was padding):
    bool freeing_ = false;     // this object is in the batch
    bool compacting_ = false;  // children_ is having the batch's objects taken out
    uint64_t version_ = 0;
};

class Component : public Object {
public:
    ~Component() override = default;
    GameObject* gameObject() const { return go_; }
    Transform* transform() const;
    // Short type name for dumps ("BallCtrl").
    virtual std::string TypeName() const;
    // Makes a copy for cloning an object; components that cannot be copied return nullptr.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Extra fields for scene dumps ("sprite", "text", "alpha").
    virtual void Describe(TraceFields& /*out*/) const {}

protected:
    friend class GameObject;
    friend class Engine;
    // Called once when the component is attached (before any behaviour hook).
    virtual void OnAttach() {}
    // Called when the owning object's active-in-hierarchy state changes.
    virtual void OnActiveChanged(bool /*activeInHierarchy*/) {}
    GameObject* go_ = nullptr;
};

// CRTP helper that gives a component copy-based cloning: class X : public Cloneable<X, Behaviour>.
template <typename Derived, typename Base>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class GameObject : public Object {
public:
    // Creates an object in the active scene (or under a parent). Use GameObject::Create, not new.
    static GameObject* Create(const std::string& name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive() && !IsPendingRemoval(c.get()))
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsPendingRemoval(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its subtree depth-first; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            for (auto* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // Attaches a component made elsewhere (clones, loaders).
    Component* AddComponentInstance(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::vector<std::string> ComponentTypeNames() const;

    // Finds active objects in every loaded scene (kept objects included).
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    // First active, enabled component of type T anywhere.
    template <typename T>
    static T* FindObjectOfType() {
        T* found = nullptr;
        VisitAll(false, [&](const GameObject& g) {
            if (!found) {
                for (auto* c : g.GetComponents<T>())
                    if (c->IsAlive()) {
                        found = c;
                        break;
                    }
            }
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        VisitAll(includeInactive, [&](const GameObject& g) {
            for (auto* c : g.GetComponents<T>()) out.push_back(c);
            return true;
        });
        return out;
    }

    // Calls a method that a behaviour of this object exposed by name; returns whether one took it.
    bool SendMessage(const std::string& method, const std::string* arg = nullptr);

    // Keeps this object (made a root) across scene loads.
    bool keptAcrossLoads() const { return kept_; }

    // Visits this object and its subtree depth-first (fn returns false to stop).
    void VisitSubtree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;
    static void VisitAll(bool includeInactive, const std::function<bool(const GameObject&)>& fn);

    uint64_t id() const { return id_; }
    // The scene generation this object belongs to (0 for kept objects).
    uint64_t sceneId() const { return sceneId_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    bool IsPendingRemoval(const Component* c) const;
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    bool pendingDestroy_ = false;
    uint64_t id_ = 0;
    uint64_t sceneId_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Destroys an object (with its subtree) or a component at the end of the frame, or after a delay.
void Destroy(GameObject* go, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DestroyImmediate(GameObject* go);
void DontDestroyOnLoad(GameObject* go);

// Clones a live object with its subtree and every component that supports cloning.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vec3 position, Transform* parent = nullptr);

// Short class name of a type (without namespaces).
std::string ShortTypeName(const std::type_info& ti);

}  // namespace lh
