#pragma once

#include "core/tables/AccessoryType.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// The accessory templates per kind, indexed by the kind's value (entry 0 belongs to NONE
// and is never asked for by a body), the preview pictures of the kinds without a solid
// object, and the display names of every accessory. One per scene that shows horses or
// accessories; the last one woken is the Instance. The template lists are set on the scene
// object as template names.
class HorseAccessoryHolder : public engine::Behaviour {
public:
    static HorseAccessoryHolder* Instance();

    std::vector<std::string> headAccessories;
    std::vector<std::string> bodyAccessories;
    std::vector<std::string> legAccessories;
    std::vector<std::string> tailAccessories;
    std::vector<std::string> maneAccessories;
    std::vector<std::string> eyeAccessories;
    std::vector<std::string> particleAccessories;
    std::vector<std::string> trailAccessories;

    std::vector<std::string> particlePanelSprites;
    std::vector<std::string> eyePanelSprites;
    std::vector<std::string> trailPanelSprites;

    // Display names by value; the equip screen and the reward panels use them as terms.
    static constexpr std::array<const char*, 14> HeadAccessoryNames = {
        "None", "Teal Mask", "White Mask", "Purple Mask", "Pink Heart Mask", "Starry Mask", "Spotty Mask",
        "Leopard Mask", "Night Mask", "Rainbow Mask", "Neon Heart Mask", "Flower Mask", "Butterfly Mask",
        "Star Magic Mask"};
    static constexpr std::array<const char*, 1> BodyAccessoryNames = {"None"};
    static constexpr std::array<const char*, 17> LegAccessoryNames = {
        "None", "Teal Leg Wraps", "White Leg Wraps", "Purple Leg Wraps", "Pink Heart Leg Wraps", "Starry Leg Wraps",
        "Neon Heart Leg Wraps", "Leopard Leg Wraps", "Night Bow Leg Wraps", "Rainbow Leg Wraps", "Flower Leg Wraps",
        "Butterfly Leg Wraps", "Star Magic Leg Wraps", "Black Leg Wraps", "Pink Leg Wraps", "Night Leg Wraps",
        "White & Pink Leg Wraps"};
    static constexpr std::array<const char*, 6> TailAccessoryNames = {
        "None", "Blue Tail Bows", "Orange Tail Bows", "Pink Tail Bows", "Red Tail Bows", "White Tail Bows"};
    static constexpr std::array<const char*, 6> ManeAccessoryNames = {
        "None", "Blue Mane Bows", "Orange Mane Bows", "Pink Mane Bows", "Red Mane Bows", "White Mane Bows"};
    static constexpr std::array<const char*, 11> EyeMaterialNames = {
        "None", "Ocean Blue Eyes", "Sky Blue Eyes", "Grey Eyes", "Green Eyes", "Orange Eyes", "Red Eyes",
        "Purple Eyes", "Orange Dragon Eyes", "Purple Dragon Eyes", "Sky Blue Dragon Eyes"};
    static constexpr std::array<const char*, 4> ParticleAccessoryNames = {"None", "Red Glow", "Blue Glow", "Green Glow"};
    static constexpr std::array<const char*, 6> TrailAccessoryNames = {
        "None", "Blue Trail", "Green Trail", "Orange Trail", "Purple Trail", "White Trail"};

    // The display names of a kind's values, indexed by the value; empty for a kind outside the eight.
    static std::span<const char* const> AccessoryNames(AccessoryType type);

    // Preview placements; only the first entry of each list is read.
    std::vector<engine::Vector3> headDisplayOffset{{0, 0, 0}};
    std::vector<float> headDisplayScales{1.3f};
    std::vector<engine::Vector3> bodyDisplayOffset{{-0.337f, -0.066f, 0}};
    std::vector<float> bodyDisplayScales{1};
    std::vector<engine::Vector3> bodyDisplayRotations{{-90, 120, 0}};
    std::vector<engine::Vector3> legDisplayOffset{{0.15f, 0, 0.1f}};
    std::vector<float> legDisplayScales{11.2f};
    std::vector<engine::Vector3> tailDisplayOffset{{0, 0.15f, 0.1f}};
    std::vector<engine::Vector3> tailDisplayRotation{{0, 0, 0}};
    std::vector<float> tailDisplayScales{36};
    std::vector<engine::Vector3> maneDisplayOffset{{0, 0, 0}};
    std::vector<float> maneDisplayScales{36};
    std::vector<engine::Vector3> eyeDisplayOffset{{0, 0, 0}};
    std::vector<float> eyeDisplayScales{0.2f};
    std::vector<engine::Vector3> particleDisplayOffset{{0, 0, 0}};
    std::vector<float> particleDisplayScales{0.4f};
    std::vector<engine::Vector3> trailDisplayOffset{{0, 0, 0}};
    std::vector<float> trailDisplayScales{0.4f};

