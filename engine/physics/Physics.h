#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"

#include <vector>

namespace engine {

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

    // The trigger phase: every pair of a trigger and another collider, one of them with a
    // rigidbody, that began, went on or stopped touching since the last phase gets
    // OnTriggerEnter, OnTriggerStay or OnTriggerExit on the components of both objects.
    // A side that was destroyed or deactivated gets nothing; the other side gets its exit.
    static void UpdateTriggers();

private:
    struct Pair {
        Ref<Collider> a, b;
        const Collider* rawA;
        const Collider* rawB;
    };
    static Physics& Current();
    static std::vector<Collider*> LiveColliders();

    Subscription phase_;
    bool queriesHitTriggers_ = true;
    std::vector<Pair> touching_;
};

}
