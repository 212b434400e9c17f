/*
 * Maps names to factories and builds objects from them. Get returns a Prefab with its own copy of
 * the factory, and each Instantiate overload goes through Place, which creates, renames and
 * positions the object inside one build scope.
 */
#include "platform/scene/Prefabs.h"

#include <map>

#include "platform/scene/Engine.h"

namespace lh {

namespace {
std::map<std::string, Prefab::Factory>& Registry() {
    // Created on first use, so registrars that run during static initialisation find a ready map
    // whatever their order.
    static std::map<std::string, Prefab::Factory> r;
    return r;
}
}  // namespace

void Prefabs::Register(const std::string& name, Prefab::Factory factory) {
    Registry()[name] = std::move(factory);
}

Prefab Prefabs::Get(const std::string& pathOrName) {
    std::string name = pathOrName;
    // Drops the 8 characters of the prefix, so "Prefabs/Ball" and "Ball" find the same entry.
    if (name.rfind("Prefabs/", 0) == 0) name = name.substr(8);
    auto it = Registry().find(name);
    if (it == Registry().end()) return {};
    return Prefab(name, it->second);
}

std::vector<std::string> Prefabs::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

namespace {
// Builds a copy in a build scope and places it before its hooks run.
GameObject* Place(const Prefab::Factory& factory, Transform* parent, const Vec3* position,
                  const float* rotZ) {
    if (!factory) return nullptr;
    BuildScope scope;
    GameObject* g = factory();
    if (!g) return nullptr;
    g->SetName(g->name() + "(Clone)");
    // The parent is joined first with local values kept, because the position and rotation below
    // are world values that are resolved against it.
    if (parent) g->transform()->SetParent(parent, false);
    if (position) g->transform()->SetPosition(*position);
    if (rotZ) g->transform()->SetRotationZ(*rotZ);
    return g;
}
}  // namespace

GameObject* Prefab::Instantiate(Transform* parent) const {
    return Place(factory_, parent, nullptr, nullptr);
}

GameObject* Prefab::Instantiate(Vec3 position, Transform* parent) const {
    return Place(factory_, parent, &position, nullptr);
}

GameObject* Prefab::Instantiate(Vec3 position, float rotationZ, Transform* parent) const {
    return Place(factory_, parent, &position, &rotationZ);
}

}  // namespace lh
