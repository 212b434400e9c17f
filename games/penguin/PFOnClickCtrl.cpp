/*
 * Lets the player place a level's shapes one after another. CreateShape takes the next name,
 * slides the shape in and, on arrival, sets _isOnClick, which opens input; Update then draws the
 * guide lines and drags the shape by touch or mouse. A double tap or a press on this object, which
 * is itself the sliding button, leads to Whereabouts, which releases the shape, closes input and
 * calls CreateShape again. When the names run out, the clock is stopped and the rain message
 * follows after the layout's delay.
 */
#include "games/penguin/PFOnClickCtrl.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CheckClickUIObj.h"
#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/penguin/PFMgr.h"
#include "games/penguin/PFPlayAudio.h"
#include "games/penguin/PFShapeCtrl.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace lh {

namespace {
// The position of a name here is the index into _shapePres, so both must keep the same order. The
// layout parser uses this list too, through KindIndex, whose loop bound has to match its length.
const char* const kKinds[] = {"三角形", "圆形", "木桶", "装鱼桶", "长方形"};
}

int PFOnClickCtrl::KindIndex(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kKinds[i]) return i;
    return -1;
}

Vec3 PFOnClickCtrl::LimitToBand(Vec2 target) {
    return {std::clamp(target.x, kMinX, kMaxX), std::clamp(target.y, kMinY, kMaxY), 0};
}

void PFOnClickCtrl::OnSetType(std::vector<std::string> type, float time) {
    _types = std::move(type);
    _acidRainTime = time;
    CreateShape();
}

void PFOnClickCtrl::SlideButton(float x) {
    Tween::MoveX(transform(), x, 0.3f)->SetEase(Ease::InOutBack);
}

// Finds the group through the first live line that has a parent. Switching the group affects the
// lines under that parent, so they are expected to share it.
GameObject* PFOnClickCtrl::LineGroup() const {
    for (const auto& l : _dottedLines)
        if (SpriteRenderer* sr = l.get())
            if (Transform* p = sr->transform()->parent()) return p->gameObject();
    return nullptr;
}

void PFOnClickCtrl::CreateShape() {
    if (_index >= static_cast<int>(_types.size())) {
        Log::Debug("准备下雨");
        MessageCenter::DispatchMessage("PFOnStopTime");
        // The delay gives the last shape time to settle before the hazard sets out.
        WaitToDoSomething::Instance()->WaitForTimeToDo(
            _acidRainTime, this, [] { MessageCenter::DispatchMessage("OnCreateAcidRain"); });
        SlideButton(kButtonHiddenX);
        return;
    }
    const std::string& name = _types[static_cast<size_t>(_index)];
    const int kind = KindIndex(name);
    // Advanced before the check below, so that skipping a bad name moves on to the next one and
    // the recursion ends with the list.
    ++_index;
    if (kind < 0 || kind >= static_cast<int>(_shapePres.size()) || !_shapePres[static_cast<size_t>(kind)]) {
        // Layout files are checked when read; a name that still gets here is skipped, not fatal.
        Log::Warning("保护企鹅: unknown shape kind \"" + name + "\" skipped");
        CreateShape();
        return;
    }
    GameObject* shape = _shapePres[static_cast<size_t>(kind)].Instantiate();
    _shape = shape;
    _points.clear();
    if (auto* ctrl = shape->GetComponent<PFShapeCtrl>())
        for (GameObject* p : ctrl->GetPos()) _points.emplace_back(p);
    // The slide takes a second, in which the shape may be destroyed; the callback therefore checks
    // a Ref and does not use the raw pointer.
    Ref<GameObject> arriving = shape;
    Tween::Move(shape->transform(), kHandPoint, 1)->OnComplete([this, arriving] {
        GameObject* s = arriving.get();
        if (!s) return;
        if (auto* audio = s->GetComponent<PFPlayAudio>()) audio->SetNewTips();
        _isOnClick = true;
        if (GameObject* group = LineGroup()) group->SetActive(true);
        MessageCenter::DispatchMessage("PFOnStartTime");
    });
}

void PFOnClickCtrl::SetIsShape(bool isShape) {
    // Hides the button on overlap but does not bring it back when the overlap ends; in mouse play
    // the next button release does that.
    _isShape = isShape;
    if (isShape) SlideButton(kButtonHiddenX);
}

void PFOnClickCtrl::Update() {
    if (!_isOnClick) return;
    // Comes before the UI check so that the lines keep following the shape in frames where that
    // check ends the update.
    UpdateLines();
    if (CheckClickUIObj::CheckIsClickUIObj()) return;
    if (TouchInput)
        TouchHandling();
    else
        MouseHandling();
}

