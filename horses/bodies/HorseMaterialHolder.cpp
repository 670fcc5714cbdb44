/*
 * Turns a look value into a pointer to a material. The four getters differ only in the list and
 * fallback index they pass to Pick, which does the bounds handling. The pointers lead into the
 * holder's own vectors, so they are valid only while the holder lives and its lists are not
 * resized.
 */
#include "horses/bodies/HorseMaterialHolder.h"

#include "horses/records/HorseData.h"
#include "engine/core/KeptInstance.h"
#include "engine/core/RequiredReferences.h"

HorseMaterialHolder* HorseMaterialHolder::Instance() { return engine::KeptInstance<HorseMaterialHolder>::Get(); }

void HorseMaterialHolder::Awake() { engine::KeptInstance<HorseMaterialHolder>::Set(*this); }

const engine::render::Material* HorseMaterialHolder::GetBodyMaterial(BodyMaterial bodyMaterial) const {
    return Pick(bodyMaterials, static_cast<int>(bodyMaterial), 0);
}

const engine::render::Material* HorseMaterialHolder::GetTailAndManeMaterial(
    TailAndManeMaterial maneTailMaterial) const {
    return Pick(maneTailMaterials, static_cast<int>(maneTailMaterial), 0);
}

const engine::render::Material* HorseMaterialHolder::GetEyeMaterial(EyeMaterial eyeMaterial) const {
    return Pick(eyeMaterials, static_cast<int>(eyeMaterial), 0);
}

const engine::render::Material* HorseMaterialHolder::GetHornMaterial(HornMaterial hornMaterial) const {
    return Pick(hornMaterials, static_cast<int>(hornMaterial), 1);
}

const engine::render::Material* HorseMaterialHolder::Pick(const std::vector<engine::render::Material>& list, int value,
                                                          std::size_t fallback) {
    if (list.empty()) return nullptr;
    if (value >= 0 && static_cast<std::size_t>(value) < list.size()) return &list[static_cast<std::size_t>(value)];
    // With three horn materials, value 7 falls back to entry 1; with a single one, index 1 is out
    // of range as well, so entry 0 is returned.
    return &list[fallback < list.size() ? fallback : 0];
}

void HorseMaterialHolder::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("bodyMaterials", bodyMaterials).Need("maneTailMaterials", maneTailMaterials)
        .Need("eyeMaterials", eyeMaterials).Need("hornMaterials", hornMaterials);
}
