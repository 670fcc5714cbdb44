/*
 * Turns an accessory kind and value into a scene object, either worn on a joint or shown as a
 * panel preview. The typed Spawn methods all lead to SpawnAccessory, which checks the kind, looks
 * up its row in a static table and passes on to Attach or Preview. The rows hold pointers to
 * members rather than lists, so one table serves whichever holder is asked, and the lists set on
 * that holder supply the template names. Both paths create objects through Make, which refuses a
 * value outside the list.
 */
#include "horses/bodies/HorseAccessoryHolder.h"

#include "engine/core/KeptInstance.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {
// Fixed turns of the previews, in world space, so that each reads well in a panel.
const Vector3 kHeadPreviewRotation{-90, -135, 0};
// Both wraps of a leg preview get this turn.
const Vector3 kLegPreviewRotation{0, 0, -26};
// The second wrap of a leg preview stands mirrored beside the first, a little smaller.
const Vector3 kSecondLegPreviewOffset{-0.15f, 0, 0.1f};
// Applied to the second wrap alone; the first takes legDisplayScales, 11.2 by default.
constexpr float kSecondLegPreviewScale = 9.6f;
}

// One row of the table in KindOf. Most behaviour differences between kinds are data here, so
// Preview and Attach stay free of tests on the kind itself.
struct HorseAccessoryHolder::Kind {
    // How a preview is turned: not at all, to a world rotation (fixed, or the first of a
    // list), or to a local rotation from a list.
    enum class Turn { None = 0, World = 1, Local = 2 };
    using Names = std::vector<std::string> HorseAccessoryHolder::*;
    // Needed in every row: worn accessories come from this list, and so do previews when pictures
    // is null.
    Names templates;
    // Attached with the template's own rotation rather than the joint's.
    bool keepRotation;
    // The panel pictures of a kind without a solid object; none: the preview is the object.
    Names pictures;
    std::vector<Vector3> HorseAccessoryHolder::*offsets;
    std::vector<float> HorseAccessoryHolder::*scales;
    Turn turn = Turn::None;
    // The turn's list; without one, fixedTurn.
    std::vector<Vector3> HorseAccessoryHolder::*turns = nullptr;
    Vector3 fixedTurn{};
    // Leg wraps: a second, mirrored wrap stands beside the first.
    bool pair = false;
    // A picture is made only for a value that has a template, and the answer is the picture;
    // the eye preview (false) answers nothing.
    bool pictureNeedsTemplate = false;
    // The glow plays its effect around the picture.
    bool glowAroundPicture = false;
};

// The spans point at static arrays, so they stay valid without a holder in the scene. The switch
// has no default, and a number that matches no enumerator falls through to the empty span.
std::span<const char* const> HorseAccessoryHolder::AccessoryNames(AccessoryType type) {
    switch (type) {
    case AccessoryType::HEAD: return HeadAccessoryNames;
    case AccessoryType::BODY: return BodyAccessoryNames;
    case AccessoryType::LEG: return LegAccessoryNames;
    case AccessoryType::TAIL: return TailAccessoryNames;
    case AccessoryType::MANE: return ManeAccessoryNames;
    case AccessoryType::EYE: return EyeMaterialNames;
    case AccessoryType::PARTICLE: return ParticleAccessoryNames;
    case AccessoryType::TRAIL: return TrailAccessoryNames;
    }
    return {};
}

HorseAccessoryHolder* HorseAccessoryHolder::Instance() { return engine::KeptInstance<HorseAccessoryHolder>::Get(); }

void HorseAccessoryHolder::Awake() { engine::KeptInstance<HorseAccessoryHolder>::Set(*this); }

