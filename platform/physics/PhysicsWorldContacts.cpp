// The world's contact bookkeeping: pairs of colliders that touch, counted from Box2D's contacts and
// from the world's own overlap test, and the enter and exit callbacks that go out after each step or
// when a collider leaves. Each collider's pairs are listed under it, so a collider that is disabled
// or destroyed finds its own pairs without looking at the others.
#include <box2d/box2d.h>

#include <algorithm>

#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace lh {

using physics_bridge::ColliderOf;
using physics_bridge::ObjectLive;
using physics_bridge::V;

// ---- overlaps of non-dynamic bodies ----

// Box2D makes no contacts between two bodies that are not dynamic; triggers still need them (a held
// object against platforms, a kinematic sensor at a line). Each step the fixtures of non-dynamic
// bodies are tested against the other non-dynamic fixtures around them.
void PhysicsWorld::TrackOverlaps() {
    CompactLists();
    if (!overlapsGone_.empty()) {
        std::sort(overlapsGone_.begin(), overlapsGone_.end());
        const auto gone = [this](uint64_t id) {
            return std::binary_search(overlapsGone_.begin(), overlapsGone_.end(), id);
        };
        std::erase_if(overlapPrev_, [&](const Overlap& o) { return gone(o.key.lo) || gone(o.key.hi); });
        overlapsGone_.clear();
    }
    overlapCur_.clear();
    struct Query : b2QueryCallback {
        PhysicsWorld* w;
        Collider2D* c;
        b2Fixture* f;
        bool ReportFixture(b2Fixture* g) override {
            b2Body* gb = g->GetBody();
            if (gb == f->GetBody() || gb->GetType() == b2_dynamicBody) return true;
            if (!f->IsSensor() && !g->IsSensor()) return true;
            Collider2D* o = ColliderOf(g);
            if (!o || o == c || !LayersCollide(c->built_.layer, o->built_.layer)) return true;
            if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                               gb->GetTransform()))
                return true;
            w->overlapCur_.push_back({MakeKey(c, o, true), c, o});
            return true;
        }
    } q;
    q.w = this;
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || !b->IsEnabled() || b->GetType() == b2_dynamicBody) continue;
        for (Collider2D* c : rb->colliders_) {
            q.c = c;
            for (b2Fixture* f : c->fixtures_) {
                q.f = f;
                world_->QueryAABB(&q, f->GetAABB(0));
            }
        }
    }
    auto less = [](const Overlap& x, const Overlap& y) { return x.key < y.key; };
    std::sort(overlapCur_.begin(), overlapCur_.end(), less);
    overlapCur_.erase(std::unique(overlapCur_.begin(), overlapCur_.end(),
                                  [](const Overlap& x, const Overlap& y) { return x.key == y.key; }),
                      overlapCur_.end());
    // Differences from the previous step.
    size_t i = 0, j = 0;
    while (i < overlapPrev_.size() || j < overlapCur_.size()) {
        if (j == overlapCur_.size() ||
            (i < overlapPrev_.size() && overlapPrev_[i].key < overlapCur_[j].key)) {
            Bump(overlapPrev_[i].a, overlapPrev_[i].b, true, -1).overlap = false;
            ++i;
        } else if (i == overlapPrev_.size() || overlapCur_[j].key < overlapPrev_[i].key) {
            Bump(overlapCur_[j].a, overlapCur_[j].b, true, +1).overlap = true;
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(overlapPrev_, overlapCur_);
}

// The collider's overlaps stop counting at once (with `bump` their pairs lose them now, so exits can
// go out); its entries in overlapPrev_ are dropped on the next TrackOverlaps.
void PhysicsWorld::RemoveOverlapsOf(const Collider2D* c, bool bump) {
    auto list = pairsOf_.find(c->id_);
    if (list == pairsOf_.end()) return;
    bool any = false;
    for (const PairKey& k : list->second) {
        PairRec& r = pairs_.at(k);
        if (!r.overlap) continue;
        r.overlap = false;
        any = true;
        if (bump) Count(k, r, -1);
    }
    if (any) overlapsGone_.push_back(c->id_);
}

// ---- contact bookkeeping ----

bool PhysicsWorld::PairKey::operator<(const PairKey& o) const {
    if (lo != o.lo) return lo < o.lo;
    if (hi != o.hi) return hi < o.hi;
    return trigger < o.trigger;
}

size_t PhysicsWorld::PairKeyHash::operator()(const PairKey& k) const {
    uint64_t h = k.lo * 0x9E3779B97F4A7C15ull;
    h ^= k.hi + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h ^ (k.trigger ? 0x5bd1e995u : 0u));
}

