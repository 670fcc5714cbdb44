#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TransformListener.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderSetting.h"

#include <cstdint>

namespace engine {

class Collider;
class Physics;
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
// solid: rays pass it unless asked to include triggers, and it reports what enters it. While
// it is enabled on an active object the physics keeps its world shape and box, worked out
// again only when its object (or a parent) moves or one of its settings changes.
class Collider : public Behaviour, private TransformListener {
public:
    ColliderSetting<bool> isTrigger{*this, false};

    // The rigidbody on this object or a parent, if any.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape.
    virtual Bounds bounds() const = 0;
    // Where the ray first enters the shape within maxDistance.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
        return RaycastCore(OverlapCore(), ray, maxDistance, hit);
    }

    // The shape for overlap tests: a point, a segment or a box, swollen by a radius.
    struct Core {
        enum class Kind { Point = 0, Segment = 1, Box = 2, None = 3 } kind = Kind::None;
        Vector3 a, b;        // point, or segment ends
        Vector3 center;      // box centre
        Quaternion rotation; // box (or capsule) orientation
        Vector3 half;        // box half size
        float radius = 0;
    };
    // In world space, worked out from the object's transform now.
    virtual Core OverlapCore() const = 0;
    // True when the two shapes touch or overlap.
    static bool Overlap(const Collider& a, const Collider& b);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // The largest absolute scale of the object, for shapes that stay round when scaled.
    float MaxScale() const;
    // The ray test and the world box of the shape as the world core gives it.
    virtual bool RaycastCore(const Core&, const Ray&, float, RaycastHit&) const { return false; }
    virtual Bounds BoundsOf(const Core&) const { return bounds(); }

private:
    template <class> friend class ColliderSetting;
    friend class Physics;

    // The shapes, as their cores and boxes give them, touch or overlap.
    static bool CoresTouch(const Core& x, const Bounds& xBox, const Core& y, const Bounds& yBox);
    void TransformChanged(bool newParents) override;
    void SettingChanged();

    Physics& physics_;
    // What the physics keeps of it: its place in creation order, its world shape and box as
    // of its last change, and where the broad phase holds it.
    std::uint64_t ordinal_;
    Core core_;
    Bounds box_;
    int leaf_ = -1;           // its leaf in a tree of boxes, or -1
    bool moved_ = false;      // changed since it was placed: its leaf is in the tree of moving colliders
    bool inPhysics_ = false;  // enabled on an active object: queries meet it
    bool stale_ = false;      // moved or changed since its shape was last worked out
    bool unplaced_ = false;   // tested by every query (a height field, or a box without a finite place)
    bool listedTrigger_ = false;
    bool listedBodied_ = false;
    // Its rigidbody as last looked up, while no rigidbody was made since and it did not move
    // to other parents (finding it walks the object and its parents).
    std::uint64_t bodyStamp_ = 0;
    Ref<Rigidbody> body_;
    bool bodied_ = false;
};

template <class T>
ColliderSetting<T>& ColliderSetting<T>::operator=(T value) {
    value_ = value;
    owner_.SettingChanged();
    return *this;
}

}
