#pragma once
// Which objects a child presses, by their components' type names: UI controls, and world objects whose
// own collider takes the press. Shared by the tests that measure controls and look at what covers them.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lh::test {

// UI components that take a child's presses.
inline const std::set<std::string> kUiPressed = {"Button", "Toggle", "EventTriggerListener"};
// World behaviours that react to a press on their own collider.
inline const std::set<std::string> kWorldPressed = {
    "StopCarTrafficLight",     "RepairBasketballScrew", "RepairBasketballBoard",
    "RepairBasketballBaskets", "RepairBasketballRack",  "RepairToolMover",
    "PFOnClickCtrl",           "PFShapeCtrl",           "BallCtrl",
};
// Scenes whose controller takes a press on any collider (the pipe drawing's cells and restart, the
// mirror's two answer buttons), and the hub's confirm button, which its manager looks up by name.
inline const std::set<std::string> kEveryColliderPressed = {"疏通管道", "寻找失物"};
inline const std::set<std::pair<std::string, std::string>> kWorldPressedByName = {{"关卡选择", "确定按钮"}};

// Whether an object with these components is pressed: a UI object (with a RectTransform) holding a UI
// control, or a world object whose collider a game reacts to.
inline bool IsPressed(const std::string& scene, const std::string& name,
                      const std::vector<std::string>& comps) {
    auto has = [&](const std::set<std::string>& set) {
        return std::any_of(comps.begin(), comps.end(),
                           [&](const std::string& c) { return set.count(c) > 0; });
    };
    if (std::find(comps.begin(), comps.end(), "RectTransform") != comps.end()) return has(kUiPressed);
    const bool collider = std::any_of(comps.begin(), comps.end(), [](const std::string& c) {
        return c.find("Collider2D") != std::string::npos;
    });
    if (!collider) return false;
    return kEveryColliderPressed.count(scene) || kWorldPressedByName.count({scene, name}) ||
           has(kWorldPressed);
}

}  // namespace lh::test
