#pragma once
// One place of the clock's digit display: shows the first character of its text (set by
// MddificationsNorPro) as a digit picture; the text itself is not drawn.
#include <array>
#include <memory>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class Image;
class Sprite;
class Text;

class ModiClockDigit : public Behaviour {
public:
    // Scene settings.
    Ref<Text> _text;
    Ref<Image> _digit;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    std::array<std::shared_ptr<Sprite>, 10> _pictures;
    char _shown = 0;
};

}  // namespace lh
