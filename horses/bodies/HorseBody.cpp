/*
 * Changes how a horse looks, here or for the whole room, and writes accepted changes to its
 * record. A Change method passes through ChangeLook to Send, which checks the value and then
 * either sends a buffered remote call or runs the handler directly. ApplyLook checks again and
 * uses the look's row in KindOf to choose between replacing one accessory, several, an effect or a
 * material. Horns and wings have handlers of their own. The two flags set by Initialize decide
 * whether changes are sent and whether they are saved, so they should be set before a record is
 * loaded.
 */
#include "horses/bodies/HorseBody.h"

#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/render/ParticleSystem.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/records/HorseDataManager.h"
#include "horses/bodies/HorseMaterialHolder.h"

#include <string>
#include <type_traits>

namespace QuillmoorGames::Stallwend {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

// Positions in the body renderer's material list. The model's materials must be in this order, or
// a coat would land on the eyes or hair.
constexpr std::size_t kCoatSlot = 0;
constexpr std::size_t kEyeSlot = 1;
constexpr std::size_t kHairSlot = 2;

template <class E>
constexpr int Value(E value) {
    return static_cast<int>(value);
}

// Writes a look value into its field of the record.
template <auto Member>
void Write(HorseData& record, int value) {
    // record.*Member is an lvalue, so decltype gives a reference; removing it leaves the field's
    // own enum type to cast to. The value is not checked against that enum.
    record.*Member = static_cast<std::remove_reference_t<decltype(record.*Member)>>(value);
}

}

// One row of the table in KindOf. Which members are set depends on shown: the others stay null, so
// a row must reach only the Replace or Change method made for its way of showing.
struct HorseBody::LookKind {
    // How the look is shown: one accessory on a joint, the same accessory on each of several
    // joints, an effect on a joint (a value without a template is still stored), or a
    // material in a slot of the body's renderer.
    enum class Shown { Accessory = 0, Accessories = 1, Effect = 2, Material = 3 };
    using Joint = Ref<Transform> HorseBody::*;
    using Joints = std::vector<Ref<Transform>> HorseBody::*;
    using Worn = Ref<GameObject> HorseBody::*;
    using WornOnJoints = std::vector<Ref<GameObject>> HorseBody::*;
    using MaterialOf = const engine::render::Material* (*)(const HorseMaterialHolder& holder, int value);

    // These builders fill just the members their way of showing needs, which keeps a table row
    // from mixing, say, a material slot with a joint.
    static constexpr LookKind OnJoint(Field field, AccessoryType type, Joint joint, Worn worn) {
        return {.shown = Shown::Accessory, .field = field, .accessory = type, .joint = joint, .worn = worn};
    }
    static constexpr LookKind OnEachJoint(Field field, AccessoryType type, Joints joints, WornOnJoints worn) {
        return {.shown = Shown::Accessories, .field = field, .accessory = type, .joints = joints, .wornOnJoints = worn};
    }
    static constexpr LookKind Effect(Field field, AccessoryType type, Joint joint, Worn worn, bool fromBody) {
        return {.shown = Shown::Effect, .field = field, .accessory = type, .joint = joint, .worn = worn,
                .emitsFromBody = fromBody};
    }
    static constexpr LookKind InSlot(Field field, std::size_t slot, bool alsoWings, MaterialOf material) {
        return {.shown = Shown::Material, .field = field, .slot = slot, .alsoWings = alsoWings, .material = material};
    }

    Shown shown;
    Field field; // the record's field
    // Accessories and effects: the holder's kind (its "<Kind>Accessory_<value>" templates), the
    // joint or joints, and what the body wears there; the glow's particles rise from the
    // body's mesh.
    AccessoryType accessory{};
    Joint joint{};
    Joints joints{};
    Worn worn{};
    WornOnJoints wornOnJoints{};
    bool emitsFromBody{};
    // Materials: the renderer slot, whether the wings wear it too, and the holder's entry.
    std::size_t slot{};
    bool alsoWings{};
    MaterialOf material{};
};

