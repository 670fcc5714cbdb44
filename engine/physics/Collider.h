#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
};

// A shape on an object that rays and trigger volumes can meet. A trigger collider is not
// solid: rays pass it unless asked to include triggers, and it reports what enters it.
class Collider : public Behaviour {
public:
    bool isTrigger = false;

    // The rigidbody on this object or a parent, if any.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape.
    virtual Bounds bounds() const = 0;
    // Where the ray first enters the shape within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    // The shape for overlap tests: a point, a segment or a box, swollen by a radius.
    struct Core {
        enum class Kind { Point = 0, Segment = 1, Box = 2, None = 3 } kind = Kind::None;
        Vector3 a, b;        // point, or segment ends
        Vector3 center;      // box centre
        Quaternion rotation; // box orientation
        Vector3 half;        // box half size
        float radius = 0;
    };
    virtual Core OverlapCore() const = 0;
    // True when the two shapes touch or overlap.
    static bool Overlap(const Collider& a, const Collider& b);

protected:
    Collider();
    // The largest absolute scale of the object, for shapes that stay round when scaled.
    float MaxScale() const;
};

}