PhysicsWorld::PairKey PhysicsWorld::MakeKey(const Collider2D* a, const Collider2D* b, bool trigger) {
    PairKey k;
    k.lo = std::min(a->id_, b->id_);
    k.hi = std::max(a->id_, b->id_);
    k.trigger = trigger;
    return k;
}

PhysicsWorld::PairRec& PhysicsWorld::Bump(Collider2D* a, Collider2D* b, bool trigger, int delta) {
    const PairKey key = MakeKey(a, b, trigger);
    auto [it, inserted] = pairs_.try_emplace(key);
    PairRec& r = it->second;
    if (inserted) {
        r.lo = a->id_ < b->id_ ? a : b;
        r.hi = a->id_ < b->id_ ? b : a;
        r.loSlot = ListPair(key.lo, key);
        r.hiSlot = ListPair(key.hi, key);
    }
    Count(key, r, delta);
    return r;
}

void PhysicsWorld::Count(const PairKey& key, PairRec& r, int delta) {
    r.count = std::max(0, r.count + delta);
    if (!r.queued) {
        r.queued = true;
        dirty_.push_back(key);
    }
}

// Every pair is listed under both of its colliders; its record keeps the two places, so taking it
// out of a list (the last entry moves into its place) costs the same however long the list is.
uint32_t PhysicsWorld::ListPair(uint64_t id, const PairKey& key) {
    auto& v = pairsOf_[id];
    v.push_back(key);
    return static_cast<uint32_t>(v.size() - 1);
}

void PhysicsWorld::UnlistPair(uint64_t id, uint32_t slot) {
    auto& v = pairsOf_.at(id);
    if (slot + 1 < v.size()) {
        const PairKey moved = v.back();
        v[slot] = moved;
        PairRec& m = pairs_.at(moved);
        (moved.lo == id ? m.loSlot : m.hiSlot) = slot;
    }
    v.pop_back();
}

void PhysicsWorld::ErasePair(PairMap::iterator it) {
    UnlistPair(it->first.lo, it->second.loSlot);
    UnlistPair(it->first.hi, it->second.hiSlot);
    pairs_.erase(it);
}

// Forgets every pair of a collider that leaves the world.
void PhysicsWorld::ErasePairsOf(uint64_t id) {
    auto list = pairsOf_.find(id);
    if (list == pairsOf_.end()) return;
    const std::vector<PairKey> keys = std::move(list->second);
    pairsOf_.erase(list);
    for (const PairKey& k : keys) {
        auto it = pairs_.find(k);
        if (k.lo == id)
            UnlistPair(k.hi, it->second.hiSlot);
        else
            UnlistPair(k.lo, it->second.loSlot);
        pairs_.erase(it);
    }
}

bool PhysicsWorld::IsReportedTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b) return false;
    for (bool trigger : {false, true}) {
        auto it = pairs_.find(MakeKey(a, b, trigger));
        if (it != pairs_.end() && it->second.reported) return true;
    }
    return false;
}

void PhysicsWorld::Dispatch() {
    if (dirty_.empty()) return;
    std::vector<PairKey> keys;
    keys.swap(dirty_);
    std::sort(keys.begin(), keys.end());
    for (const PairKey& k : keys)
        if (auto it = pairs_.find(k); it != pairs_.end()) it->second.queued = false;
    for (const PairKey& k : keys) SendContact(k, false);
    for (const PairKey& k : keys) SendContact(k, true);
    for (const PairKey& k : keys) {
        auto it = pairs_.find(k);
        if (it != pairs_.end() && it->second.count <= 0 && !it->second.reported && !it->second.queued &&
            !it->second.overlap)
            ErasePair(it);
    }
}

void PhysicsWorld::SendExitsOf(Collider2D* c) {
    auto list = pairsOf_.find(c->id_);
    if (list == pairsOf_.end()) return;
    std::vector<PairKey> keys;
    for (const PairKey& k : list->second)
        if (PairRec& r = pairs_.at(k); r.reported) {
            r.count = 0;
            keys.push_back(k);
        }
    std::sort(keys.begin(), keys.end());
    for (const PairKey& k : keys) SendContact(k, false);
}