namespace {

// The holder's material of a look value.
template <class E, const engine::render::Material* (HorseMaterialHolder::*Get)(E) const>
const engine::render::Material* MaterialOf(const HorseMaterialHolder& holder, int value) {
    // Wraps a typed getter of the holder as a plain function taking an int, so getters for
    // different enums fit the same table column.
    return (holder.*Get)(static_cast<E>(value));
}

}

const HorseBody::LookKind& HorseBody::KindOf(Look look) {
    using A = AccessoryType;
    using B = HorseBody;
    using D = HorseData;
    using H = HorseMaterialHolder;
    using K = LookKind;
    // Indexed by the number of the Look, as is the method list in LookRPC. Adding or moving a look
    // means changing both in step, or a call would carry one look's name and change another.
    static const LookKind kinds[kLooks] = {
        K::OnJoint(Write<&D::bodyAccessory>, A::BODY, &B::bodyJoint, &B::equippedBodyAccessory),
        K::OnJoint(Write<&D::headAccessory>, A::HEAD, &B::headJoint, &B::equippedHeadAccessory),
        K::OnEachJoint(Write<&D::legAccessory>, A::LEG, &B::legJoint, &B::equippedLegAccessories),
        K::OnEachJoint(Write<&D::tailAccessory>, A::TAIL, &B::tailJoints, &B::equippedTailAccessories),
        K::OnEachJoint(Write<&D::maneAccessory>, A::MANE, &B::maneJoints, &B::equippedManeAccessories),
        K::InSlot(Write<&D::bodyMaterial>, kCoatSlot, false, MaterialOf<BodyMaterial, &H::GetBodyMaterial>),
        K::InSlot(Write<&D::tailAndManeMaterial>, kHairSlot, true,
                  MaterialOf<TailAndManeMaterial, &H::GetTailAndManeMaterial>),
        K::InSlot(Write<&D::eyeMaterial>, kEyeSlot, false, MaterialOf<EyeMaterial, &H::GetEyeMaterial>),
        K::Effect(Write<&D::particleAccessory>, A::PARTICLE, &B::particleJoint, &B::equippedParticleAccessory, true),
        K::Effect(Write<&D::trailAccessory>, A::TRAIL, &B::trailJoint, &B::equippedTrailAccessory, false),
    };
    return kinds[static_cast<std::size_t>(look)];
}

// The name is both what a change is sent under and what its handler is registered under, so both
// sides take it from here.
const char* HorseBody::LookRPC(Look look) {
    static constexpr const char* methods[kLooks] = {
        kChangeBodyAccessoryRPC, kChangeHeadAccessoryRPC, kChangeLegAccessoriesRPC, kChangeTailAccessoriesRPC,
        kChangeManeAccessoriesRPC, kChangeBodyMaterialRPC, kChangeTailAndManeMaterialRPC, kChangeEyeMaterialRPC,
        kChangeParticleAccessoryRPC, kChangeTrailAccessoryRPC};
    return methods[static_cast<std::size_t>(look)];
}

template <std::size_t... L>
void HorseBody::RegisterLooks(std::index_sequence<L...>) {
    (RegisterMethod(LookRPC(static_cast<Look>(L)), &HorseBody::ChangeLookRPC<static_cast<Look>(L)>), ...);
}

template <HorseBody::Look L>
void HorseBody::ChangeLook(int value) {
    // The look is part of the handler's type because a handler receives nothing but the int value.
    Send(LookRPC(L), &HorseBody::ChangeLookRPC<L>, value);
}

HorseBody::HorseBody() {
    // Registers one handler for each look by expanding over the numbers 0 to kLooks - 1, so a look
    // added to the tables needs no line here.
    RegisterLooks(std::make_index_sequence<kLooks>{});
    RegisterMethod(kAddHornRPC, &HorseBody::AddHornRPC);
    RegisterMethod(kRemoveWingRPC, &HorseBody::RemoveWingRPC);
}

