#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    ColliderSetting<Vector3> center{*this, Vector3::zero};
    ColliderSetting<float> radius{*this, 0.5f};
    ColliderSetting<float> height{*this, 2.0f};  // end to end, caps included
    ColliderSetting<int> direction{*this, 1};    // the axis it runs along: 0 x, 1 y, 2 z

    Bounds bounds() const override { return BoundsOf(OverlapCore()); }
    Core OverlapCore() const override;

protected:
    bool RaycastCore(const Core& core, const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Bounds BoundsOf(const Core& core) const override;
};

}
