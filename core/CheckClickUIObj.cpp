#include "core/CheckClickUIObj.h"

#include "platform/base/Input.h"
#include "platform/ui/EventSystem.h"

namespace lh {

bool CheckClickUIObj::CheckIsClickUIObj() {
    EventSystem::EnsureInstalled();
    const int touches = Input::touchCount();
    if (touches == 0) {
        // A mouse that does not count as a touch: its button is the press.
        if (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))
            return EventSystem::IsPointerOverUI();
        return true;
    }
    if (!EventSystem::IsPointerOverUI(Input::GetTouch(0).fingerId)) return false;
    if (touches == 1) return true;
    return EventSystem::IsPointerOverUI(Input::GetTouch(1).fingerId);
}

}  // namespace lh
