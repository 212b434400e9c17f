#pragma once
// A shape in the child's hand: finds its two guide points and its picture, counts the colliders it
// overlaps (half transparent with a marker while any), raises the hand hint after 10 s in hand, and
// falls (solid, dynamic) when released.
#include <array>

#include "platform/base/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class SpriteRenderer;

class PFShapeCtrl : public Behaviour {
public:
    static constexpr float kHintSeconds = 10;

    // Releases the shape: its collider stops being a trigger and its body becomes dynamic.
    void Whereabouts();
    // The guide points ("Point1", "Point2").
    std::array<GameObject*, 2> GetPos() const { return {_pos[0].get(), _pos[1].get()}; }

    int count() const { return _count; }
    bool isTips() const { return _isTips; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override;

private:
    void ShowOverlap(bool on);

    std::array<Ref<GameObject>, 2> _pos;
    Ref<SpriteRenderer> _sprite;
    Color _color{1, 1, 1, 1};
    int _count = 0;
    float _time = 0;
    bool _isTips = false;
    bool _released = false;
};

}  // namespace lh
