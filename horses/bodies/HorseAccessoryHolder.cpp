#include "horses/bodies/HorseAccessoryHolder.h"

#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/core/KeptInstance.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Fixed turns of the previews, in world space, so that each reads well in a panel.
const Vector3 kHeadPreviewRotation{-90, -135, 0};
const Vector3 kLegPreviewRotation{0, 0, -26};
// The second wrap of a leg preview stands mirrored beside the first, a little smaller.
const Vector3 kSecondLegPreviewOffset{-0.15f, 0, 0.1f};
constexpr float kSecondLegPreviewScale = 9.6f;
}

HorseAccessoryHolder* HorseAccessoryHolder::Instance() { return engine::KeptInstance<HorseAccessoryHolder>::Get(); }

void HorseAccessoryHolder::Awake() { engine::KeptInstance<HorseAccessoryHolder>::Set(*this); }

Transform* HorseAccessoryHolder::SpawnHeadAccessory(HeadAccessory value, Transform& parent, bool display) {
    if (!display) return Attach(headAccessories, static_cast<int>(value), parent, true);
    GameObject* made = Make(headAccessories, static_cast<int>(value), parent);
    if (!made) return nullptr;
    Place(*made, First(headDisplayOffset, 0, Vector3::zero), First(headDisplayScales, 0, 1.0f));
    made->transform().SetEulerAngles(kHeadPreviewRotation);
    return &made->transform();
}

Transform* HorseAccessoryHolder::SpawnBodyAccessory(BodyAccessory value, Transform& parent, bool display) {
    if (!display) return Attach(bodyAccessories, static_cast<int>(value), parent, true);
    GameObject* made = Make(bodyAccessories, static_cast<int>(value), parent);
    if (!made) return nullptr;
    Place(*made, First(bodyDisplayOffset, 0, Vector3::zero), First(bodyDisplayScales, 0, 1.0f));
    made->transform().SetEulerAngles(First(bodyDisplayRotations, 0, Vector3::zero));
    return &made->transform();
}

Transform* HorseAccessoryHolder::SpawnLegAccessory(LegAccessory value, Transform& parent, bool display) {
    if (!display) return Attach(legAccessories, static_cast<int>(value), parent, false);
    GameObject* first = Make(legAccessories, static_cast<int>(value), parent);
    if (!first) return nullptr;
    GameObject* second = Make(legAccessories, static_cast<int>(value), parent);
    Place(*first, First(legDisplayOffset, 0, Vector3::zero), First(legDisplayScales, 0, 1.0f));
    first->transform().SetEulerAngles(kLegPreviewRotation);
    if (second) {
        Place(*second, kSecondLegPreviewOffset, kSecondLegPreviewScale);
        second->transform().SetEulerAngles(kLegPreviewRotation);
    }
    return &first->transform();
}

Transform* HorseAccessoryHolder::SpawnTailAccessory(TailAccessory value, Transform& parent, bool display) {
    if (!display) return Attach(tailAccessories, static_cast<int>(value), parent, false);
    GameObject* made = Make(tailAccessories, static_cast<int>(value), parent);
    if (!made) return nullptr;
    Place(*made, First(tailDisplayOffset, 0, Vector3::zero), First(tailDisplayScales, 0, 1.0f));
    made->transform().SetLocalEulerAngles(First(tailDisplayRotation, 0, Vector3::zero));
    return &made->transform();
}

Transform* HorseAccessoryHolder::SpawnManeAccessory(ManeAccessory value, Transform& parent, bool display) {
    if (!display) return Attach(maneAccessories, static_cast<int>(value), parent, false);
    GameObject* made = Make(maneAccessories, static_cast<int>(value), parent);
    if (!made) return nullptr;
    Place(*made, First(maneDisplayOffset, 0, Vector3::zero), First(maneDisplayScales, 0, 1.0f));
    return &made->transform();
}

Transform* HorseAccessoryHolder::SpawnEyeAccessory(EyeMaterial value, Transform& parent, bool display) {
    if (!display) return Attach(eyeAccessories, static_cast<int>(value), parent, false);
    GameObject* picture = Make(eyePanelSprites, static_cast<int>(value), parent);
    if (picture) Place(*picture, First(eyeDisplayOffset, 0, Vector3::zero), First(eyeDisplayScales, 0, 1.0f));
    return nullptr;
}

Transform* HorseAccessoryHolder::SpawnParticleAccessory(ParticleAccessory value, Transform& parent, bool display) {
    const int v = static_cast<int>(value);
    if (!display) return Attach(particleAccessories, v, parent, false);
    if (v < 0 || static_cast<std::size_t>(v) >= particleAccessories.size()) return nullptr;
    GameObject* picture = Make(particlePanelSprites, v, parent);
    if (!picture) return nullptr;
    Place(*picture, First(particleDisplayOffset, 0, Vector3::zero), First(particleDisplayScales, 0, 1.0f));
    // The glow plays around the picture at the size it was authored in, so it keeps its
    // world place rather than taking the picture's scale.
    if (GameObject* glow = runtime().GetTemplates().Instantiate(particleAccessories[static_cast<std::size_t>(v)],
                                                                Vector3::zero, Quaternion::identity))
        glow->transform().SetParent(&picture->transform(), true);
    return &picture->transform();
}

Transform* HorseAccessoryHolder::SpawnTrailAccessory(TrailAccessory value, Transform& parent, bool display) {
    const int v = static_cast<int>(value);
    if (!display) return Attach(trailAccessories, v, parent, false);
    if (v < 0 || static_cast<std::size_t>(v) >= trailAccessories.size()) return nullptr;
    GameObject* picture = Make(trailPanelSprites, v, parent);
    if (!picture) return nullptr;
    Place(*picture, First(trailDisplayOffset, 0, Vector3::zero), First(trailDisplayScales, 0, 1.0f));
    return &picture->transform();
}

GameObject* HorseAccessoryHolder::Make(const std::vector<std::string>& list, int value, Transform& parent) {
    if (value < 0 || static_cast<std::size_t>(value) >= list.size()) return nullptr;
    return parent.gameObject().runtime().GetTemplates().Instantiate(list[static_cast<std::size_t>(value)], &parent);
}

Transform* HorseAccessoryHolder::Attach(const std::vector<std::string>& list, int value, Transform& parent,
                                        bool keepRotation) {
    GameObject* made = Make(list, value, parent);
    if (!made) return nullptr;
    made->transform().SetLocalPosition(Vector3::zero);
    if (!keepRotation) made->transform().SetLocalRotation(Quaternion::identity);
    return &made->transform();
}

void HorseAccessoryHolder::Place(GameObject& made, Vector3 position, float scale) {
    made.transform().SetLocalPosition(position);
    made.transform().SetLocalScale(Vector3(scale, scale, scale));
}

template <class T>
T HorseAccessoryHolder::First(const std::vector<T>& list, std::size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}
