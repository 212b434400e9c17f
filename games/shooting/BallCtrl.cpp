#include "games/shooting/BallCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CheckClickUIObj.h"
#include "core/MessageCenter.h"
#include "core/WaitToDoSomething.h"
#include "games/shooting/BallDropItem.h"
#include "games/shooting/ShootingScene.h"
#include "platform/base/Input.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Camera.h"

namespace lh {

namespace {
Vec3 Direction(float deg) {
    return {std::cos(deg * kDeg2Rad), std::sin(deg * kDeg2Rad), 0};
}
}  // namespace

void BallCtrl::Awake() {
    MessageCenter::AddMsgListener("FinishCurLevel", Listen(this, &BallCtrl::OnFinishCurLevel));
    MessageCenter::AddMsgListener("WVContinueBasketball", Listen(this, &BallCtrl::OnWVCOntinueBasketball));
}

void BallCtrl::OnDestroy() {
    MessageCenter::RemoveMsgListener("FinishCurLevel", Listen(this, &BallCtrl::OnFinishCurLevel));
    MessageCenter::RemoveMsgListener("WVContinueBasketball", Listen(this, &BallCtrl::OnWVCOntinueBasketball));
}

void BallCtrl::OnFinishCurLevel(const MessageEntity*) {
    const bool aimOpen = _isAiming && !_isFreezing;
    _isFreezing = true;
    if (!aimOpen) return;
    // An aim still open when the level ends is given up, as a release too weak to throw would be: the
    // dots go and the thrower stands at rest over the finish display. The finger going up later is
    // no release any more.
    _isAiming = false;
    _lineStep = 0;
    ClearLine();
    _power = 10;
    MessageCenter::DispatchMessage("PlayerAnim", MessageEntity("Idle"));
}

void BallCtrl::OnWVCOntinueBasketball(const MessageEntity*) {
    _isFreezing = false;
}

void BallCtrl::Start() {
    _lineGravity = 2 * Gravity;
    if (GameObject* bp = GameObject::Find("BallPoint")) {
        Vec3 p = bp->transform()->position();
        _ballPoint = {p.x, p.y};
    }
    transform()->SetPosition({_ballPoint.x, _ballPoint.y, 0});
    _rd = gameObject()->GetComponent<Rigidbody2D>();
}

Transform* BallCtrl::Container() {
    if (!_container) _container = GameObject::Find("PointContainer");
    return _container ? _container->transform() : nullptr;
}

float BallCtrl::CheckAngle(Vec2 pos) const {
    Vec2 d = pos - _ballPoint;
    if (d.SqrMagnitude() < 1e-12f) return 0;
    float c = std::clamp(d.x / d.Magnitude(), -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

void BallCtrl::Update() {
    const bool down = Input::GetMouseButtonDown(0), held = Input::GetMouseButton(0),
               up = Input::GetMouseButtonUp(0);
    if (!(down || held || up)) return;
    // Only a press is judged against the UI: a press on a control is the control's, while an aim begun
    // on the court goes on over the UI and always ends with its release, wherever that is.
    if (down) _isAiming = !CheckClickUIObj::CheckIsClickUIObj();
    const bool aiming = _isAiming && !_isFreezing;
    if (up) _isAiming = false;
    if (!aiming) return;
    // A pointer far off the screen (a script may send any number) is read at a reach no screen comes
    // near, so that the aim's sums (distances, power, the launch velocity) stay finite.
    const std::optional<Vec2> pointer = Camera::main().PointerToWorld(Input::mousePosition(), kPointerReach);
    if (pointer && down) Press(*pointer);
    if (pointer && held) Hold(*pointer);
    if (up) Release();
}

void BallCtrl::Press(Vec2 pointer) {
    _startPoint = pointer;
    _clickAngle = CheckAngle(_startPoint);
    if (_startPoint.y < _ballPoint.y) {
        _startPoint.y = _ballPoint.y + 4;
        _clickAngle = 55;
    }
    _power += 1.5f * Vec2::Distance(_startPoint, _ballPoint);
    _clickAngle += 30;
    MoveSpeed = Direction(_clickAngle) * _power;
    const float dots = std::floor(MoveSpeed.Magnitude() / 0.3f);
    CreateLine(dots >= kMaxLineDots ? kMaxLineDots : (dots > 0 ? static_cast<int>(dots) : 0));
    MessageCenter::DispatchMessage("PlayerAnim", MessageEntity("Ready"));
}

void BallCtrl::Hold(Vec2 pointer) {
    _curPoint = pointer;
    float dy = _curPoint.y - _startPoint.y;
    float dx = _curPoint.x - _startPoint.x;
    _clickAngle = std::max(_clickAngle + 6 * dy - 7 * dx, 25.0f);
    _power += 2 * dy;
    MoveSpeed = Direction(std::min(_clickAngle, 88.0f)) * _power;
    if (MoveSpeed != _curMoveSpeed) {
        ChangeLine();
        _curMoveSpeed = MoveSpeed;
    }
    _dis2 = Vec2::Distance(_curPoint, _ballPoint);
    float d = _dis2 - _dis1;
    if (d > 0.5f) {
        CreateLine(1);
        _dis1 = _dis2;
    } else if (d < -0.5f) {
        RemovePoint();
        _dis1 = _dis2;
    }
    _startPoint = _curPoint;
}

void BallCtrl::Release() {
    _isFreezing = true;
    _lineStep = 0;
    ClearLine();
    if (_power > 13) {
        WaitToDoSomething::Instance()->WaitForTimeToDo(0.3f, this, [this] { Launch(); });
        MessageCenter::DispatchMessage("PlayerAnim", MessageEntity("Shot"));
    } else {
        _isFreezing = false;
        _power = 10;
        MessageCenter::DispatchMessage("PlayerAnim", MessageEntity("Idle"));
    }
}

void BallCtrl::CreateLine(int num) {
    Transform* parent = Container();
    for (int n = 0; n < num && static_cast<int>(_lineList.size()) < kMaxLineDots; ++n) {
        GameObject* dot = _preLine.Instantiate(Vec3{_ballPoint.x, _ballPoint.y, 0}, parent);
        if (!dot) return;
        if (!_prevLine) _prevLine = dot;
        _lineGravitySpeed.y = _lineGravity * 0.05f * static_cast<float>(_lineStep);
        dot->transform()->Translate((MoveSpeed + _lineGravitySpeed) * (0.1f * static_cast<float>(_lineStep)));
        if (dot->transform()->position().y < _prevLine->transform()->position().y) {
            // Past the top of the arc: every further try at this step would land on the same spot
            // and be dropped as well, so there is no point making them.
            Destroy(dot);
            return;
        }
        _prevLine = dot;
        _lineList.emplace_back(dot);
        ++_lineStep;
    }
}

void BallCtrl::ChangeLine() {
    for (size_t i = 0; i < _lineList.size(); ++i) {
        GameObject* dot = _lineList[i].get();
        if (!dot) continue;
        float fi = static_cast<float>(i);
        dot->transform()->SetPosition({_ballPoint.x, _ballPoint.y, 0});
        dot->transform()->Translate((MoveSpeed + Vec3{0, _lineGravity * 0.05f * fi, 0}) * (0.1f * fi));
    }
}

void BallCtrl::RemovePoint() {
    if (_lineList.size() <= 4) return;
    --_lineStep;
    if (GameObject* last = _lineList.back().get()) Destroy(last);
    _lineList.pop_back();
}

void BallCtrl::ClearLine() {
    if (Transform* c = Container())
        for (Transform* child : c->children()) Destroy(child->gameObject());
    _lineList.clear();
    _prevLine = nullptr;
}

void BallCtrl::NextBall() {
    MessageCenter::DispatchMessage("NextBall");
}

void BallCtrl::Launch() {
    if (Rigidbody2D* rd = _rd.get()) {
        rd->SetGravityScale(1.1f);
        rd->AddTorque(static_cast<float>(Random::Range(100, 150)));
    }
    _isShot = true;
    if (auto* drop = gameObject()->GetComponent<BallDropItem>()) drop->StartDropItem(transform(), 15);
    if (auto* sr = gameObject()->GetComponent<SpriteRenderer>()) sr->SetEnabled(true);
}

void BallCtrl::FixedUpdate() {
    if (_isShot) {
        float h = Time::fixedDeltaTime();
        dTime += h;
        GritySpeed.y = Gravity * dTime;
        transform()->Translate((MoveSpeed + GritySpeed) * h);
    }
    // The floor and wall triggers see only a ball that comes down on the court. One thrown over a wall
    // (or so hard that a step carries it past every trigger) never comes back: it is a miss as well.
    if (!_isDestroy && !OnCourt(transform()->position())) EndOfPlay();
}

bool BallCtrl::OnCourt(Vec3 p) {
    // Written so that a position that is not a number is off the court too.
    return std::fabs(p.x) <= ShootingScene::kCourtHalfWidth && p.y >= ShootingScene::kCourtBottom;
}

void BallCtrl::EndOfPlay() {
    _isDestroy = true;
    NextBall();
    StartCoroutine(DestroyBall());
}

void BallCtrl::OnCollisionEnter2D(const Collision2D&) {
    _isShot = false;
    if (Rigidbody2D* rd = _rd.get())
        rd->AddForce(Vec2{1, 0} * (_power * static_cast<float>(Random::Range(3, 6))));
}

void BallCtrl::OnTriggerEnter2D(Collider2D* other) {
    if (!other) return;
    GameObject* go = other->gameObject();
    const std::string& tag = go->tag();
    if (tag == "Wall" || tag == "Ground") {
        if (!_isDestroy) EndOfPlay();
        if (tag == "Ground") AudioManager::Instance()->PlayEffect(HitAE, false);
    }
    if (tag == "CleanShot") {
        ++_cleanShotCount;
        if (_cleanShotCount == 2) {
            Log::Debug("-----------空心球------------");
            AudioManager::Instance()->PlayEffect("欢呼声", false);
            MessageCenter::DispatchMessage("CleanShot", MessageEntity({}, AddTimeIndex));
        }
    }
    if (go->name() == "GoalCol" && !_isScore) {
        if (_isGetLetter) MessageCenter::DispatchMessage("GetLetter", MessageEntity(_curLetterName));
        Log::Debug("--------进球了---------");
        _isScore = true;
        MessageCenter::DispatchMessage("Score");
    }
    if (tag == "Letter" && !_isGetLetter) {
        _isGetLetter = true;
        _curLetterName = go->name();
        Destroy(go);
    }
}

Routine BallCtrl::DestroyBall() {
    gameObject()->SetLayer(LayerMask::NameToLayer("PrevBall"));
    co_await Wait(2.5);
    Destroy(gameObject());
}

}  // namespace lh
