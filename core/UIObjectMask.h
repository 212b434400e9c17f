#pragma once
// A UI layer's handle on its own canvas, the component that takes the pointer raycasts of its subtree.
// Instance is the last one created.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"

namespace lh {

class UIObjectMask : public Behaviour {
public:
    static UIObjectMask* Instance() { return instance_.get(); }
    // The raycaster (canvas) on this object, looked up on first use and cached.
    Canvas* GraphicRaycaster();

protected:
    void Awake() override { instance_ = this; }

private:
    static inline Ref<UIObjectMask> instance_;
    Ref<Canvas> _graphicRaycaster;
};

}  // namespace lh