// Gives each joint an empty entry in the worn lists, then finds the wings among the direct
// children. If no child has the wings' name, wingRenderer stays empty and the code for wings skips
// itself.
void HorseBody::Awake() {
    equippedLegAccessories.assign(legJoint.size(), nullptr);
    equippedTailAccessories.assign(tailJoints.size(), nullptr);
    equippedManeAccessories.assign(maneJoints.size(), nullptr);
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform* child = transform().GetChild(i);
        if (child->gameObject().name != kWingsChild) continue;
        wingRenderer = Ref<engine::render::Renderer>(child->gameObject().GetComponent<engine::render::Renderer>());
        // The first child with the name is taken, even if it has no renderer.
        break;
    }
}

// ---- change operations ----

void HorseBody::ChangeBodyAccessory(BodyAccessory value) { ChangeLook<Look::Body>(Value(value)); }
void HorseBody::ChangeHeadAccessory(HeadAccessory value) { ChangeLook<Look::Head>(Value(value)); }
void HorseBody::ChangeLegAccessories(LegAccessory value) { ChangeLook<Look::Legs>(Value(value)); }
void HorseBody::ChangeTailAccessories(TailAccessory value) { ChangeLook<Look::Tail>(Value(value)); }
void HorseBody::ChangeManeAccessories(ManeAccessory value) { ChangeLook<Look::Mane>(Value(value)); }
void HorseBody::ChangeBodyMaterial(BodyMaterial value) { ChangeLook<Look::Coat>(Value(value)); }
void HorseBody::ChangeTailAndManeMaterial(TailAndManeMaterial value) { ChangeLook<Look::Hair>(Value(value)); }
void HorseBody::ChangeEyeMaterial(EyeMaterial value) { ChangeLook<Look::Eyes>(Value(value)); }
void HorseBody::ChangeParticleAccessory(ParticleAccessory value) { ChangeLook<Look::Glow>(Value(value)); }
void HorseBody::ChangeTrailAccessory(TrailAccessory value) { ChangeLook<Look::Trail>(Value(value)); }

void HorseBody::AddHorn(HornMaterial value) {
    // None is dropped before sending, so it never takes up a place in the room's buffer.
    if (value == HornMaterial::None) return;
    Send(kAddHornRPC, &HorseBody::AddHornRPC, Value(value));
}

// Does not go through Send, since the call carries no value to check or pass on.
void HorseBody::RemoveWings() {
    if (canUpdateChangesToNetwork) {
        if (engine::net::NetworkView* view = View()) {
            view->RPC(kRemoveWingRPC, engine::net::RpcTarget::AllBuffered);
            // Returning here keeps the handler from also being called directly. Without a network
            // view the change is still made, but on this machine only.
            return;
        }
        engine::Log::Warning(gameObject().name + " has no network view to send " + kRemoveWingRPC + "; applied here");
    }
    RemoveWingRPC();
}

void HorseBody::LoadAssetsFromHorseData(std::shared_ptr<HorseData> record) {
    // The record is kept even when it is null. Store then does nothing, so later changes show but
    // are not saved.
    horseData = std::move(record);
    if (!horseData) {
        engine::Log::Warning(gameObject().name + ": no look to load");
        return;
    }
    // Each step reads the record just before it runs: a step may reset a field it cannot show.
    ChangeBodyAccessory(horseData->bodyAccessory);
    ChangeHeadAccessory(horseData->headAccessory);
    ChangeLegAccessories(horseData->legAccessory);
    ChangeTailAccessories(horseData->tailAccessory);
    ChangeManeAccessories(horseData->maneAccessory);
    ChangeBodyMaterial(horseData->bodyMaterial);
    ChangeTailAndManeMaterial(horseData->tailAndManeMaterial);
    ChangeEyeMaterial(horseData->eyeMaterial);
    ChangeParticleAccessory(horseData->particleAccessory);
    ChangeTrailAccessory(horseData->trailAccessory);
    // The horn is made only when the record has one; the other looks are applied even at 0,
    // because that clears what was worn before.
    if (horseData->hornMaterial != HornMaterial::None) AddHorn(horseData->hornMaterial);
    // Wings are part of the model, so a horse without them has them taken off rather than a winged
    // one having them put on.
    if (!horseData->HasWings()) RemoveWings();
}

