#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

#include <vector>

enum class BodyMaterial;
enum class TailAndManeMaterial;
enum class EyeMaterial;
enum class HornMaterial;

// Hands out the coat, hair, eye and horn materials by look value. One per scene that shows
// horses; the last one woken is the Instance. The lists are set on the scene object.
class HorseMaterialHolder : public engine::Behaviour {
public:
    static HorseMaterialHolder* Instance();

    std::vector<engine::render::Material> bodyMaterials;     // by BodyMaterial
    std::vector<engine::render::Material> maneTailMaterials; // by TailAndManeMaterial
    std::vector<engine::render::Material> eyeMaterials;      // by EyeMaterial
    std::vector<engine::render::Material> hornMaterials;     // by HornMaterial; entry 0 (None) unused

    // The entry at the value; entry 0 for a value past the end of the list (or below 0);
    // nullptr when the list is empty.
    const engine::render::Material* GetBodyMaterial(BodyMaterial bodyMaterial) const;
    const engine::render::Material* GetTailAndManeMaterial(TailAndManeMaterial maneTailMaterial) const;
    const engine::render::Material* GetEyeMaterial(EyeMaterial eyeMaterial) const;
    // The entry at the value; entry 1 for a value past the end (entry 0 when the list has
    // only that one); nullptr when the list is empty.
    const engine::render::Material* GetHornMaterial(HornMaterial hornMaterial) const;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    static const engine::render::Material* Pick(const std::vector<engine::render::Material>& list, int value,
                                                std::size_t fallback);
};
