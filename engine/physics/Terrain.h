#pragma once

#include "engine/core/Component.h"
#include "engine/physics/TerrainData.h"

#include <memory>

namespace engine {

// A height field placed in the world: the object's position is the field's origin corner.
class Terrain final : public Component {
public:
    std::shared_ptr<TerrainData> terrainData;

    Vector3 GetPosition() const;
    // The surface height in world units under a world point (0 without data).
    float SampleHeight(Vector3 worldPosition) const;
};

}
