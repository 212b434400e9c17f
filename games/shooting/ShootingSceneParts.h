#pragma once
// Pieces of the shooting scene's builder shared by its files: the scene and court (ShootingScene.cpp),
// the templates of balls, basket, letters and dropped items (ShootingTemplates.cpp) and the screen
// canvas with its panels (ShootingSceneUI.cpp).
#include <string>

#include "platform/base/Math.h"
#include "platform/physics/PhysicsMaterial2D.h"

namespace lh {

class GameObject;
class Text;
class UIBasketBallMgr;

namespace shooting {

inline const std::string kArt = "games/shooting/";
inline const Color kInk{0.29f, 0.2f, 0.15f, 1};
inline const Color kCream{1.0f, 0.965f, 0.878f, 1};

// Surfaces of the court: a lively ball, a firm floor, a rim that keeps balls near the hoop.
inline const PhysicsMaterial2D kBallMaterial{0.2f, 0.55f};
inline const PhysicsMaterial2D kFloorMaterial{0.6f, 0.5f};
inline const PhysicsMaterial2D kRimMaterial{0.2f, 0.35f};
inline const PhysicsMaterial2D kBoardMaterial{0.2f, 0.45f};

// A UI text under parent (a world object or a canvas object) at pos, size in canvas pixels.
Text* Label(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, const std::string& text,
            int fontSize, Color color);

// The screen canvas: top bar (level, progress, score), letter slots, tips, the victory and defeat
// panels and the finish mask. tipsOut gets the tips object.
UIBasketBallMgr* BuildScoreUI(GameObject*& tipsOut);

}  // namespace shooting
}  // namespace lh
