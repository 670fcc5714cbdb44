/*
 * Answers height queries by moving a world point into the field's space.
 */
#include "engine/physics/Terrain.h"

namespace engine {

Vector3 Terrain::GetPosition() const { return transform().position(); }

float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!terrainData) return 0;
    const Vector3 local = worldPosition - GetPosition();
    const Vector3 size = terrainData->size();
    if (size.x <= 0 || size.z <= 0) return 0;
    // Measured from the object's position, whose y is not added.
    return terrainData->GetInterpolatedHeight(local.x / size.x, local.z / size.z);
}

}