std::vector<Ref<Behaviour>> PhysicsWorld::Recipients(Collider2D* c, bool requireEnabled) {
    std::vector<Ref<Behaviour>> out;
    auto add = [&](GameObject* g) {
        if (!ObjectLive(g)) return;
        for (auto& comp : g->components()) {
            auto* b = dynamic_cast<Behaviour*>(comp.get());
            if (!b || dynamic_cast<Collider2D*>(b) || !b->IsAlive()) continue;
            if (requireEnabled && !b->isActiveAndEnabled()) continue;
            out.emplace_back(b);
        }
    };
    add(c->gameObject());
    if (Rigidbody2D* rb = c->attached_; rb && rb->gameObject() != c->gameObject()) add(rb->gameObject());
    return out;
}

void PhysicsWorld::SendContact(const PairKey& key, bool enter) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return;
    PairRec& r = it->second;
    if (enter ? (r.reported || r.count <= 0) : (!r.reported || r.count > 0)) return;
    Ref<Collider2D> a = r.lo, b = r.hi;
    const Vec2 enterVelocity = r.enterVelocity;
    if (enter && (!a || !b)) return;
    r.reported = enter;
    // From here on `r` may be gone: callbacks can destroy colliders.
    // One recipient that throws is logged and disabled; the others still get the callback.
    auto deliver = [](const std::vector<Ref<Behaviour>>& to, const char* hook, const auto& call) {
        for (const auto& ref : to)
            if (Behaviour* bh = ref.get(); bh && ObjectLive(bh->gameObject()))
                Behaviour::RunHook(bh, hook, [&call, bh] { call(bh); });
    };
    const auto toA = a ? Recipients(a.get(), false) : std::vector<Ref<Behaviour>>{};
    const auto toB = b ? Recipients(b.get(), false) : std::vector<Ref<Behaviour>>{};
    if (toA.empty() && toB.empty()) return;
    if (key.trigger) {
        const char* hook = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
        deliver(toA, hook, [&](Behaviour* bh) {
            if (!b) return;
            enter ? bh->OnTriggerEnter2D(b.get()) : bh->OnTriggerExit2D(b.get());
        });
        deliver(toB, hook, [&](Behaviour* bh) {
            if (!a) return;
            enter ? bh->OnTriggerEnter2D(a.get()) : bh->OnTriggerExit2D(a.get());
        });
        return;
    }
    Collision2D forA, forB;
    if (a && b) BuildCollisions(a.get(), b.get(), enter, enterVelocity, forA, forB);
    const char* hook = enter ? "OnCollisionEnter2D" : "OnCollisionExit2D";
    deliver(toA, hook,
            [&](Behaviour* bh) { enter ? bh->OnCollisionEnter2D(forA) : bh->OnCollisionExit2D(forA); });
    deliver(toB, hook,
            [&](Behaviour* bh) { enter ? bh->OnCollisionEnter2D(forB) : bh->OnCollisionExit2D(forB); });
}

void PhysicsWorld::BuildCollisions(Collider2D* a, Collider2D* b, bool enter, Vec2 enterVelocity,
                                   Collision2D& forA, Collision2D& forB) {
    Rigidbody2D* ra = a->attached_;
    Rigidbody2D* rb = b->attached_;
    forA.collider = b;
    forA.otherCollider = a;
    forA.rigidbody = rb;
    forA.otherRigidbody = ra;
    forA.gameObject = rb ? rb->gameObject() : b->gameObject();
    forB.collider = a;
    forB.otherCollider = b;
    forB.rigidbody = ra;
    forB.otherRigidbody = rb;
    forB.gameObject = ra ? ra->gameObject() : a->gameObject();
    const Vec2 va = ra ? ra->velocity() : Vec2{}, vb = rb ? rb->velocity() : Vec2{};
    forA.relativeVelocity = enter ? enterVelocity : vb - va;
    forB.relativeVelocity = -forA.relativeVelocity;
    if (!enter || a->fixtures_.empty()) return;
    b2Body* body = a->fixtures_.front()->GetBody();
    for (b2ContactEdge* ce = body->GetContactList(); ce; ce = ce->next) {
        b2Contact* contact = ce->contact;
        if (!contact->IsTouching()) continue;
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        bool aFirst = ca == a && cb == b;
        if (!aFirst && !(ca == b && cb == a)) continue;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // The manifold normal points from fixture A to fixture B.
        Vec2 n = V(wm.normal);
        Vec2 towardA = aFirst ? -n : n;
        for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
            ContactPoint2D p;
            p.point = V(wm.points[i]);
            p.separation = wm.separations[i];
            p.normal = towardA;
            forA.contacts.push_back(p);
            p.normal = -towardA;
            forB.contacts.push_back(p);
        }
    }
}

}  // namespace lh
