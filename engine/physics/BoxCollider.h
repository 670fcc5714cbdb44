/*
 * Gives the physics a box set in its object's own space; it overrides BoundsOf as well as
 * bounds(), since the base BoundsOf calls bounds() and the two would recurse forever.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    ColliderSetting<Vector3> center{*this, Vector3::zero};
    ColliderSetting<Vector3> size{*this, Vector3::one};

    Bounds bounds() const override { return BoundsOf(OverlapCore()); }
    Core OverlapCore() const override;

protected:
    bool RaycastCore(const Core& core, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsOf(const Core& core) const override;
};

}