// The typed forms only cast the value and name the kind; range checks are left to SpawnAccessory
// and Make.
Transform* HorseAccessoryHolder::SpawnHeadAccessory(HeadAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::HEAD, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnBodyAccessory(BodyAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::BODY, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnLegAccessory(LegAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::LEG, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnTailAccessory(TailAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::TAIL, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnManeAccessory(ManeAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::MANE, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnEyeAccessory(EyeMaterial value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::EYE, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnParticleAccessory(ParticleAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::PARTICLE, static_cast<int>(value), parent, display);
}
Transform* HorseAccessoryHolder::SpawnTrailAccessory(TrailAccessory value, Transform& parent, bool display) {
    return SpawnAccessory(AccessoryType::TRAIL, static_cast<int>(value), parent, display);
}

Transform* HorseAccessoryHolder::SpawnAccessory(AccessoryType type, int value, Transform& parent, bool display) {
    // The unsigned cast lets one comparison refuse both ends: -1 becomes a huge number and fails
    // just as 8 does. This must come before KindOf, which indexes its table unchecked.
    if (static_cast<unsigned>(type) >= static_cast<unsigned>(NumAccessoryTypes)) return nullptr;
    const Kind& kind = KindOf(type);
    if (display) return Preview(kind, value, parent);
    return Attach(this->*kind.templates, value, parent, kind.keepRotation);
}

// Makes the object, then places it, then turns it. The result is null when nothing could be made,
// and also for a kind whose picture is not handed back.
Transform* HorseAccessoryHolder::Preview(const Kind& kind, int value, Transform& parent) {
    const std::vector<std::string>& templates = this->*kind.templates;
    // Stops glows and trails that have a picture but no template. With four templates and six
    // pictures, value 4 ends here. The check also covers the unchecked templates[value] used for
    // the glow below.
    if (kind.pictureNeedsTemplate && (value < 0 || static_cast<std::size_t>(value) >= templates.size())) return nullptr;
    GameObject* made = Make(kind.pictures ? this->*kind.pictures : templates, value, parent);
    if (!made) return nullptr;
    // Made after the first wrap, so it follows it among the parent's children.
    // AccessoryLook::SpawnOverPanel relies on that order to find it.
    GameObject* second = kind.pair ? Make(templates, value, parent) : nullptr;
    // An empty offset or scale list is allowed and means the parent's origin at scale 1.
    Place(*made, First(this->*kind.offsets, 0, Vector3::zero), First(this->*kind.scales, 0, 1.0f));
    const Vector3 turn = kind.turns ? First(this->*kind.turns, 0, Vector3::zero) : kind.fixedTurn;
    // A world turn is set once the object is under its parent, so the preview faces the same way
    // however the parent is rotated. A local turn, as tails use, adds to the parent's rotation
    // instead.
    if (kind.turn == Kind::Turn::World) made->transform().SetEulerAngles(turn);
    if (kind.turn == Kind::Turn::Local) made->transform().SetLocalEulerAngles(turn);
    if (second) {
        // With the default legDisplayOffset the first wrap stands at x 0.15 and this one at x
        // -0.15, both at z 0.1.
        Place(*second, kSecondLegPreviewOffset, kSecondLegPreviewScale);
        second->transform().SetEulerAngles(turn);
    }
    if (kind.glowAroundPicture)
        // The glow plays around the picture at the size it was authored in, so it keeps its
        // world place rather than taking the picture's scale.
        if (GameObject* glow = runtime().GetTemplates().Instantiate(templates[static_cast<std::size_t>(value)],
                                                                    Vector3::zero, Quaternion::identity))
            glow->transform().SetParent(&made->transform(), true);
    // True for the eye row alone. The picture has been made and stays under the parent, so a null
    // result here does not mean that nothing is shown.
    if (kind.pictures && !kind.pictureNeedsTemplate) return nullptr;
    return &made->transform();
}

// The single place where a value becomes an object. Every spawn passes through this range check,
// apart from the glow's own effect, which Preview has checked already.
GameObject* HorseAccessoryHolder::Make(const std::vector<std::string>& list, int value, Transform& parent) {
    if (value < 0 || static_cast<std::size_t>(value) >= list.size()) return nullptr;
    return parent.gameObject().runtime().GetTemplates().Instantiate(list[static_cast<std::size_t>(value)], &parent);
}

// Used for worn accessories. The template's own scale is left alone, unlike in a preview, where
// Place overwrites it.
Transform* HorseAccessoryHolder::Attach(const std::vector<std::string>& list, int value, Transform& parent,
                                        bool keepRotation) {
    GameObject* made = Make(list, value, parent);
    if (!made) return nullptr;
    made->transform().SetLocalPosition(Vector3::zero);
    // An identity local rotation makes the accessory take the joint's rotation. Head and body rows
    // skip this, so the rotation authored in their templates survives.
    if (!keepRotation) made->transform().SetLocalRotation(Quaternion::identity);
    return &made->transform();
}

// Position and scale are relative to the parent, so a preview grows and moves with its panel.
void HorseAccessoryHolder::Place(GameObject& made, Vector3 position, float scale) {
    made.transform().SetLocalPosition(position);
    made.transform().SetLocalScale(Vector3(scale, scale, scale));
}

// Returns the fallback instead of failing on a short list, which lets the placement lists be
// emptied in the scene.
template <class T>
T HorseAccessoryHolder::First(const std::vector<T>& list, std::size_t index, T fallback) {
    return index < list.size() ? list[index] : fallback;
}

// The caller must have checked the kind. Members a row does not name keep the defaults from Kind:
// the mane row names no turn, so its preview is not turned.
const HorseAccessoryHolder::Kind& HorseAccessoryHolder::KindOf(AccessoryType type) {
    using H = HorseAccessoryHolder;
    using Turn = Kind::Turn;
    // In AccessoryType order.
    static const Kind kinds[NumAccessoryTypes] = {
        {.templates = &H::headAccessories, .keepRotation = true, .pictures = nullptr, .offsets = &H::headDisplayOffset,
         .scales = &H::headDisplayScales, .turn = Turn::World, .fixedTurn = kHeadPreviewRotation},
        {.templates = &H::bodyAccessories, .keepRotation = true, .pictures = nullptr, .offsets = &H::bodyDisplayOffset,
         .scales = &H::bodyDisplayScales, .turn = Turn::World, .turns = &H::bodyDisplayRotations},
        {.templates = &H::legAccessories, .keepRotation = false, .pictures = nullptr, .offsets = &H::legDisplayOffset,
         .scales = &H::legDisplayScales, .turn = Turn::World, .fixedTurn = kLegPreviewRotation, .pair = true},
        {.templates = &H::tailAccessories, .keepRotation = false, .pictures = nullptr, .offsets = &H::tailDisplayOffset,
         .scales = &H::tailDisplayScales, .turn = Turn::Local, .turns = &H::tailDisplayRotation},
        {.templates = &H::maneAccessories, .keepRotation = false, .pictures = nullptr, .offsets = &H::maneDisplayOffset,
         .scales = &H::maneDisplayScales},
        {.templates = &H::eyeAccessories, .keepRotation = false, .pictures = &H::eyePanelSprites,
         .offsets = &H::eyeDisplayOffset, .scales = &H::eyeDisplayScales},
        {.templates = &H::particleAccessories, .keepRotation = false, .pictures = &H::particlePanelSprites,
         .offsets = &H::particleDisplayOffset, .scales = &H::particleDisplayScales, .pictureNeedsTemplate = true,
         .glowAroundPicture = true},
        {.templates = &H::trailAccessories, .keepRotation = false, .pictures = &H::trailPanelSprites,
         .offsets = &H::trailDisplayOffset, .scales = &H::trailDisplayScales, .pictureNeedsTemplate = true},
    };
    return kinds[static_cast<std::size_t>(type)];
}

// Lists templates and pictures only. The display offsets, scales and rotations are left out
// because First has a fallback for each of them.
void HorseAccessoryHolder::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("headAccessories", !headAccessories.empty()).Need("bodyAccessories", !bodyAccessories.empty())
        .Need("legAccessories", !legAccessories.empty()).Need("tailAccessories", !tailAccessories.empty())
        .Need("maneAccessories", !maneAccessories.empty()).Need("eyeAccessories", !eyeAccessories.empty())
        .Need("particleAccessories", !particleAccessories.empty())
        .Need("trailAccessories", !trailAccessories.empty())
        .Need("particlePanelSprites", !particlePanelSprites.empty())
        .Need("eyePanelSprites", !eyePanelSprites.empty()).Need("trailPanelSprites", !trailPanelSprites.empty());
}
