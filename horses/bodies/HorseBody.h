#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "horses/records/HorseData.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class HorseAccessoryHolder;

namespace engine::net {
class NetworkView;
}

namespace QuillmoorGames::Stallwend {

// Shows one look on a horse model: three materials on the body's renderer (0 coat, 1 eyes,
// 2 hair), accessories on joints, a horn and the wings. Every change goes through one of
// the change operations: a networked body sends it to the whole room as a buffered remote
// call (so that copies made later for players who join show the same look), any other body
// applies it at once. A body that stores changes writes each applied change into its record
// and saves it. A copy of another player's horse is set up by nobody: it has no record and
// only applies the calls it receives, and only those its horse's owner sent.
class HorseBody : public engine::Behaviour {
public:
    // The remote calls, invoked by name.
    static constexpr const char* kChangeBodyAccessoryRPC = "ChangeBodyAccessoryRPC";
    static constexpr const char* kChangeHeadAccessoryRPC = "ChangeHeadAccessoryRPC";
    static constexpr const char* kChangeLegAccessoriesRPC = "ChangeLegAccessoriesRPC";
    static constexpr const char* kChangeTailAccessoriesRPC = "ChangeTailAccessoriesRPC";
    static constexpr const char* kChangeManeAccessoriesRPC = "ChangeManeAccessoriesRPC";
    static constexpr const char* kChangeBodyMaterialRPC = "ChangeBodyMaterialRPC";
    static constexpr const char* kChangeTailAndManeMaterialRPC = "ChangeTailAndManeMaterialRPC";
    static constexpr const char* kChangeEyeMaterialRPC = "ChangeEyeMaterialRPC";
    static constexpr const char* kChangeParticleAccessoryRPC = "ChangeParticleAccessoryRPC";
    static constexpr const char* kChangeTrailAccessoryRPC = "ChangeTrailAccessoryRPC";
    static constexpr const char* kAddHornRPC = "AddHornRPC";
    static constexpr const char* kRemoveWingRPC = "RemoveWingRPC";
    // The horn's template, and the child under the root that holds the wings.
    static constexpr const char* kHornTemplate = "Horn";
    static constexpr const char* kWingsChild = "wings_geo";
    // The coat's rim-light strength, on the materials whose shader has it.
    static constexpr const char* kRimLightingIntensity = "_RimLightingIntensity";

    // Set by the template.
    std::vector<engine::Ref<engine::Transform>> legJoint;
    engine::Ref<engine::Transform> bodyJoint;
    engine::Ref<engine::Transform> headJoint;
    std::vector<engine::Ref<engine::Transform>> tailJoints;
    std::vector<engine::Ref<engine::Transform>> maneJoints;
    engine::Ref<engine::Transform> particleJoint;
    engine::Ref<engine::Transform> trailJoint;
    engine::Ref<engine::Transform> hornJoint; // empty on models without a horn position
    engine::Ref<engine::render::Renderer> bodyRenderer;
    // Found when the body is made; empty on models without wings and once they are removed.
    engine::Ref<engine::render::Renderer> wingRenderer;

    engine::Ref<engine::GameObject> equippedHeadAccessory;
    std::vector<engine::Ref<engine::GameObject>> equippedLegAccessories;
    std::vector<engine::Ref<engine::GameObject>> equippedTailAccessories;
    engine::Ref<engine::GameObject> equippedBodyAccessory;
    std::vector<engine::Ref<engine::GameObject>> equippedManeAccessories;
    engine::Ref<engine::GameObject> equippedParticleAccessory;
    engine::Ref<engine::GameObject> equippedTrailAccessory;

    bool canStoreChanges = false;
    bool canUpdateChangesToNetwork = false;

    HorseBody();

    // The look shown; for a storing body the very record HorseDataManager holds. Empty on a
    // copy of another player's horse.
    const std::shared_ptr<HorseData>& GetHorseData() const { return horseData; }

    void ChangeBodyAccessory(BodyAccessory value);
    void ChangeHeadAccessory(HeadAccessory value);
    void ChangeLegAccessories(LegAccessory value);
    void ChangeTailAccessories(TailAccessory value);
    void ChangeManeAccessories(ManeAccessory value);
    void ChangeBodyMaterial(BodyMaterial value);
    void ChangeTailAndManeMaterial(TailAndManeMaterial value);
    void ChangeEyeMaterial(EyeMaterial value);
    void ChangeParticleAccessory(ParticleAccessory value);
    void ChangeTrailAccessory(TrailAccessory value);
    // With None it does nothing and sends nothing.
    void AddHorn(HornMaterial value);
    void RemoveWings();

    // Makes the record the body's own and applies the whole look, one change at a time:
    // body, head, leg, tail and mane accessories, coat, hair, eyes, glow, trail, then the
    // horn (unless None) and the wings' removal (unless the look keeps them).
    void LoadAssetsFromHorseData(std::shared_ptr<HorseData> horseData);
    void Initialize(bool canStoreChanges, bool canUpdateChangesToNetwork);
    // The rim-light strength of the coat, hair and wings, when the coat's shader has it.
    void LowerEmission(float emission);
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;

private:
    // The ten looks changed by a value, in the order of their remote calls. How each is shown
    // (its joints, templates or material slot) and its record field are one row of a table
    // (HorseBody.cpp).
    enum class Look {
        Body = 0, Head = 1, Legs = 2, Tail = 3, Mane = 4, Coat = 5, Hair = 6, Eyes = 7, Glow = 8, Trail = 9,
    };
    static constexpr std::size_t kLooks = 10;
    struct LookKind;
    static const LookKind& KindOf(Look look);
    static const char* LookRPC(Look look);

    // The handlers of the remote calls (also run at once for a body that is not networked).
    template <Look L>
    void ChangeLookRPC(int value) {
        ApplyLook(L, value);
    }
    void AddHornRPC(int value);
    void RemoveWingRPC();

    template <std::size_t... L>
    void RegisterLooks(std::index_sequence<L...>);
    template <Look L>
    void ChangeLook(int value);
    void ApplyLook(Look look, int value);
    // Sends the change to the room, or runs its handler here.
    void Send(const char* method, void (HorseBody::*handler)(int), int value);
    // Whether a change may be applied: a remote call for this body's view only from the
    // view's owner, and never a negative look value.
    bool Accepts(std::string_view method, int value) const;
    bool FromOwner(std::string_view method) const;
    engine::net::NetworkView* View() const;

    using Field = void (*)(HorseData& record, int value);
    void ReplaceOne(const LookKind& kind, const char* method, int value);
    void ReplaceAll(const LookKind& kind, const char* method, int value);
    // The glow and the trail: a value without a template attaches nothing but is still stored.
    engine::GameObject* ReplaceEffect(const LookKind& kind, const char* method, int value);
    void ChangeMaterial(const LookKind& kind, const char* method, int value);
    void SetMaterial(std::size_t slot, const engine::render::Material* material, bool alsoWings);
    // Writes the value into the record and saves it, when the body stores changes.
    void Store(Field field, int value);
    // A value the body cannot show: the record says nothing is worn (saved when storing).
    void SetFieldNone(Field field);

    std::shared_ptr<HorseData> horseData;
};

}