// Call before LoadAssetsFromHorseData: its steps already send and save according to these flags.
void HorseBody::Initialize(bool storeChanges, bool updateChangesToNetwork) {
    canStoreChanges = storeChanges;
    canUpdateChangesToNetwork = updateChangesToNetwork;
}

// Works on a copy of the material list and hands it back with SetMaterials; the wings' material is
// changed in place through its pointer.
void HorseBody::LowerEmission(float emission) {
    engine::render::Renderer* body = bodyRenderer.Get();
    if (!body) return;
    std::vector<engine::render::Material> materials = body->materials();
    // The coat decides for the whole horse: if its material lacks the rim light value, hair and
    // wings are left alone too.
    if (materials.empty() || !materials[kCoatSlot].HasFloat(kRimLightingIntensity)) return;
    materials[kCoatSlot].SetFloat(kRimLightingIntensity, emission);
    if (materials.size() > kHairSlot) materials[kHairSlot].SetFloat(kRimLightingIntensity, emission);
    body->SetMaterials(std::move(materials));
    if (engine::render::Renderer* wings = wingRenderer.Get())
        if (engine::render::Material* material = wings->material()) material->SetFloat(kRimLightingIntensity, emission);
}

// ---- remote call handlers ----

void HorseBody::ApplyLook(Look look, int value) {
    const char* method = LookRPC(look);
    // Checked here as well as in Send, because a call from another client has not passed through
    // this machine's Send.
    if (!Accepts(method, value)) return;
    const LookKind& kind = KindOf(look);
    switch (kind.shown) {
    case LookKind::Shown::Accessory: ReplaceOne(kind, method, value); return;
    case LookKind::Shown::Accessories: ReplaceAll(kind, method, value); return;
    case LookKind::Shown::Material: ChangeMaterial(kind, method, value); return;
    // Effects leave the switch instead of returning, as the glow needs another step once it
    // exists.
    case LookKind::Shown::Effect: break;
    }
    GameObject* effect = ReplaceEffect(kind, method, value);
    // Null after a removal, a missing joint or a value without a template. A trail stops here too,
    // since its row does not emit from the body.
    if (!effect || !kind.emitsFromBody) return;
    // The glow rises from the horse's own surface rather than from the effect's shape.
    for (auto* system : effect->GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        system->emitFromMesh = true;
        system->meshRenderer = bodyRenderer;
    }
}

void HorseBody::AddHornRPC(int value) {
    if (!Accepts(kAddHornRPC, value)) return;
    // None has no horn: a call carrying it (which AddHorn never sends) adds nothing.
    if (value == Value(HornMaterial::None)) return;
    Transform* joint = hornJoint.Get();
    if (!joint) return;
    GameObject* horn = runtime().GetTemplates().Instantiate(kHornTemplate, joint);
    // Without a horn object nothing is stored, so the record does not claim a horn that failed to
    // appear.
    if (!horn) return;
    horn->transform().SetLocalPosition(engine::Vector3::zero);
    horn->transform().SetLocalRotation(engine::Quaternion::identity);
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    const engine::render::Material* material =
        holder ? holder->GetHornMaterial(static_cast<HornMaterial>(value)) : nullptr;
    // A horse may be dressed while hidden (a stable out of view, a pooled model).
    if (auto* renderer = horn->GetComponentInChildren<engine::render::Renderer>(true); renderer && material)
        renderer->SetMaterial(*material);
    // Reached even when no material was found: the horn then keeps its template's material and the
    // value is still recorded.
    Store(Write<&HorseData::hornMaterial>, value);
}

void HorseBody::RemoveWingRPC() {
    // There is no look value to test, so the ownership half of Accepts is used by itself.
    if (!FromOwner(kRemoveWingRPC)) return;
    engine::render::Renderer* wings = wingRenderer.Get();
    // Makes a repeated call harmless once the wings are gone.
    if (!wings) return;
    Destroy(wings->gameObject());
    // Later hair changes and LowerEmission test this reference, so clearing it keeps them off the
    // destroyed object.
    wingRenderer.Reset();
}

// ---- helpers ----

