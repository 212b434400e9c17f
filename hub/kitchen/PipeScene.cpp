// The drawing scene "疏通管道": four drawings of pipe cells, growing from a 2 x 3 grid to a 4 x 4 grid
// with holes, the restart button "重来按钮", the hint finger and the shared pause menu; and the trail
// piece template "PipeWater".
//
// Cells stand 2 units apart, so each cell's neighbours under the stroke's rule are the cells beside,
// above and below it (a diagonal is 2 units away on both axes, beyond the rule). Each drawing is
// centred at (0.3, 0.2): the first one's bottom row lies on the hint finger's slide at y = -0.8.
#include <string>
#include <vector>

#include "hub/kitchen/DrawLineCtrl.h"
#include "hub/kitchen/DrawLineMgr.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldFactory.h"

namespace lh {

namespace {

using world::Picture;

const std::string kArt = "Hub/Kitchen/Sprites/";
constexpr float kSpacing = 2.0f;
constexpr float kCellSize = 1.9f;
constexpr Vec3 kCentre{0.3f, 0.2f, 0};

// One row a string, top row first: 'S' the start cell, '.' a cell to fill, '#' no cell.
const std::vector<std::vector<std::string>> kDrawings = {
    {"...",  //
     "S.."},
    {"...",  //
     "...",  //
     "S.."},
    {"....",  //
     "..#.",  //
     "S..."},
    {"...#",  //
     ".#..",  //
     "....",  //
     "S..."},
};

GameObject* BuildTrailPiece() {
    GameObject* piece = GameObject::Create("PipeWater");
    Picture(piece, kArt + "PipeWater", 3);
    return piece;
}

PrefabRegistrar trail("PipeWater", &BuildTrailPiece);

GameObject* BuildDrawing(int index, const std::vector<std::string>& rows) {
    GameObject* root = GameObject::Create("levels" + std::to_string(index));
    root->transform()->SetPosition(kCentre);
    root->AddComponent<DrawLineCtrl>()->_prefItem = Prefabs::Get("PipeWater");
    const float top = (static_cast<float>(rows.size()) - 1) / 2;
    for (size_t r = 0; r < rows.size(); ++r) {
        const float left = -(static_cast<float>(rows[r].size()) - 1) / 2;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const char kind = rows[r][c];
            if (kind == '#') continue;
            GameObject* cell =
                GameObject::Create("cell" + std::to_string(r) + std::to_string(c), root->transform());
            cell->transform()->SetLocalPosition(
                {(left + static_cast<float>(c)) * kSpacing, (top - static_cast<float>(r)) * kSpacing, 0});
            cell->SetTag(kind == 'S' ? "GridFirst" : "GridEmpty");
            Picture(cell, kArt + "PipeCell", 1);
            cell->AddComponent<BoxCollider2D>()->SetSize({kCellSize, kCellSize});
            if (kind == 'S') {
                GameObject* water = GameObject::Create("water", cell->transform());
                water->SetTag("FirstWater");
                Picture(water, "Hub/Sprites/Water", 5);
            }
        }
    }
    root->SetActive(index == 0);
    return root;
}

void BuildPipes() {
    Camera::main().backgroundColor = {1, 0.96f, 0.88f, 1};
    Picture(GameObject::Create("cupboard"), kArt + "PipeBack", -10);

    auto* mgr = GameObject::Create("DrawLineMgr")->AddComponent<DrawLineMgr>();
    for (size_t i = 0; i < kDrawings.size(); ++i)
        mgr->_levels.emplace_back(BuildDrawing(static_cast<int>(i), kDrawings[i]));

    // Far from every cell, so a stroke never reaches it.
    GameObject* restart = GameObject::Create(DrawLineCtrl::kRestartName);
    restart->transform()->SetPosition({6.9f, -3.6f, 0});
    restart->transform()->SetLocalScale({0.6f, 0.6f, 1});
    Picture(restart, "UI/Button/Retry", 4);
    restart->AddComponent<BoxCollider2D>()->SetSize({2.4f, 2.4f});

    Prefabs::Get("FingerTips").Instantiate();
    Prefabs::Get("GameUI").Instantiate();
}

SceneRegistrar reg("疏通管道", &BuildPipes);

}  // namespace

}  // namespace lh