void PFOnClickCtrl::UpdateLines() {
    const size_t n = std::min(_dottedLines.size(), _points.size());
    for (size_t i = 0; i < n; ++i) {
        SpriteRenderer* line = _dottedLines[i].get();
        GameObject* point = _points[i].get();
        if (!line || !point) continue;
        const Vec3 from = point->transform()->position();
        const Vec2 up = point->transform()->up();
        // Casts along the point's own downward direction, so the line turns with the shape.
        RaycastHit2D hit =
            Physics2D::Raycast({from.x, from.y}, {-up.x, -up.y}, Physics2D::kInfinity, Physics2D::kAllLayers);
        // With no hit, or when the ray meets the button, the line keeps its previous length.
        if (hit && hit.collider->gameObject()->name() != "PFOnClickCtrl")
            line->SetSize({0.06f, hit.distance});
        // The line hangs from the point: a picture is drawn about its middle, so it sits half its length
        // lower.
        const float half = line->size().y / 2;
        // For a point at y 3 with up (0, 1) and a hit 4 below, the centre goes to y 1 and the line
        // spans 3 to -1.
        line->transform()->SetPosition({from.x - up.x * half, from.y - up.y * half, 0});
        line->transform()->SetRotationZ(point->transform()->rotationZ());
    }
}

std::optional<Vec2> PFOnClickCtrl::Bounded(Vec2 screen) {
    return Camera::main().PointerToWorld(screen, kPointerReach);
}

void PFOnClickCtrl::TouchHandling() {
    if (Input::touchCount() == 0) return;
    GameObject* shape = _shape.get();
    if (!shape) return;
    const Touch t = Input::GetTouch(0);
    const std::optional<Vec2> w = Bounded(t.position);
    const Vec3 p = shape->transform()->position();
    // Remembers where the shape was gripped, so it does not jump to the finger: gripped at (2, 4)
    // with the shape at (1.5, 3.5), the offset is (0.5, 0.5), and a finger at (3, 4) puts the
    // shape at (2.5, 3.5) before clamping. A zero offset stands for no grip.
    if (t.phase == TouchPhase::Began) _offset = w ? Vec2{w->x - p.x, w->y - p.y} : Vec2{0, 0};
    if (w && t.phase == TouchPhase::Moved && _offset != Vec2{0, 0})
        shape->transform()->SetPosition(LimitToBand({w->x - _offset.x, w->y - _offset.y}));
    // The second tap drops the shape as it lands, unless the shape overlaps something.
    if (t.tapCount == 2 && t.phase == TouchPhase::Began && !_isShape) Whereabouts();
}

void PFOnClickCtrl::MouseHandling() {
    GameObject* shape = _shape.get();
    if (!shape) return;
    const std::optional<Vec2> w = Bounded(Input::mousePosition());
    if (Input::GetMouseButtonDown(0)) {
        SlideButton(kButtonHiddenX);
        const Vec3 p = shape->transform()->position();
        _offset = w ? Vec2{w->x - p.x, w->y - p.y} : Vec2{0, 0};  // no grip, no drag
    }
    // Each frame of the drag starts a short move towards the pointer, which smooths it; touch sets
    // the position directly.
    if (w && Input::GetMouseButton(0) && _offset != Vec2{0, 0})
        Tween::Move(shape->transform(), LimitToBand({w->x - _offset.x, w->y - _offset.y}), 0.1f);
    if (Input::GetMouseButtonUp(0) && !_isShape) SlideButton(kButtonShownX);
}

void PFOnClickCtrl::OnMouseDown() {
    // The button slides away while the shape overlaps something; a press that still reaches it (while
    // it slides) must not drop an overlapping shape either.
    if (_isOnClick && !_isShape) Whereabouts();
}

void PFOnClickCtrl::Whereabouts() {
    AudioManager::Instance()->PlayEffect("点击");
    if (PFMgr* mgr = PFMgr::Instance()) mgr->NextType();
    if (GameObject* shape = _shape.get()) {
        Tweens::Kill(shape->transform());  // the drag's last smoothing moves must not carry it on
        if (auto* ctrl = shape->GetComponent<PFShapeCtrl>()) {
            ctrl->Whereabouts();
            ctrl->SetEnabled(false);
        }
    }
    // Closes input and the button until the next shape has arrived, so one shape cannot be dropped
    // twice. It has to precede CreateShape, whose arrival callback opens input again.
    _isOnClick = false;
    if (GameObject* group = LineGroup()) group->SetActive(false);
    CreateShape();
}

}  // namespace lh
