#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class ComponentRegistry;
class Rigidbody;
class Runtime;

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// Ray queries over the current runtime's colliders and the trigger phase of its frame.
class Physics {
public:
    // Hooks the runtime's physics phase; made with the first collider.
    explicit Physics(Runtime& runtime);

    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr int AllLayers = -1;

    // The nearest collider the ray enters within maxDistance, on a layer of the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray enters, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether queries asked with UseGlobal meet trigger colliders (true from the start).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

private:
    struct Pair {
        Ref<Collider> a, b;
        const Collider* rawA;
        const Collider* rawB;
    };
    // What each pair test needs, worked out once per collider and frame; the rigidbody only
    // for a collider that meets a trigger's box (finding it walks the object and its parents).
    struct Entry {
        Collider* collider;
        Bounds box;
        Rigidbody* body = nullptr;
        bool bodyKnown = false;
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

    static Physics& Current();
    std::vector<Collider*> LiveColliders();
    // The trigger phase: every pair of a trigger and another collider, one of them with a
    // rigidbody, that began, went on or stopped touching since the last phase gets
    // OnTriggerEnter, OnTriggerStay or OnTriggerExit on the components of both objects
    // that override it, pairs in the colliders' creation order. A side that was destroyed
    // or deactivated gets nothing; the other side gets its exit.
    void Triggers();
    // The pairs of live_ that may touch (boxes overlapping on the sweep axis, a trigger and a
    // rigidbody among them), as (earlier, later) indices in creation order: a sweep over the
    // boxes sorted by their lower edge on that axis.
    void Candidates();
    // The axis (0 x, 1 y, 2 z) over which the boxes' centres spread furthest, where the fewest
    // of them overlap: a course runs along z with all its lanes side by side on x.
    int SweepAxis() const;
    Rigidbody* BodyOf(Entry& entry);

    ComponentRegistry& colliders_;
    Subscription phase_;
    bool queriesHitTriggers_ = true;
    std::vector<Pair> touching_;
    // Kept between frames, so that a frame allocates nothing once they are large enough.
    std::vector<Entry> live_;
    std::vector<std::size_t> byLeftEdge_;
    std::vector<std::pair<std::size_t, std::size_t>> candidates_;
    std::vector<Pair> now_;
    std::vector<Key> nowKeys_, beforeKeys_;
};

}
