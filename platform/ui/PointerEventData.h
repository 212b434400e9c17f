#pragma once
// What a UI pointer event tells its receivers.
#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace lh {

struct PointerEventData {
    Vec2 position;                 // screen pixels, origin bottom-left
    Vec2 pressPosition;            // where the press began
    Vec2 delta;                    // movement since the last frame
    int pointerId = 0;             // 0: the primary pointer (mouse or first finger)
    int button = 0;                // 0: left button / touch
    Ref<GameObject> pointerPress;  // the object that took the press (empty when none)
    Ref<GameObject> pointerEnter;  // the object under the pointer
};

}  // namespace lh
