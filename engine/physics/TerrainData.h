#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

// A height field: resolution x resolution samples of normalized heights (0..1) spread
// evenly over size.x by size.z, scaled by size.y. Positions are relative to the terrain's
// origin corner; x and z of "normalized" positions run 0..1 across the field.
class TerrainData {
public:
    TerrainData(int resolution, Vector3 size);

    int heightmapResolution() const { return resolution_; }
    Vector3 size() const { return size_; }

    // Sample (x, z) as a fraction of size.y; samples outside the grid are clamped to it.
    float GetHeightSample(int x, int z) const;
    void SetHeightSample(int x, int z, float normalizedHeight);
    // Row-major (z rows of x samples); a list of the wrong length is refused (false).
    bool SetHeights(const std::vector<float>& normalizedHeights);

    // World-scale height at normalized (nx, nz), bilinear between samples, clamped to the field.
    float GetInterpolatedHeight(float nx, float nz) const;
    // Surface normal at normalized (nx, nz), from the height slopes there.
    Vector3 GetInterpolatedNormal(float nx, float nz) const;

    // The first point where a ray (relative to the origin corner) meets the surface from
    // above, within maxDistance and over the field.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;

private:
    int resolution_;
    Vector3 size_;
    std::vector<float> heights_;
};

}
