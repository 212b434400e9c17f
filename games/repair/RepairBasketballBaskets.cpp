#include "games/repair/RepairBasketballBaskets.h"

#include "games/repair/RepairBasketballManager.h"
#include "platform/base/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/Camera.h"

namespace lh {

void RepairBasketballBaskets::OnMouseDrag() {
    if (!_isactive) return;
    const Vec3 p = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    transform()->SetPosition({p.x, p.y, 0});
}

void RepairBasketballBaskets::OnTriggerEnter2D(Collider2D* other) {
    // Mounted once: a second contact in the same step must not finish the step again.
    if (!_isactive || !other) return;
    _isactive = false;
    Destroy(other);
    transform()->SetLocalPosition({0, -2.7f, 0});
    if (auto* mgr = RepairBasketballManager::Instance.get()) mgr->SetComplete();
}

}  // namespace lh
