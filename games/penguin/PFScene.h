#pragma once
// The penguin scene "保护企鹅" (landscape): its layout values, physics layers and the pieces its builder
// shares between the world part (PFScene.cpp, PFTemplates.cpp) and the screen part (PFSceneUI.cpp).
#include <string>

#include "platform/base/Math.h"

namespace lh {

class GameObject;
class PFMgr;
class PFUI;
struct PFLevelData;

struct PFScene {
    static constexpr const char* kName = "保护企鹅";
    static constexpr float kOrthographicSize = 5;
    static constexpr Vec2 kDropButton{0, -4.2f};
    static constexpr float kPenguinHalfHeight = 0.575f;

    // Physics layers: the hazard drops (they do not meet each other) and the drop button (meets nothing).
    static int RainLayer();
    static int ButtonLayer();
    static void SetupLayers();

    // Builds one level layout (inactive) from its data; a missing or bad file gives an empty layout
    // marked invalid.
    static GameObject* BuildLevel(int index);
    static void BuildLevelFrom(GameObject* level, const PFLevelData& data);
    // The screen canvas with its panels; fills the manager's panel fields.
    static PFUI* BuildScreen(PFMgr* mgr);
};

}  // namespace lh
