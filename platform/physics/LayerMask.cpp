/*
 * Keeps one table of layer names for the whole program and converts between names, numbers and bit
 * masks. The methods share the table behind Names() without a lock, and an empty name marks an
 * unused layer.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace lh {

namespace {
std::array<std::string, LayerMask::kLayerCount> Builtin() {
    std::array<std::string, LayerMask::kLayerCount> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = Builtin();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    // Unknown names add nothing; "Default" and "UI" set bits 0 and 5, giving 33 with the built-in
    // names.
    unsigned mask = 0;
    for (const auto& n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return static_cast<int>(mask);
}

void LayerMask::SetLayerName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = name;
}

int LayerMask::Ensure(const std::string& name) {
    int layer = NameToLayer(name);
    if (layer >= 0) return layer;
    // New names go to the first free layer from 8 up; when none is left the result falls back to
    // layer 0.
    for (int i = 8; i < kLayerCount; ++i)
        if (LayerToName(i).empty()) {
            SetLayerName(i, name);
            return i;
        }
    return 0;
}

void LayerMask::ResetNames() {
    Names() = Builtin();
}

}  // namespace lh
