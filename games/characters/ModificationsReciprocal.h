#pragma once
// The 3-2-1-go countdown before each page: a digit a second with a knock, then "go", which asks the
// manager for the page, shakes the camera and fades away with the cover behind it.
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;
class Sprite;

class ModificationsReciprocal : public Behaviour {
public:
    // Scene setting: [0] the start signal (shown last), [k] the digit k.
    std::vector<std::shared_ptr<Sprite>> _recs;

    void SetTime(int time);
    int timeLeft() const { return _time; }

protected:
    void Start() override;

private:
    Routine Count();
    void ShowPicture(int index);
    Image* Picture();

    Ref<Image> _reciprocal;
    int _time = 0;
};

}  // namespace lh
