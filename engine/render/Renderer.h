#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

#include <vector>

namespace engine::render {

// What draws an object: its materials, in slot order, and its box in the object's own
// space. The front end lists what the cameras see from the renderers' world boxes.
class Renderer : public Behaviour {
public:
    Bounds localBounds{Vector3::zero, Vector3::one};

    const std::vector<Material>& materials() const { return materials_; }
    void SetMaterials(std::vector<Material> value) { materials_ = std::move(value); }
    // The first material; nullptr when the renderer has none.
    Material* material() { return materials_.empty() ? nullptr : &materials_.front(); }
    void SetMaterial(Material value);

    // The world box around localBounds as the object is placed now.
    Bounds bounds() const;

private:
    std::vector<Material> materials_;
};

}
