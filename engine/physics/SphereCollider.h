/*
 * Declares a sphere collider whose box and ray test both derive from one world-space core.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    ColliderSetting<Vector3> center{*this, Vector3::zero};
    ColliderSetting<float> radius{*this, 0.5f};

    /* Builds a new core on each call instead of using a kept one. */
    Bounds bounds() const override { return BoundsOf(OverlapCore()); }
    Core OverlapCore() const override;

protected:
    bool RaycastCore(const Core& core, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsOf(const Core& core) const override;
};

}
