#pragma once
// The push button (story) or traffic light (mini-game) that switches the stop line. A press is a
// press of the primary button or a touch over a collider on the Mask layers, never over UI and never
// while the game is paused. Children: 0 the stop line (trigger tagged "TrafficLight", active in the
// stop state), 1 the button cap (story) or the light armature (mini-game), 2 the caption picture.
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Armature;
class StopCarTargetCar;

class StopCarTrafficLight : public Behaviour {
public:
    // Scene settings.
    bool WhetherLevel = true;
    int Mask = 0;  // layer mask of the colliders that count as the light

    static constexpr int kSlots = 8;
    static constexpr float kCapDownY = -1.2f, kCapUpY = 3, kCapSeconds = 0.5f;

    // Switches between stop and go.
    void Press();

    // State, for tests.
    bool childbool() const { return _childbool; }
    int carcount() const { return _carcount; }
    bool IsRecorded(const StopCarTargetCar* car) const;

protected:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    void SetCaption(const char* name);

    // Starts in the go state: the first press stops the cars, as the tutorial and the caption say.
    bool _childbool = false;
    std::array<Ref<StopCarTargetCar>, kSlots> _cars;
    int _carcount = 0;
    Ref<Armature> _trafficlightDB;
};

}  // namespace lh
