/*
 * Replaces the first material and computes the world box from the local one.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"

namespace engine::render {

void Renderer::SetMaterial(Material value) {
    if (materials_.empty()) materials_.push_back(std::move(value));
    else materials_.front() = std::move(value);
}

Bounds Renderer::bounds() const {
    const Vector3 lo = localBounds.min(), hi = localBounds.max();
    Bounds world(transform().TransformPoint(lo), Vector3::zero);
    // Rotation can make any corner the outermost, so the other seven are added too. The bits of i
    // choose the sides: 5 means high x, low y, high z.
    for (int i = 1; i < 8; ++i) {
        const Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        world.Encapsulate(transform().TransformPoint(corner));
    }
    return world;
}

}