void HorseBody::Send(const char* method, void (HorseBody::*handler)(int), int value) {
    // Every receiver would refuse it; keeping it out of the room's buffer spares late joiners.
    if (!Accepts(method, value)) return;
    // A successful send returns at once and leaves the change to the remote call. With sending
    // off, or with no view, control falls through to the handler below.
    if (canUpdateChangesToNetwork) {
        if (engine::net::NetworkView* view = View()) {
            view->RPC(method, engine::net::RpcTarget::AllBuffered, value);
            return;
        }
        engine::Log::Warning(gameObject().name + " has no network view to send " + method + "; applied here");
    }
    (this->*handler)(value);
}

// Ownership comes first, so a stranger's call is reported as such whatever its value. 0 passes, as
// it means taking the look off. There is no upper limit here: a value too high, perhaps from a
// newer game, is dealt with where the template or material is looked up.
bool HorseBody::Accepts(std::string_view method, int value) const {
    if (!FromOwner(method)) return false;
    if (value >= 0) return true;
    engine::Log::Warning(gameObject().name + ": " + std::string(method) + " with the look value " +
                         std::to_string(value) + " ignored");
    return false;
}

// Tells a remote call from a local change by looking at the call the client is handling now. Say
// this horse's view is 7 and its owner is actor 2: a call for view 7 from actor 3 is refused,
// while a change made during a call for view 8 counts as local and passes.
bool HorseBody::FromOwner(std::string_view method) const {
    const engine::net::Client* client = runtime().FindSingle<engine::net::Client>();
    const engine::net::RpcInfo* call = client ? client->CurrentCall() : nullptr;
    engine::net::NetworkView* view = View();
    // Not a remote call for this horse: a change made here.
    if (!call || !view || call->viewID != view->viewID()) return true;
    // A call without a known sender cannot match the owner and is refused, logged as player 0.
    if (call->sender && call->sender->ActorNumber() == view->OwnerActorNumber()) return true;
    engine::Log::Warning(gameObject().name + ": " + std::string(method) + " from player " +
                         std::to_string(call->sender ? call->sender->ActorNumber() : 0) +
                         ", who does not own this horse, ignored");
    return false;
}

engine::net::NetworkView* HorseBody::View() const { return GetComponent<engine::net::NetworkView>(); }

void HorseBody::ReplaceOne(const LookKind& kind, const char* method, int value) {
    HorseAccessoryHolder* holder = HorseAccessoryHolder::Instance();
    const Ref<Transform>& joint = this->*kind.joint;
    // Tested before anything is destroyed, so a missing holder or joint leaves the old accessory
    // on and the record unchanged.
    if (!holder || !joint) {
        engine::Log::Error(gameObject().name + ": " + method +
                           (holder ? " has no joint to attach to" : " needs a HorseAccessoryHolder in the scene"));
        return;
    }
    Ref<GameObject>& slot = this->*kind.worn;
    // The old accessory goes before the new one is made, so even a value without a template takes
    // it off.
    if (GameObject* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (value != 0) {
        Transform* made = holder->SpawnAccessory(kind.accessory, value, *joint, false);
        if (!made) {
            // No template for the value (a newer game's accessory): nothing is worn.
            if (horseData) SetFieldNone(kind.field);
            // Leaves before Store, which would otherwise write the unusable value over the reset
            // field.
            return;
        }
        slot = Ref<GameObject>(made->gameObject());
    }
    // Reached with 0 as well, so taking an accessory off is saved like putting one on.
    Store(kind.field, value);
}

// The same steps as ReplaceOne over a list of joints, except that an empty joint is skipped rather
// than reported.
void HorseBody::ReplaceAll(const LookKind& kind, const char* method, int value) {
    HorseAccessoryHolder* holder = HorseAccessoryHolder::Instance();
    if (!holder) {
        engine::Log::Error(gameObject().name + ": " + method + " needs a HorseAccessoryHolder in the scene");
        return;
    }
    const std::vector<Ref<Transform>>& joints = this->*kind.joints;
    std::vector<Ref<GameObject>>& copies = this->*kind.wornOnJoints;
    for (Ref<GameObject>& copy : copies)
        if (GameObject* old = copy.Get()) Destroy(old);
    // Sized to the joints again, so entry i belongs to joint i. With joints set, empty, set,
    // entries 0 and 2 hold copies and entry 1 stays null.
    copies.assign(joints.size(), nullptr);
    if (value != 0) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            Transform* joint = joints[i].Get();
            if (!joint) continue;
            Transform* made = holder->SpawnAccessory(kind.accessory, value, *joint, false);
            if (!made) {
                // Every joint wears the same template: the first one missing means none exists.
                copies.assign(joints.size(), nullptr);
                if (horseData) SetFieldNone(kind.field);
                return;
            }
            copies[i] = Ref<GameObject>(made->gameObject());
        }
    }
    Store(kind.field, value);
}

