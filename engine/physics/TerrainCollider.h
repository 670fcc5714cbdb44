#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/TerrainData.h"

#include <memory>

namespace engine {

// The solid surface of a height field; its origin corner is the object's position (the
// field is not rotated or scaled with the object). Without data of its own it uses the
// Terrain on the same object.
class TerrainCollider final : public Collider {
public:
    std::shared_ptr<TerrainData> terrainData;

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    // A height field takes no part in trigger volumes.
    Core OverlapCore() const override { return {}; }

private:
    const TerrainData* Data() const;
};

}
