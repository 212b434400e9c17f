#pragma once
// The impact sound of a body (a shape, or the penguin): played on a collision with anything that is not
// a shape, at most once per clip length plus a pause. Also announces a shape kind on its first arrival.
#include <string>

#include "platform/scene/Behaviour.h"

namespace lh {

class PFPlayAudio : public Behaviour {
public:
    // Scene settings.
    std::string AudioName;  // the effect, and the shape's name for the new-shape panel
    float Time = 0.2f;

    void SetNewTips();
    bool isAudio() const { return _isAudio; }

protected:
    void OnCollisionEnter2D(const Collision2D& c) override;

private:
    bool _isAudio = false;
};

}  // namespace lh
