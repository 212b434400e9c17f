#pragma once
// The Box2D world of one engine, created when the first physics component attaches and torn down
// with the engine. It keeps bodies and fixtures in step with the transforms, steps the simulation in
// the engine's physics phase, turns contacts into enter/exit callbacks after each step and sends
// the pointer events of world colliders. Internal to the physics layer.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class b2World;
class b2Body;
class b2Fixture;
struct b2Vec2;

namespace lh {

class Engine;
class Collider2D;
class Rigidbody2D;
class Behaviour;
struct Collision2D;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine, uint64_t generation);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, made on demand; Current() does not make one.
    static PhysicsWorld& Ensure();
    static PhysicsWorld* Current();
    // The world a component registered with, if it still exists.
    static PhysicsWorld* ForGeneration(uint64_t gen);
    uint64_t generation() const { return gen_; }

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    // Components.
    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Enable(Collider2D* c);
    void Disable(Collider2D* c);
    void MarkDirty(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    void BodyTypeChanged(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);

    // The Box2D world itself (benchmarks step a copy of it raw).
    const b2World* box2d() const { return world_.get(); }

    // Transforms -> bodies and fixtures.
    void Sync();
    void Step(float dt);

    // Queries (after a Sync).
    struct RayResult {
        Collider2D* collider = nullptr;
        Vec2 point, normal;
        float fraction = 0;
    };
    RayResult Raycast(Vec2 from, Vec2 to, int mask);
    std::vector<Collider2D*> CollidersAtPoint(Vec2 p, int mask);
    std::vector<Collider2D*> CollidersInCircle(Vec2 c, float r, int mask);
    bool ColliderContains(const Collider2D* c, Vec2 p) const;
    bool IsReportedTouching(const Collider2D* a, const Collider2D* b) const;

    // Pointer events of world colliders, once per frame.
    void PointerFrame();

    static bool LayersCollide(int a, int b);
    // The Rigidbody2D that takes the collider: on its object or the nearest parent (nullptr: static).
    Rigidbody2D* FindBody(const Collider2D* c) const;
    // Called when the engine that owns the world goes.
    static void Release(uint64_t gen);

private:
    struct PairKey {
        uint64_t lo = 0, hi = 0;
        bool trigger = false;
        bool operator==(const PairKey& o) const = default;
        bool operator<(const PairKey& o) const;
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const;
    };
    struct PairRec {
        Ref<Collider2D> lo, hi;
        int count = 0;          // contacts (Box2D) and overlaps (own test) that touch now
        bool reported = false;  // an enter went out and no exit yet
        bool queued = false;
        bool overlap = false;             // one of the overlaps in overlapPrev_ (own test)
        uint32_t loSlot = 0, hiSlot = 0;  // places in pairsOf_ of lo and of hi
        Vec2 enterVelocity;  // hi's velocity minus lo's when the solid contact began (before the solver)
    };
    using PairMap = std::unordered_map<PairKey, PairRec, PairKeyHash>;
    class Listener;
    class Filter;

    static PairKey MakeKey(const Collider2D* a, const Collider2D* b, bool trigger);
    PairRec& Bump(Collider2D* a, Collider2D* b, bool trigger, int delta);
    void Refresh(Collider2D* c);
    void DestroyFixtures(Collider2D* c);
    // Removes the collider's fixtures and its own body, and detaches it from its rigidbody.
    void TakeOutOfWorld(Collider2D* c);
    void BuildFixtures(Collider2D* c, b2Body* body, const Affine& toBody);
    void Teleport(b2Body* body, Vec2 pos, float angleRad);
    void WakeOverlapping(b2Body* body);
    void WriteBack();
    void TrackOverlaps();
    void Dispatch();
    void SendContact(const PairKey& key, bool enter);
    void SendExitsOf(Collider2D* c);
    void BuildCollisions(Collider2D* a, Collider2D* b, bool enter, Vec2 enterVelocity, Collision2D& forA,
                         Collision2D& forB);
    static std::vector<Ref<Behaviour>> Recipients(Collider2D* c, bool requireEnabled);
    void SortTopmost(std::vector<Collider2D*>& v) const;
    Collider2D* Topmost(Vec2 p) const;

    Engine* engine_;
    uint64_t gen_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    std::unique_ptr<Filter> filter_;
    // In registration order; an unregistered component leaves a gap (nullptr) that CompactLists
    // closes before the next use, so taking many out costs no more than one pass.
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    bool listsHaveGaps_ = false;
    void CompactLists();
    PairMap pairs_;
    // The keys of each collider's pairs (by collider id), so that its pairs are found without a scan.
    std::unordered_map<uint64_t, std::vector<PairKey>> pairsOf_;
    uint32_t ListPair(uint64_t id, const PairKey& key);
    void UnlistPair(uint64_t id, uint32_t slot);
    void ErasePair(PairMap::iterator it);
    void ErasePairsOf(uint64_t id);
    std::vector<PairKey> dirty_;
    struct Overlap {
        PairKey key;
        Collider2D* a;
        Collider2D* b;
    };
    std::vector<Overlap> overlapPrev_, overlapCur_;
    // Colliders whose entries in overlapPrev_ no longer count; TrackOverlaps drops them first.
    std::vector<uint64_t> overlapsGone_;
    void RemoveOverlapsOf(const Collider2D* c, bool bump);
    void Count(const PairKey& key, PairRec& r, int delta);
    bool reattachAll_ = false;
    uint64_t matrixVersion_ = 0;
    bool stepping_ = false;

    // Pointer state.
    Ref<GameObject> hover_, pressed_;

    static inline std::unique_ptr<PhysicsWorld> instance_;
    static inline uint64_t nextGen_ = 1;
    static inline uint64_t nextColliderId_ = 1;
    friend class Collider2D;
};

}  // namespace lh
