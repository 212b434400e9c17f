#pragma once
// The hint finger: slides from one point to another (once or over and over), taps at a point, or
// circles round one. The finger's object stays active so that the scene's one finger is always found;
// what shows and hides is its picture, the child "Finger". The tap is the clip animation on the object.
#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace lh {

class Finger_Tips : public Singleton<Finger_Tips> {
public:
    // Degrees turned per frame while circling.
    static constexpr float kRotateStep = 3;

    void ShowFinger(Vec2 startPos, Vec2 endPos, float time, bool loop);
    void ShowFinger(Vec2 endPos, float time, bool loop);
    void ShowFingerClick(Vec2 pos);
    void ShowRotateFinger(Vec2 pos);
    void CloseFinger();

    bool isShowing() const;
    bool isRotate() const { return _isRotate; }
    const TweenPtr& tweener() const { return _tweener; }

protected:
    void Start() override;
    void Update() override;

private:
    GameObject* Child();
    void Show();

    TweenPtr _tweener;
    bool _isRotate = false;
    Ref<GameObject> _childTrans;
    Vec2 _tempPos{};
};

}  // namespace lh
