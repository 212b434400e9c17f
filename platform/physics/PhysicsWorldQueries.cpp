// The world's queries (colliders at a point or in a circle, ray casts) and the pointer events that
// world colliders get from the primary pointer: down, up, up as a button, drag, enter and exit.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/base/Input.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Camera.h"

namespace lh {

using physics_bridge::B;
using physics_bridge::ColliderOf;
using physics_bridge::ObjectLive;
using physics_bridge::V;

// ---- queries ----

void PhysicsWorld::SortTopmost(std::vector<Collider2D*>& v) const {
    // The depth of each collider is read once into a key, so the comparison does not go back to
    // the transforms. Smaller z comes first and the larger id wins a tie: (z 0, id 4), (z 0, id
    // 9), (z -1, id 2) come out as ids 2, 9, 4.
    std::vector<std::pair<float, Collider2D*>> keyed;
    keyed.reserve(v.size());
    for (Collider2D* c : v) keyed.push_back({c->transform()->position().z, c});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return x.second->id_ > y.second->id_;
    });
    for (size_t i = 0; i < v.size(); ++i) v[i] = keyed[i].second;
}

namespace {
// A query at a point that is not a number (or infinitely far) finds nothing; the engine's tree would
// otherwise stop on its own checks.
bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Sensors pass only while queriesHitTriggers is on. A layer outside 0 .. 31 passes whatever the
// mask says, and that test must stay ahead of the shift, which is undefined for such a count. With
// mask 5, layer 2 gives 5 >> 2 = 1 and passes, layer 1 gives 2, whose low bit is 0, and is
// refused.
bool Passes(const b2Fixture* f, const Collider2D* c, int mask) {
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    const int layer = c->gameObject()->layer();
    return layer < 0 || layer > 31 || ((static_cast<unsigned>(mask) >> layer) & 1u);
}
}  // namespace

// The small box only picks candidates from the engine's tree; TestPoint then decides, so the
// margin around the point does not widen the result.
std::vector<Collider2D*> PhysicsWorld::CollidersAtPoint(Vec2 p, int mask) {
    if (!Finite(p)) return {};
    struct Query : b2QueryCallback {
        Vec2 p;
        int mask;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            // True tells the engine to go on with the query; false would end it at the first
            // fixture that fails.
            if (!c || !Passes(f, c, mask) || !f->TestPoint(B(p))) return true;
            // A collider may own several fixtures, as a concave polygon split into triangles does,
            // and must still be listed once.
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return true;
        }
    } q;
    q.p = p;
    q.mask = mask;
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    world_->QueryAABB(&q, box);
    SortTopmost(q.out);
    return q.out;
}

std::vector<Collider2D*> PhysicsWorld::CollidersInCircle(Vec2 center, float radius, int mask) {
    if (!Finite(center) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_p = B(center);
    circle.m_radius = std::max(radius, 0.0f);
    struct Query : b2QueryCallback {
        const b2CircleShape* circle;
        int mask;
        std::vector<Collider2D*> out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !Passes(f, c, mask)) return true;
            b2Transform id;
            id.SetIdentity();
            // The circle is already in world coordinates, hence the identity transform, while the
            // fixture's shape is placed by its body. This exact test is needed because the tree
            // reports fixtures whose boxes merely overlap.
            if (!b2TestOverlap(circle, 0, f->GetShape(), 0, id, f->GetBody()->GetTransform())) return true;
            if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
            return true;
        }
    } q;
    q.circle = &circle;
    q.mask = mask;
    b2AABB box;
    box.lowerBound = {center.x - radius, center.y - radius};
    box.upperBound = {center.x + radius, center.y + radius};
    world_->QueryAABB(&q, box);
    SortTopmost(q.out);
    return q.out;
}

PhysicsWorld::RayResult PhysicsWorld::Raycast(Vec2 from, Vec2 to, int mask) {
    RayResult res;
    // Written as "not greater than zero" so that a NaN length is refused along with a zero one.
    // The engine asserts on a ray without length.
    if (!Finite(from) || !Finite(to) || !((to - from).SqrMagnitude() > 0)) return res;
    // A start inside a collider counts as a hit at the start itself: the topmost one is taken and
    // the normal points back along the ray, so a cast from (0, 0) to (3, 0) reports (-1, 0).
    if (Physics2D::queriesStartInColliders) {
        auto inside = CollidersAtPoint(from, mask);
        if (!inside.empty()) {
            res.collider = inside.front();
            res.point = from;
            res.normal = -(to - from).Normalized();
            return res;
        }
    }
    struct Cast : b2RayCastCallback {
        int mask;
        RayResult* res;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            // -1 makes the engine ignore this fixture and leave the ray at its present length.
            if (!c || !Passes(f, c, mask)) return -1;
            res->collider = c;
            res->point = V(point);
            res->normal = V(normal);
            res->fraction = fraction;
            // Returning the fraction cuts the ray at this hit, so later reports can only be nearer
            // and the last one written is the nearest. After hits at 0.8 and then 0.3 the result
            // holds 0.3.
            return fraction;
        }
    } cast;
    cast.mask = mask;
    cast.res = &res;
    world_->RayCast(&cast, B(from), B(to));
    return res;
}

