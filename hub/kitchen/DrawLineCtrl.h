#pragma once
// One drawing of the pipe scene: a grid of cells (world objects with a 2D collider); the start cell
// (tag "GridFirst") holds the water piece (tag "FirstWater"), the other cells are tagged "GridEmpty".
// The child presses the water and leads it from cell to neighbouring free cell in one stroke; each cell
// left behind gets a trail piece. Releasing once the trail covers as many cells as there are to fill
// completes the drawing; an earlier release keeps the water held, and the next press goes on from where
// it stopped. "重来按钮" (with the button sound) takes the trail away and puts the water back in the
// start cell, where it has to be pressed again: a stroke only ever goes on from its own end.
//
// A stroke led into a corner (no free cell next to the water, cells still empty) cannot go on: after
// kStuckSeconds the finger taps the restart button, the button swells and shrinks, and the line
// kStuckVoice is spoken, until the button is pressed.
//
// A cell is occupied while it has a child.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace lh {

class DrawLineCtrl : public Behaviour {
public:
    // Scene setting: the trail piece left in a cell the water has passed.
    Prefab _prefItem;

    static constexpr const char* kRestartName = "重来按钮";
    static constexpr float kFinishScale = 0.7f;
    static constexpr float kStuckSeconds = 3;
    static constexpr const char* kStuckVoice = "一笔画3";
    static constexpr float kPulseGrowth = 1.2f;   // the restart button's size at the top of a pulse
    static constexpr float kPulseSeconds = 0.4f;  // each way

    // Whether two cells at these world points are next to each other.
    static bool IsNeighbour(Vec2 a, Vec2 b);

    bool isFinish() const { return _isFinish; }
    GameObject* firstItem() const { return _firstItem; }
    GameObject* prevGrid() const { return _prevGrid; }
    GameObject* firstGrid() const { return _firstGrid; }
    int trailCount() const { return static_cast<int>(_createItems.size()); }
    int cellsToFill() const { return static_cast<int>(_gridEmptyArr.size()); }
    // The water is held, cells are still empty and none of them is next to the water.
    bool IsStuck() const;
    bool isPointingAtRestart() const { return static_cast<bool>(_restartPulse); }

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
    void WatchForDeadEnd();
    void PointAtRestart();
    void StopPointingAtRestart();

    Ref<GameObject> _firstItem;
    Ref<GameObject> _staticFirstItem;
    Ref<GameObject> _firstGrid;
    Ref<GameObject> _prevGrid;
    std::vector<Ref<GameObject>> _createItems;
    std::vector<Ref<GameObject>> _gridEmptyArr;
    bool _isFinish = false;
    float _stuckFor = 0;  // seconds the stroke has been stuck
    TweenPtr _restartPulse;
    Vec3 _restartScale{1, 1, 1};
};

}  // namespace lh
