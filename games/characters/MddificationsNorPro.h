#pragma once
// The character game's level clock: a bar cut from the left by the time left, and four digit texts
// (hundredths, tenths, units, tens) that each take the default text of their place's remainder, e.g.
// "7.5" in the units text and "0.75" in the tens text at 7.5 s; each place shows the text's first
// character (ModiClockDigit). Reaching zero loses the level unless the level is already won.
#include <array>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;
class Text;

class MddificationsNorPro : public Behaviour {
public:
    static MddificationsNorPro* Instance() { return _instance.get(); }

    float Speed = 5;        // units of time per second
    float MaxProgress = 0;  // seconds of the level
    // Scene settings.
    Ref<Image> _img;                   // the bar
    std::array<Ref<Text>, 4> _timeUI;  // hundredths, tenths, units, tens

    // Starts the clock with p seconds left (normal speed, a loss at zero).
    void SetProgress(float progress);
    // true: drains the time left at double speed without a loss; false: stops the clock.
    void SetPro(bool b);
    // Arms the clock full with m seconds, stopped.
    void SetMaxPro(float max);

    float curProgress() const { return _curProgress; }
    bool running() const { return _isStart; }
    bool losesAtZero() const { return _isFail; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowDigits();
    void RedrawBar();

    float _curProgress = 0;
    bool _isStart = false;
    bool _isFail = true;
    float _barShown = -1;
    static inline Ref<MddificationsNorPro> _instance;
};

}  // namespace lh