// Looks at this collider's own fixtures only, with no layer or sensor filter, unlike the world
// queries above.
bool PhysicsWorld::ColliderContains(const Collider2D* c, Vec2 p) const {
    if (!Finite(p)) return false;
    for (const b2Fixture* f : c->fixtures_)
        if (f->TestPoint(B(p))) return true;
    return false;
}

// ---- pointer events of world colliders ----

namespace {
void SendPointer(GameObject* g, const char* hook, void (Behaviour::*fn)()) {
    if (!ObjectLive(g)) return;
    // The receivers are gathered before the first hook runs, since a hook may add or remove
    // components and so upset a walk over the live list.
    std::vector<Ref<Behaviour>> to;
    for (auto& comp : g->components())
        if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && !dynamic_cast<Collider2D*>(b))
            to.emplace_back(b);
    // Each reference is read again just before its call, so a behaviour that an earlier hook
    // destroyed or disabled is passed over.
    for (auto& ref : to)
        if (Behaviour* b = ref.get(); b && b->isActiveAndEnabled())
            Behaviour::RunHook(b, hook, [b, fn] { (b->*fn)(); });
}
}  // namespace

// The first of CollidersAtPoint's order (nearest in z, then the latest made), found without a list:
// it is asked every frame.
Collider2D* PhysicsWorld::Topmost(Vec2 p) const {
    if (!Finite(p)) return nullptr;
    struct Query : b2QueryCallback {
        b2Vec2 p;
        Collider2D* best = nullptr;
        float bestZ = 0;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || c == best || !Passes(f, c, Physics2D::kDefaultRaycastLayers) || !f->TestPoint(p))
                return true;
            const float z = c->transform()->position().z;
            // Must stay the same order as SortTopmost, or pointer events and point queries would
            // disagree on which collider is on top. The tree reports in no useful order, so the
            // query runs to its end.
            if (!best || z < bestZ || (z == bestZ && c->id_ > best->id_)) {
                best = c;
                bestZ = z;
            }
            return true;
        }
    } q;
    q.p = B(p);
    b2AABB box;
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    world_->QueryAABB(&q, box);
    return q.best;
}

// Events go out in a fixed order: down, then up as a button and up, or else drag, and last exit
// before enter. pressed_ and hover_ carry the state from one frame to the next.
void PhysicsWorld::PointerFrame() {
    Sync();
    const Vec3 wp3 = Camera::main().ScreenToWorldPoint(Input::mousePosition());
    const Vec2 wp{wp3.x, wp3.y};
    // The UI is only asked when a collider is under the pointer: nothing else needs its answer.
    Collider2D* hit = Topmost(wp);
    if (hit && Physics2D::pointerOverUI && Physics2D::pointerOverUI()) hit = nullptr;
    Ref<GameObject> hitGo = hit ? hit->gameObject() : nullptr;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    if (down) {
        // A press on nothing stores null, so the release that follows sends no event.
        pressed_ = hitGo;
        if (hitGo) SendPointer(hitGo.get(), "OnMouseDown", &Behaviour::OnMouseDown);
    }
    if (up) {
        // The press is cleared before the hooks run, so they already find the pointer released.
        Ref<GameObject> was = pressed_;
        pressed_ = nullptr;
        if (was) {
            if (was == hitGo) SendPointer(was.get(), "OnMouseUpAsButton", &Behaviour::OnMouseUpAsButton);
            // Up goes to the pressed object even when the pointer has left it; only the button
            // event needs both to match. The second test is there because the hook before it may
            // have destroyed the object.
            if (was) SendPointer(was.get(), "OnMouseUp", &Behaviour::OnMouseUp);
        }
    } else if (!down && pressed_ && Input::GetMouseButton(0)) {
        // Drag follows the object that took the press, not the one now under the pointer, and
        // starts on the frame after the press.
        SendPointer(pressed_.get(), "OnMouseDrag", &Behaviour::OnMouseDrag);
    }
    if (hitGo != hover_) {
        Ref<GameObject> old = hover_;
        // Stored before the hooks, so the change is already recorded when they run.
        hover_ = hitGo;
        if (old) SendPointer(old.get(), "OnMouseExit", &Behaviour::OnMouseExit);
        if (hitGo) SendPointer(hitGo.get(), "OnMouseEnter", &Behaviour::OnMouseEnter);
    }
}

}  // namespace lh
