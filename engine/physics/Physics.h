#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderTree.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class Rigidbody;
class Runtime;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Ray queries over the current runtime's colliders and the trigger phase of its frame. Both
// walk a broad phase: the world boxes of the enabled colliders in trees of boxes, kept current
// as colliders move or change, so that a query's cost follows what lies near its ray or box
// rather than how many colliders the scene holds. Colliders that stood still since they were
// placed (most of a scene) keep to one tree, those that moved to another, so the scenery's
// tree keeps its shape while horses run through it. Their results and order are those of a
// test of every collider.
class Physics {
public:
    // Hooks the runtime's physics phase; made with the first collider.
    explicit Physics(Runtime& runtime);

    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = -1;

    // The nearest collider the ray enters within maxDistance, on a layer of the mask; of two
    // as near, the earlier made.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray enters, nearest first (as near: the earlier made first).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether queries asked with UseGlobal meet trigger colliders (true from the start).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

private:
    friend class Collider;
    friend class Rigidbody;

    struct Pair {
        Ref<Collider> a, b;
        const Collider* rawA;
        const Collider* rawB;
    };
    // A pair by its colliders, with where it stands in its frame's list.
    struct Key {
        const Collider* a;
        const Collider* b;
        std::size_t index;
        bool operator<(const Key& other) const {
            const std::less<const Collider*> before;
            return before(a, other.a) || (a == other.a && before(b, other.b));
        }
    };
    // Which colliders a query meets.
    struct Filter {
        int layerMask;
        bool triggers;
        bool Passes(const Collider& c) const;
    };

    static Physics& Current();
    static bool Earlier(const Collider* a, const Collider* b);
    // Keeps a list in creation order with the collider or without it.
    static void Keep(std::vector<Collider*>& list, Collider& collider, bool in, bool& listed);
    static Filter FilterOf(int layerMask, QueryTriggerInteraction triggers);
    // The collider's side: enabled on an active object, or no longer.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkStale(Collider& collider);
    // Works out again the world shape and box of every collider that moved or changed, and
    // moves its leaf if its box left the leaf's.
    void Refresh();
    void Refresh(Collider& collider);
    ColliderTree& TreeOf(const Collider& collider) { return collider.moved_ ? moving_ : still_; }
    // The ray test of a collider as the broad phase keeps it.
    static bool Hit(const Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit);
    // The trigger phase: every pair of a trigger and another collider, one of them with a
    // rigidbody, that began, went on or stopped touching since the last phase gets
    // OnTriggerEnter, OnTriggerStay or OnTriggerExit on the components of both objects
    // that override it, pairs in the colliders' creation order. A side that was destroyed
    // or deactivated gets nothing; the other side gets its exit.
    void Triggers();
    // The pairs that may touch, as (earlier, later) colliders in creation order: the boxes of
    // the triggers with a rigidbody and of the solid colliders with one walked through the trees.
    void Candidates();
    Rigidbody* BodyOf(Collider& collider);

    Subscription phase_;
    bool queriesHitTriggers_ = true;
    std::uint64_t nextOrdinal_ = 0;
    std::uint64_t bodies_ = 1;  // goes up as rigidbodies are made
    ColliderTree still_, moving_;
    static constexpr int kRebuildAfter = 32;
    int stillPlaced_ = 0;  // leaves put in the scenery's tree since it was last built
    // Kept in creation order: the colliders every query tests (height fields, boxes without a
    // finite place), the triggers, and the solid colliders in the trees that have a rigidbody
    // (as of the rigidbodies there were at bodiedStamp_).
    std::vector<Collider*> unplaced_;
    std::vector<Collider*> triggers_;
    std::vector<Collider*> bodied_;
    std::uint64_t bodiedStamp_ = 0;
    std::vector<Collider*> stale_;
    std::vector<Pair> touching_;
    // Kept between frames, so that a frame allocates nothing once they are large enough.
    std::vector<std::pair<Collider*, Collider*>> candidates_;
    std::vector<Pair> now_;
    std::vector<Key> nowKeys_, beforeKeys_;
};

}
