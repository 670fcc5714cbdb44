#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2; // end to end, caps included
    int direction = 1; // the axis it runs along: 0 x, 1 y, 2 z

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Core OverlapCore() const override;
};

}
