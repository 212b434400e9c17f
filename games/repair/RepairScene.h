#pragma once
// Layout of the repair scene "RepairBasketball" (landscape, 17.8 x 10 units) and the builders of its
// parts. The stand and the steps that sit on it share the stand's origin, so the board pieces, the
// new boards' slots, the sanding and painting surfaces and the new basket's mount line up whatever
// the stand's scale (1 at the start and the end, 1.5 zoomed in, 0.91 while it is repaired).
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/WorldFactory.h"

namespace lh {

class GameObject;
class RepairBasketballRack;

struct RepairScene {
    static constexpr const char* kName = "RepairBasketball";
    static constexpr const char* kLevelName = "RepairBasketball/1";
    static constexpr float kOrthographicSize = 5;

    static constexpr Vec2 kRackOrigin{0, 0.9f};   // centre of the backboard
    static constexpr float kRepairScale = 0.91f;  // the stand's scale while it is repaired
    // The six board pieces (hammer targets and new boards' slots), in the stand's own units, in the
    // order they are knocked out and fitted: top row left to right, then the bottom row.
    static Vec2 PiecePos(int i) { return {-1.87f + 1.87f * static_cast<float>(i % 3), i < 3 ? 0.8f : -0.8f}; }
    static constexpr Vec2 kPieceSize{1.84f, 1.56f};
    static constexpr Vec2 kBoardSize{6.0f, 3.6f};
    static constexpr float kOldRimY = -2.3f;  // the old rim below the board, stand units

    // The rim close-ups: plate centre and the four screws around it (the wrench parks at kWrenchPark).
    static constexpr Vec2 kCloseUp{0, -0.3f};
    static Vec2 ScrewPos(int i) { return {i % 2 == 0 ? -2.6f : 2.6f, i < 2 ? 1.1f : -1.1f}; }
    static constexpr Vec2 kWrenchPark{5.6f, -3.2f};
    static constexpr float kScrewRadius = 0.75f;

    // The basket step: the new basket's parent; the basket ends at (0, -2.7) in it, on the mount.
    static constexpr Vec2 kCompleteOrigin{0, 1.4f};

    // Physics layer of the spots (pointer queries pass it by, so a press always finds the tool).
    static constexpr int kSpotLayer = 2;
};

// ---- builders shared by the scene's files (RepairScene.cpp, RepairSceneSteps.cpp) ----
namespace repair {

extern const std::string kArt;  // "games/repair/"

using world::Obj;
// A world picture of the repair art (kArt + picture) drawn `size` units wide (0: its own size).
GameObject* Picture(const std::string& name, GameObject* parent, Vec2 pos, const std::string& picture,
                    int order, float width = 0);
// The hint finger (tapping) that shows while `showWhen` holds, following `follow` when given.
GameObject* FingerHint(const std::string& name, std::function<bool()> showWhen, std::function<Vec2()> follow);

// The steps, in RepairSceneSteps.cpp.
GameObject* BuildBoards(RepairBasketballRack* rack);
GameObject* BuildTool(const std::string& stepName, bool painting);
GameObject* BuildComplete();
// A rim close-up with its screws and wrench (RepairScene.cpp).
GameObject* BuildRimCloseUp(const std::string& name, GameObject* parent, Vec2 pos, bool newRim);

}  // namespace repair

}  // namespace lh
