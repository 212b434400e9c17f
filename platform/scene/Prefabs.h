#pragma once
// Templates: named factories registered at start-up, found by the resource path "Prefabs/NAME".
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

namespace lh {

class Prefab {
public:
    using Factory = std::function<GameObject*()>;
    Prefab() = default;
    Prefab(std::string name, Factory f) : name_(std::move(name)), factory_(std::move(f)) {}
    explicit operator bool() const { return static_cast<bool>(factory_); }
    const std::string& name() const { return name_; }
    // Builds a fresh copy in a build scope; hooks run when the copy is placed.
    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(Vec3 position, Transform* parent = nullptr) const;
    GameObject* Instantiate(Vec3 position, float rotationZ, Transform* parent) const;

private:
    std::string name_;
    Factory factory_;
};

class Prefabs {
public:
    static void Register(const std::string& name, Prefab::Factory factory);
    // "Prefabs/NAME" or "NAME"; an empty Prefab when none is registered.
    static Prefab Get(const std::string& pathOrName);
    static std::vector<std::string> Names();
};

struct PrefabRegistrar {
    PrefabRegistrar(const std::string& name, Prefab::Factory f) { Prefabs::Register(name, std::move(f)); }
};

}  // namespace lh
