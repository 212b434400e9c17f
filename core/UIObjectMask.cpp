/*
 * Looks the canvas up lazily; an empty result is retried next call.
 */
#include "core/UIObjectMask.h"

namespace lh {

Canvas* UIObjectMask::GraphicRaycaster() {
    if (!_graphicRaycaster) _graphicRaycaster = gameObject()->GetComponent<Canvas>();
    return _graphicRaycaster.get();
}

}  // namespace lh
