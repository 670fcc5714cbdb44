/*
 * Places a height field in the world by translation alone, with box and ray test sharing one
 * lookup for the data.
 */
#include "engine/physics/TerrainCollider.h"

#include "engine/physics/Terrain.h"

namespace engine {

const TerrainData* TerrainCollider::Data() const {
    // The collider's own data wins over the Terrain's. The pointer is borrowed from whichever
    // shared_ptr holds it.
    if (terrainData) return terrainData.get();
    const Terrain* terrain = GetComponent<Terrain>();
    return terrain ? terrain->terrainData.get() : nullptr;
}

Bounds TerrainCollider::bounds() const {
    const TerrainData* data = Data();
    const Vector3 origin = transform().position();
    if (!data) return Bounds(origin, Vector3::zero);
    return Bounds::FromMinMax(origin, origin + data->size());
}

bool TerrainCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const TerrainData* data = Data();
    if (!data) return false;
    const Vector3 origin = transform().position();
    float distance;
    Vector3 normal;
    if (!data->Raycast(Ray(ray.origin() - origin, ray.direction()), maxDistance, distance, normal)) return false;
    hit.distance = distance;
    // Only the origin was shifted, so the distance holds on the world ray too.
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

}
