/*
 * Puts the dragged tool's origin right at the pointer, without a grab offset, keeping its z.
 */
#include "games/repair/RepairToolMover.h"

#include "platform/base/Input.h"
#include "platform/scene/Camera.h"

namespace lh {

void RepairToolMover::OnMouseDrag() {
    const Vec3 p = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    transform()->SetPosition({p.x, p.y, transform()->position().z});
}

}  // namespace lh
