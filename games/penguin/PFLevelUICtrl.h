#pragma once
// A label of a layout (an image with a text child and a trigger): fades the first time anything enters
// it, then removes itself.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace lh {

class SpriteRenderer;
class Text;

class PFLevelUICtrl : public Behaviour {
public:
    Ref<SpriteRenderer> image;
    Ref<Text> text;

protected:
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

private:
    bool _done = false;
};

}  // namespace lh
