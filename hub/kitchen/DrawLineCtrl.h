#pragma once
// One drawing of the pipe scene: a grid of cells (world objects with a 2D collider); the start cell
// (tag "GridFirst") holds the water piece (tag "FirstWater"), the other cells are tagged "GridEmpty".
// The child presses the water and leads it from cell to neighbouring free cell in one stroke; each cell
// left behind gets a trail piece. Releasing once the trail covers as many cells as there are to fill
// completes the drawing; an earlier release keeps the water held, and the next press goes on from where
// it stopped. "重来按钮" takes the trail away and puts the water back (the cell the stroke goes on
// from stays where it was until the water is pressed again).
//
// A cell is occupied while it has a child.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Prefabs.h"
#include "platform/Ref.h"

namespace lh {

class DrawLineCtrl : public Behaviour {
public:
    // Scene setting: the trail piece left in a cell the water has passed.
    Prefab _prefItem;

    static constexpr const char* kRestartName = "重来按钮";
    static constexpr float kFinishScale = 0.7f;

    // Whether two cells at these world points are next to each other.
    static bool IsNeighbour(Vec2 a, Vec2 b);

    bool isFinish() const { return _isFinish; }
    GameObject* firstItem() const { return _firstItem; }
    GameObject* prevGrid() const { return _prevGrid; }
    GameObject* firstGrid() const { return _firstGrid; }
    int trailCount() const { return static_cast<int>(_createItems.size()); }
    int cellsToFill() const { return static_cast<int>(_gridEmptyArr.size()); }

protected:
    void Start() override;
    void Update() override;

private:
    // False when the press ends this frame's handling.
    bool Press(GameObject* hit);
    void Hold(GameObject* hit);
    void Release();
    void MoveWaterInto(GameObject* cell);
    void LeaveTrailIn(GameObject* cell);
    void Restart();
    void Complete();

    Ref<GameObject> _firstItem;
    Ref<GameObject> _staticFirstItem;
    Ref<GameObject> _firstGrid;
    Ref<GameObject> _prevGrid;
    std::vector<Ref<GameObject>> _createItems;
    std::vector<Ref<GameObject>> _gridEmptyArr;
    bool _isFinish = false;
};

}  // namespace lh
