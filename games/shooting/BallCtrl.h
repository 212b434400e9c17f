#pragma once
// The ball: press, drag and release to aim and throw it along a dotted arc; it reports on the bus what
// it touched (goal, clean-shot zones, a letter, the floor or a wall) and ends 2.5 s after its first
// floor or wall contact.
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class MessageEntity;
class Rigidbody2D;

class BallCtrl : public Behaviour {
public:
    // Scene settings.
    float _power = 10;     // launch speed; grows and shrinks while aiming
    float Gravity = -10;   // vertical acceleration of the scripted flight
    Prefab _preLine;       // one dot of the aiming line
    std::string HitAE;     // effect played on every floor entry
    int AddTimeIndex = 0;  // countdown bonus a clean shot with this ball earns

    // Flight.
    Vec3 MoveSpeed{};
    Vec3 GritySpeed{};
    float dTime = 0;

    // The parent of every dot: the object named "PointContainer", looked up once.
    Transform* Container();
    // Unsigned angle in degrees (0 to 180) between +x and the direction from the launch point to pos.
    float CheckAngle(Vec2 pos) const;
    void CreateLine(int num);
    void ChangeLine();
    void RemovePoint();
    void ClearLine();
    void NextBall();

    // The most dots the line holds. The line stops at the top of the arc, about 10 x |vy| / |_lineGravity|
    // dots from the launch point; the strongest aim the screen allows (a press in its far corner, then a
    // drag to its top edge) gives about 20, so only a pointer far off the screen meets this.
    static constexpr int kMaxLineDots = 200;
    // The farthest pointer the aim reads, in world units on either axis (the screen is 10.8 x 19.2).
    static constexpr float kPointerReach = 1e6f;

    // State, for the scene's diagnostics and tests.
    bool isShot() const { return _isShot; }
    bool isFreezing() const { return _isFreezing; }
    float clickAngle() const { return _clickAngle; }
    int lineStep() const { return _lineStep; }
    const std::vector<Ref<GameObject>>& lineList() const { return _lineList; }
    Vec2 ballPoint() const { return _ballPoint; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    void OnFinishCurLevel(const MessageEntity* me);
    void OnWVCOntinueBasketball(const MessageEntity* me);
    void Press(Vec2 pointer);
    void Hold(Vec2 pointer);
    void Release();
    void Launch();
    // The first floor or wall contact, or leaving the court: the next ball comes and this one ends.
    void EndOfPlay();
    static bool OnCourt(Vec3 p);
    Routine DestroyBall();

    Vec2 _ballPoint{};
    Vec3 _curMoveSpeed{};
    bool _isShot = false;
    bool _isFreezing = false;
    bool _isAiming = false;  // a press on the court (not on a UI control) has begun an aim
    int _cleanShotCount = 0;
    Ref<Rigidbody2D> _rd;
    Vec2 _startPoint{}, _curPoint{};
    bool _isDestroy = false, _isScore = false, _isGetLetter = false;
    std::string _curLetterName;
    Ref<GameObject> _prevLine;
    Vec3 _lineGravitySpeed{};
    float _lineGravity = -20;
    int _lineStep = 0;
    Ref<GameObject> _container;  // "PointContainer"
    std::vector<Ref<GameObject>> _lineList;
    float _clickAngle = 0;
    float _dis1 = 0, _dis2 = 0;
};

}  // namespace lh
