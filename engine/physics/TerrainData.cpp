/*
 * Stores a square grid of height fractions and answers height, slope and ray queries on it. Reads
 * outside the grid clamp to its edge, while writes outside it are dropped. The normal and the ray
 * march both go through the interpolated height, so they see the same bilinear surface.
 */
#include "engine/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace engine {

// At least two samples a side, because cell sizes divide by resolution - 1. The heights are sized
// from resolution_, which must stay declared before them.
TerrainData::TerrainData(int resolution, Vector3 size)
    : resolution_(std::max(resolution, 2)), size_(size), heights_(static_cast<std::size_t>(resolution_) * resolution_, 0.0f) {}

float TerrainData::GetHeightSample(int x, int z) const {
    x = std::clamp(x, 0, resolution_ - 1);
    z = std::clamp(z, 0, resolution_ - 1);
    return heights_[static_cast<std::size_t>(z) * resolution_ + x];
}

void TerrainData::SetHeightSample(int x, int z, float normalizedHeight) {
    if (x < 0 || z < 0 || x >= resolution_ || z >= resolution_) return;
    heights_[static_cast<std::size_t>(z) * resolution_ + x] = normalizedHeight;
}

bool TerrainData::SetHeights(const std::vector<float>& normalizedHeights) {
    if (normalizedHeights.size() != heights_.size()) return false;
    heights_ = normalizedHeights;
    return true;
}

float TerrainData::GetInterpolatedHeight(float nx, float nz) const {
    const float fx = Mathf::Clamp01(nx) * (resolution_ - 1), fz = Mathf::Clamp01(nz) * (resolution_ - 1);
    // With 5 samples a side, nx = 0.625 gives fx = 2.5: halfway between samples 2 and 3. At nx =
    // 1, x0 is the last sample and x0 + 1 clamps back to it.
    const int x0 = static_cast<int>(std::floor(fx)), z0 = static_cast<int>(std::floor(fz));
    const float tx = fx - x0, tz = fz - z0;
    const float h0 = Mathf::LerpUnclamped(GetHeightSample(x0, z0), GetHeightSample(x0 + 1, z0), tx);
    const float h1 = Mathf::LerpUnclamped(GetHeightSample(x0, z0 + 1), GetHeightSample(x0 + 1, z0 + 1), tx);
    return Mathf::LerpUnclamped(h0, h1, tz) * size_.y;
}

Vector3 TerrainData::GetInterpolatedNormal(float nx, float nz) const {
    const float cellX = 1.0f / (resolution_ - 1), cellZ = 1.0f / (resolution_ - 1);
    // Slope in world units: the height difference between points half a cell to either side, over
    // one cell's width.
    const float dx = (GetInterpolatedHeight(nx + cellX * 0.5f, nz) - GetInterpolatedHeight(nx - cellX * 0.5f, nz)) /
                     (size_.x * cellX);
    const float dz = (GetInterpolatedHeight(nx, nz + cellZ * 0.5f) - GetInterpolatedHeight(nx, nz - cellZ * 0.5f)) /
                     (size_.z * cellZ);
    // A surface y = h(x, z) has the normal (-dh/dx, 1, -dh/dz); a slope of 1 along x tilts it 45
    // degrees towards -x.
    return Vector3(-dx, 1, -dz).normalized();
}

bool TerrainData::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    if (size_.x <= 0 || size_.z <= 0) return false;
    // Only the part of the ray inside the field's box can meet the surface.
    const float lo[3] = {0, std::min(0.0f, size_.y) - 1e-3f, 0}, hi[3] = {size_.x, std::max(0.0f, size_.y) + 1e-3f, size_.z};
    const float o[3] = {ray.origin().x, ray.origin().y, ray.origin().z};
    const float d[3] = {ray.direction().x, ray.direction().y, ray.direction().z};
    // Starting from 0 keeps out whatever lies behind the origin.
    float tStart = 0, tEnd = maxDistance;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        tStart = std::max(tStart, t1);
        tEnd = std::min(tEnd, t2);
    }
    if (tStart > tEnd) return false;

    // The vertical gap between ray and surface: positive above, zero or less once it is met.
    auto above = [&](float t) {
        const Vector3 p = ray.GetPoint(t);
        return p.y - GetInterpolatedHeight(p.x / size_.x, p.z / size_.z);
    };
    // March in steps of half a cell, then halve the step that crosses the surface.
    const float step = std::max(std::min(size_.x, size_.z) / (resolution_ - 1) * 0.5f, 1e-3f);
    float t0 = tStart;
    float h0 = above(t0);
    // This also turns away a ray that enters the field's box through a side, beneath the surface.
    if (h0 <= 0) return false; // starts under the surface
    // A 100 by 100 field with 101 samples a side is walked in steps of 0.5. The last step is cut
    // to tEnd, so t0 lands on it exactly and the loop ends.
    while (t0 < tEnd) {
        const float t1 = std::min(t0 + step, tEnd);
        if (above(t1) <= 0) {
            // Throughout the halving, a stays above the surface and b on or under it, so b is the
            // end to report.
            float a = t0, b = t1;
            // Halving stops where the two ends are neighbouring floats: the rest would not move them.
            for (int i = 0; i < 40; ++i) {
                const float mid = (a + b) * 0.5f;
                if (mid == a || mid == b) break;
                (above(mid) > 0 ? a : b) = mid;
            }
            const Vector3 p = ray.GetPoint(b);
            distance = b;
            normal = GetInterpolatedNormal(p.x / size_.x, p.z / size_.z);
            return true;
        }
        t0 = t1;
    }
    return false;
}

}
