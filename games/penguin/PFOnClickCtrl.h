#pragma once
// The placement control of the penguin scene, on the drop button "PFOnClickCtrl": creates the level's
// shapes one after another, lets the child drag the one in hand inside the band above the play field,
// draws the two guide lines under it, drops it on a press of the button (or a double tap), and once the
// sequence is used up stops the level timer and schedules the hazard.
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefabs.h"
#include "platform/scene/Ref.h"

namespace lh {

class SpriteRenderer;

class PFOnClickCtrl : public Behaviour {
public:
    // The band a held shape stays in.
    static constexpr float kMinX = -9, kMaxX = 9, kMinY = 2, kMaxY = 5;
    // Where a new shape comes to, and the drop button's x when shown and when slid away.
    static constexpr Vec3 kHandPoint{0, 2, 0};
    static constexpr float kButtonShownX = 0, kButtonHiddenX = 15;
    // A pointer farther off than this (a script may send any number) is read at this reach, so that the
    // drag's sums stay finite; a pointer that is not a number moves nothing.
    static constexpr float kPointerReach = 1e6f;

    // Touch handling (double tap drops) on the phone; mouse handling (the drop button) elsewhere.
#if defined(__ANDROID__)
    static inline bool TouchInput = true;
#else
    static inline bool TouchInput = false;
#endif

    // Scene settings.
    std::vector<Prefab> _shapePres;  // by kind: 三角形, 圆形, 木桶, 装鱼桶, 长方形
    std::vector<Ref<SpriteRenderer>> _dottedLines;

    // The level's sequence and hazard delay; creates the first shape.
    void OnSetType(std::vector<std::string> type, float time);
    void SetIsShape(bool isShape);
    // Drops the shape in hand.
    void Whereabouts();

    // The template index of a kind name, -1 for none.
    static int KindIndex(const std::string& name);
    // The band limits applied to a drag target.
    static Vec3 LimitToBand(Vec2 target);

    GameObject* shape() const {
        return _shape.get();
    }
    bool isOnClick() const {
        return _isOnClick;
    }
    bool isShape() const {
        return _isShape;
    }
    int index() const {
        return _index;
    }

protected:
    void Update() override;
    void OnMouseDown() override;

private:
    void CreateShape();
    void UpdateLines();
    void TouchHandling();
    void MouseHandling();
    void SlideButton(float x);
    // The pointer in the world, bounded to kPointerReach; none when it is not a number.
    static std::optional<Vec2> Bounded(Vec2 screen);
    GameObject* LineGroup() const;

    Ref<GameObject> _shape;
    int _index = 0;
    bool _isOnClick = false;
    bool _isShape = false;
    std::vector<Ref<GameObject>> _points;
    std::vector<std::string> _types;
    float _acidRainTime = 0;
    Vec2 _offset{0, 0};
};

}  // namespace lh
