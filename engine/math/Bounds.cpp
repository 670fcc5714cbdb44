#include "engine/math/Bounds.h"

#include <utility>

namespace engine {

// Slab test: the line is inside the box between the latest entry and the earliest exit of
// the three pairs of faces.
bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 origin = ray.origin(), direction = ray.direction(), lo = min(), hi = max();
    distance = 0.0f;
    if (direction.sqrMagnitude() == 0.0f) return Contains(origin);

    float entry = -Mathf::Infinity, exit = Mathf::Infinity;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0f) {
            // Parallel to these faces: the line is between them everywhere or nowhere.
            if (o[axis] < l[axis] || o[axis] > h[axis]) return false;
            continue;
        }
        float near = (l[axis] - o[axis]) / d[axis];
        float far = (h[axis] - o[axis]) / d[axis];
        if (near > far) std::swap(near, far);
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
    }
    if (entry > exit || exit < 0.0f) return false;
    distance = entry;
    return true;
}

}