    // The wearable values of each kind (its enumeration's size less NONE).
    static constexpr int NumOfHeadAccessories = NumWearableValues(AccessoryType::HEAD);
    static constexpr int NumOfBodyAccessories = NumWearableValues(AccessoryType::BODY);
    static constexpr int NumOfLegAccessories = NumWearableValues(AccessoryType::LEG);
    static constexpr int NumOfTailAccessories = NumWearableValues(AccessoryType::TAIL);
    static constexpr int NumOfManeAccessories = NumWearableValues(AccessoryType::MANE);
    static constexpr int NumOfEyeAccessories = NumWearableValues(AccessoryType::EYE);
    static constexpr int NumOfParticleAccessories = NumWearableValues(AccessoryType::PARTICLE);
    static constexpr int NumOfTrailAccessories = NumWearableValues(AccessoryType::TRAIL);
    int GetHeadAccessoriesCount() const { return NumOfHeadAccessories; }
    int GetBodyAccessoriesCount() const { return NumOfBodyAccessories; }
    int GetLegAccessoriesCount() const { return NumOfLegAccessories; }
    int GetTailAccessoriesCount() const { return NumOfTailAccessories; }
    int GetManeAccessoriesCount() const { return NumOfManeAccessories; }
    int GetEyeAccessoriesCount() const { return NumOfEyeAccessories; }
    int GetParticleAccessoriesCount() const { return NumOfParticleAccessories; }
    int GetTrailAccessoriesCount() const { return NumOfTrailAccessories; }

    // The accessory of that value attached at the parent's origin (display false) or as a
    // panel preview under the parent (display true). Nothing is made, and nullptr returned,
    // for a value below 0 or at or past the end of the kind's template list. A leg preview
    // makes two wraps and returns the first; an eye preview returns nullptr.
    engine::Transform* SpawnHeadAccessory(HeadAccessory value, engine::Transform& parent, bool display);
    engine::Transform* SpawnBodyAccessory(BodyAccessory value, engine::Transform& parent, bool display);
    engine::Transform* SpawnLegAccessory(LegAccessory value, engine::Transform& parent, bool display);
    engine::Transform* SpawnTailAccessory(TailAccessory value, engine::Transform& parent, bool display);
    engine::Transform* SpawnManeAccessory(ManeAccessory value, engine::Transform& parent, bool display);
    engine::Transform* SpawnEyeAccessory(EyeMaterial value, engine::Transform& parent, bool display);
    engine::Transform* SpawnParticleAccessory(ParticleAccessory value, engine::Transform& parent, bool display);
    engine::Transform* SpawnTrailAccessory(TrailAccessory value, engine::Transform& parent, bool display);
    // The same by kind (nothing for a kind outside the eight), as a body's look change asks.
    engine::Transform* SpawnAccessory(AccessoryType type, int value, engine::Transform& parent, bool display);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    // How each kind is attached and previewed; one row per kind in HorseAccessoryHolder.cpp.
    struct Kind;
    static const Kind& KindOf(AccessoryType type);
    engine::Transform* Preview(const Kind& kind, int value, engine::Transform& parent);

    // The template of that value made under parent, or nullptr when the list has none.
    static engine::GameObject* Make(const std::vector<std::string>& list, int value, engine::Transform& parent);
    // Made at the parent's origin; keepRotation leaves the template's own rotation.
    static engine::Transform* Attach(const std::vector<std::string>& list, int value, engine::Transform& parent,
                                     bool keepRotation);
    static void Place(engine::GameObject& made, engine::Vector3 position, float scale);
    template <class T>
    static T First(const std::vector<T>& list, std::size_t index, T fallback);
};
