#pragma once
// The traffic game's scenes ("StopCar": the story, "test": the mini-game), their physics layers and
// the builders their layouts share (TrafficBuild.cpp, TrafficCanvas.cpp).
#include <string>

#include "platform/base/Math.h"

namespace lh {

class GameObject;
class StopCarUI;
struct TrafficLayout;

struct TrafficScene {
    static constexpr const char* kStory = "StopCar";
    static constexpr const char* kMiniGame = "test";
    static constexpr const char* kHub = "关卡选择";
    // Landscape camera: 10 units high, about 17.8 wide at 16:9.
    static constexpr float kOrthographicSize = 5;
    // The story's and the mini-game's first target.
    static constexpr int kStoryTarget = 5;
    static constexpr int kMiniGameTarget = 5;

    // Physics layers, named on first use: cars, pedestrians, and the light that a press looks for.
    static int CarLayer();
    static int PlayerLayer();
    static int ButtonLayer();
    static void SetupLayers();

    // Builds one layout (roads, walls, spawners, light, pedestrians) under `parent` (or at the root).
    // The light is the push button in the story and the traffic light in the mini-game.
    static GameObject* BuildLayout(const TrafficLayout& layout, bool level, GameObject* parent);
    // A pedestrian (tag "Player") with its five looks, starting at `pos` under `parent`.
    static GameObject* BuildPedestrian(GameObject* parent, Vec2 pos);
    // The car templates "StopCarCar1" .. "StopCarCar3".
    static constexpr int kCarModels = 3;
    static std::string CarTemplate(int model);
    // The screen layer on "Canvas": counter, pause overlay, success and failure panels.
    static StopCarUI* BuildCanvas(int target, const std::string& exitScene, bool exitByRouter);
};

}  // namespace lh
