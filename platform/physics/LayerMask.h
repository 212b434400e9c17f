#pragma once
// The 32 named layers and layer masks. "Default" is layer 0; the game names its own layers at start-up.
#include <initializer_list>
#include <string>

namespace lh {

struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}          // NOLINT: masks are used as plain ints
    constexpr operator int() const { return value; }  // NOLINT

    static constexpr int kLayerCount = 32;
    // -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string> names);
    template <typename... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string(names)...});
    }
    // Names a layer (game set-up); an empty name clears it. Layers 0..31 only.
    static void SetLayerName(int layer, const std::string& name);
    // The layer of that name, naming the first free layer from 8 up when none has it yet (0 when all
    // are taken): scene builders call it for the layers they use.
    static int Ensure(const std::string& name);
    // Back to the built-in names (Default, TransparentFX, Ignore Raycast, Water, UI).
    static void ResetNames();
};

}  // namespace lh
