/*
 * Runs a one-stroke puzzle: a water piece is dragged from cell to cell and leaves a trail piece in
 * each cell it quits, until there are as many pieces as empty cells. Update turns the mouse into
 * Press, Hold and Release, and watches for a dead end to hint at the restart button. A cell counts
 * as taken when it has a child, so reparenting a piece is what takes or frees a cell. _firstItem
 * is the water that may be dragged; _staticFirstItem remembers it for Restart after _firstItem has
 * been cleared.
 */
#include "hub/kitchen/DrawLineCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CheckClickUIObj.h"
#include "core/MessageCenter.h"
#include "core/VoiceManager.h"
#include "core/WaitToDoSomething.h"
#include "hub/Finger_Tips.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"

namespace lh {

namespace {

Vec2 Flat(const GameObject* go) {
    const Vec3 p = go->transform()->position();
    return {p.x, p.y};
}

GameObject* FirstChild(const GameObject* go) {
    const Transform* t = go->transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
}

}  // namespace

// Allows up to 2.2 units along one axis with at most 1.5 along the other: offsets (2, 1) pass, (2,
// 2) do not. Equal positions pass too, so callers rule out the cell itself.
bool DrawLineCtrl::IsNeighbour(Vec2 a, Vec2 b) {
    const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    return (dx <= 2.2f && dy <= 1.5f) || (dx <= 1.5f && dy <= 2.2f);
}

void DrawLineCtrl::Start() {
    _firstGrid = GameObject::FindWithTag("GridFirst");
    _gridEmptyArr.clear();
    for (GameObject* cell : GameObject::FindGameObjectsWithTag("GridEmpty")) _gridEmptyArr.emplace_back(cell);
    // A drawing that cannot be played would never end: count it as done.
    if (!_firstGrid || _gridEmptyArr.empty()) {
        Log::Error(
            "疏通管道: drawing '" + gameObject()->name() +
            (_firstGrid ? "' has no cells to fill (tag GridEmpty)" : "' has no start cell (tag GridFirst)") +
            "; it counts as complete");
        Complete();
    }
}

void DrawLineCtrl::Update() {
    if (_isFinish) return;
    // Comes before the UI check, so the stuck time keeps counting while the pointer is over the
    // UI.
    WatchForDeadEnd();
    if (CheckClickUIObj::CheckIsClickUIObj()) return;
    const Vec3 w = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    const Vec2 pointer{w.x, w.y};
    if (Input::GetMouseButtonDown(0)) {
        Collider2D* hit = Physics2D::OverlapPoint(pointer);
        if (!hit || !Press(hit->gameObject())) return;
    }
    if (Input::GetMouseButton(0)) {
        if (Collider2D* hit = Physics2D::OverlapPoint(pointer)) Hold(hit->gameObject());
    }
    if (Input::GetMouseButtonUp(0)) Release();
}

// Starts a drag only from an object whose first child is tagged "FirstWater". The result tells
// Update whether to go on to Hold in the same frame.
bool DrawLineCtrl::Press(GameObject* hit) {
    if (hit->name() == kRestartName) {
        AudioManager::Instance()->PlayEffect("按钮");
        // Until the water has been picked up once there is nothing to put back.
        if (_staticFirstItem) Restart();
    }
    GameObject* child = FirstChild(hit);
    if (!child || !child->CompareTag("FirstWater")) return false;
    _prevGrid = hit;
    _firstItem = child;
    _staticFirstItem = child;
    Log::Debug("点中符合的Item");
    return true;
}

// Runs in each frame the button is down over a collider, so most calls end in these checks. Once
// the water has moved in, the cell has a child and the same cell is refused from then on.
void DrawLineCtrl::Hold(GameObject* hit) {
    if (hit->transform()->childCount() > 0 || !_firstItem || !_prevGrid || hit == _prevGrid.get()) return;
    if (!IsNeighbour(Flat(hit), Flat(_prevGrid))) return;
    MoveWaterInto(hit);
    // The move has just emptied the old cell; the trail piece fills it again, so the stroke cannot
    // cross its own path.
    LeaveTrailIn(_prevGrid);
    _prevGrid = hit;
    Log::Debug("-------移动-------");
}

void DrawLineCtrl::Release() {
    // One piece is left per move, the first of them in the start cell. With 8 empty cells the
    // eighth move makes 8 pieces: one in the start cell, seven in cells passed through, and the
    // water in the last.
    if (_createItems.empty() || _createItems.size() < _gridEmptyArr.size()) return;
    _firstItem = nullptr;
    Log::Debug("完成一笔画音效");
    AudioManager::Instance()->PlayEffect("Win");
    Complete();
}

// Also called by Start for a drawing that cannot be played. _isFinish stops Update at once, while
// "FinishOne" waits the one second that the scaling takes.
void DrawLineCtrl::Complete() {
    _isFinish = true;
    StopPointingAtRestart();
    Tween::Scale(transform(), Vec3{kFinishScale, kFinishScale, kFinishScale}, 1);
    Ref<GameObject> self = gameObject();
    SingletonMono<WaitToDoSomething>::Instance()->WaitForTimeToDo(1, this, [self] {
        MessageCenter::DispatchMessage("FinishOne");
        // Tested after the message, since a listener may have removed the drawing.
        if (self) self->SetActive(false);
    });
    Finger_Tips::Instance()->CloseFinger();
}

void DrawLineCtrl::MoveWaterInto(GameObject* cell) {
    Transform* water = _firstItem->transform();
    water->SetParent(cell->transform(), false);
    water->SetLocalPosition({0, 0, 0});
    Ref<GameObject> piece = _firstItem;
    // Moves can follow each other faster than the 0.15 s punch, so the scale is put back to 1 in
    // case punches overlapped.
    Tween::PunchScale(water, {0.15f, 0.15f, 0.15f}, 0.15f, 10, 1)->OnComplete([piece] {
        if (piece) piece->transform()->SetLocalScale({1, 1, 1});
    });
}

// The length of _createItems is the progress that Release and IsStuck compare with the number of
// empty cells.
void DrawLineCtrl::LeaveTrailIn(GameObject* cell) {
    if (!_prefItem) return;
    GameObject* piece = _prefItem.Instantiate(cell->transform());
    piece->transform()->SetLocalPosition({0, 0, 0});
    Tween::PunchScale(piece->transform(), {0.2f, 0.2f, 0.2f}, 0.3f, 10, 1);
    if (std::find(_createItems.begin(), _createItems.end(), Ref<GameObject>(piece)) == _createItems.end())
        _createItems.emplace_back(piece);
    Log::Debug("一笔画物体移动");
    AudioManager::Instance()->PlayEffect("Fill");
}

void DrawLineCtrl::Restart() {
    // The pieces go before the water returns: the start cell may hold a trail piece, and Press
    // looks at a cell's first child only.
    for (auto& piece : _createItems)
        if (piece) {
            // Off its cell at once, so the cell is free again in this very frame.
            piece->transform()->SetParent(nullptr, false);
            Destroy(piece.get());
        }
    _createItems.clear();
    if (_staticFirstItem && _firstGrid) {
        _staticFirstItem->transform()->SetParent(_firstGrid->transform(), false);
        _staticFirstItem->transform()->SetLocalPosition({0, 0, 0});
    }
    // The water is no longer held: a drag from anywhere else must not pull it out of the start cell.
    _firstItem = nullptr;
    _prevGrid = _firstGrid;
    StopPointingAtRestart();
}

// The start cell is tested separately because it is not among the "GridEmpty" cells. With no water
// to drag, as after a restart, the answer is no.
bool DrawLineCtrl::IsStuck() const {
    if (_isFinish || !_firstItem || !_prevGrid || _createItems.size() >= _gridEmptyArr.size()) return false;
    const Vec2 at = Flat(_prevGrid);
    auto freeNeighbour = [&](const Ref<GameObject>& cell) {
        return cell && cell != _prevGrid && cell->transform()->childCount() == 0 &&
               IsNeighbour(Flat(cell), at);
    };
    return !freeNeighbour(_firstGrid) &&
           std::none_of(_gridEmptyArr.begin(), _gridEmptyArr.end(), freeNeighbour);
}

void DrawLineCtrl::WatchForDeadEnd() {
    if (!IsStuck()) {
        // Only an unbroken stretch counts towards the hint; a free neighbour starts the time over.
        _stuckFor = 0;
        return;
    }
    _stuckFor += Time::deltaTime();
    // _restartPulse doubles as the mark that the hint is showing, which keeps it from being
    // started again each frame.
    if (_stuckFor >= kStuckSeconds && !_restartPulse) PointAtRestart();
}

void DrawLineCtrl::PointAtRestart() {
    GameObject* button = GameObject::Find(kRestartName);
    if (!button) return;
    Log::Debug("一笔画走不通，提示重来");
    Transform* t = button->transform();
    // The endless pulse can be stopped at any size, so the button's own scale is kept for
    // StopPointingAtRestart to write back.
    _restartScale = t->localScale();
    _restartPulse = Tween::Scale(t, _restartScale * kPulseGrowth, kPulseSeconds)
                        ->SetEase(Ease::InOutSine)
                        ->SetLoops(-1, LoopType::Yoyo);
    Finger_Tips* finger = Finger_Tips::Instance();
    finger->CloseFinger();
    const Vec3 p = t->position();
    finger->ShowFingerClick({p.x, p.y});
    if (VoiceManager* voices = VoiceManager::Instance()) voices->PlayVoices(kStuckVoice);
}

// Restart and Complete call this whether or not the hint is up; without one it just clears the
// time and leaves the finger alone.
void DrawLineCtrl::StopPointingAtRestart() {
    _stuckFor = 0;
    if (!_restartPulse) return;
    _restartPulse->Kill();
    _restartPulse.reset();
    if (GameObject* button = GameObject::Find(kRestartName))
        button->transform()->SetLocalScale(_restartScale);
    Finger_Tips::Instance()->CloseFinger();
}

}  // namespace lh