// Hands back the new effect so that ApplyLook can adjust it, or null when there is none.
GameObject* HorseBody::ReplaceEffect(const LookKind& kind, const char* method, int value) {
    HorseAccessoryHolder* holder = HorseAccessoryHolder::Instance();
    const Ref<Transform>& joint = this->*kind.joint;
    if (!holder || !joint) {
        engine::Log::Error(gameObject().name + ": " + method +
                           (holder ? " has no joint to attach to" : " needs a HorseAccessoryHolder in the scene"));
        return nullptr;
    }
    Ref<GameObject>& slot = this->*kind.worn;
    if (GameObject* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (value != 0)
        if (Transform* made = holder->SpawnAccessory(kind.accessory, value, *joint, false))
            slot = Ref<GameObject>(made->gameObject());
    // Unlike ReplaceOne, this keeps a value that has no template: the horse shows no effect, but
    // the record still remembers the choice.
    Store(kind.field, value);
    return slot.Get();
}

void HorseBody::ChangeMaterial(const LookKind& kind, const char* method, int value) {
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    if (!holder) {
        engine::Log::Error(std::string("no HorseMaterialHolder in the scene: ") + method + " shows nothing");
        // Nothing is stored either, so the record keeps its earlier value.
        return;
    }
    SetMaterial(kind.slot, kind.material(*holder, value), kind.alsoWings);
    // Stored even if the holder had no material for the value, in which case SetMaterial left the
    // old one showing.
    Store(kind.field, value);
}

// A null material or a missing body renderer changes nothing, on the wings as well.
void HorseBody::SetMaterial(std::size_t slot, const engine::render::Material* material, bool alsoWings) {
    engine::render::Renderer* body = bodyRenderer.Get();
    if (!material || !body) return;
    std::vector<engine::render::Material> materials = body->materials();
    // A renderer with one material asked for slot 2 grows to three, and slot 1 is filled with a
    // default material.
    if (materials.size() <= slot) materials.resize(slot + 1);
    materials[slot] = *material;
    body->SetMaterials(std::move(materials));
    if (alsoWings)
        if (engine::render::Renderer* wings = wingRenderer.Get()) wings->SetMaterials({*material});
}

// The common end of a successful change. Without permission to store, the record in memory is left
// alone too, not just the saved copy.
void HorseBody::Store(Field field, int value) {
    if (!canStoreChanges || !horseData) return;
    field(*horseData, value);
    runtime().Single<HorseDataManager>().SaveHorseData(horseData);
}

// The caller must have checked horseData. Unlike Store, this clears the field in memory even when
// storing is off; the flag decides only whether the record is saved.
void HorseBody::SetFieldNone(Field field) {
    field(*horseData, 0);
    if (canStoreChanges) runtime().Single<HorseDataManager>().SaveHorseData(horseData);
}

// hornJoint is not listed, and AddHornRPC returns quietly without it. The wings are not listed
// either, because Awake looks for them and a model may have none.
void HorseBody::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("legJoint", legJoint).Need("bodyJoint", bodyJoint).Need("headJoint", headJoint)
        .Need("tailJoints", tailJoints).Need("maneJoints", maneJoints).Need("particleJoint", particleJoint)
        .Need("trailJoint", trailJoint).Need("bodyRenderer", bodyRenderer);
}

}
