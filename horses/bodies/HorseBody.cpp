#include "horses/bodies/HorseBody.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/render/ParticleSystem.h"
#include "horses/bodies/HorseAccessoryHolder.h"
#include "horses/records/HorseDataManager.h"
#include "horses/bodies/HorseMaterialHolder.h"

#include <string>

namespace QuillmoorGames::Stallwend {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

constexpr std::size_t kCoatSlot = 0;
constexpr std::size_t kEyeSlot = 1;
constexpr std::size_t kHairSlot = 2;

template <class E>
constexpr int Value(E value) {
    return static_cast<int>(value);
}

}

HorseBody::HorseBody() {
    RegisterMethod(kChangeBodyAccessoryRPC, &HorseBody::ChangeBodyAccessoryRPC);
    RegisterMethod(kChangeHeadAccessoryRPC, &HorseBody::ChangeHeadAccessoryRPC);
    RegisterMethod(kChangeLegAccessoriesRPC, &HorseBody::ChangeLegAccessoriesRPC);
    RegisterMethod(kChangeTailAccessoriesRPC, &HorseBody::ChangeTailAccessoriesRPC);
    RegisterMethod(kChangeManeAccessoriesRPC, &HorseBody::ChangeManeAccessoriesRPC);
    RegisterMethod(kChangeBodyMaterialRPC, &HorseBody::ChangeBodyMaterialRPC);
    RegisterMethod(kChangeTailAndManeMaterialRPC, &HorseBody::ChangeTailAndManeMaterialRPC);
    RegisterMethod(kChangeEyeMaterialRPC, &HorseBody::ChangeEyeMaterialRPC);
    RegisterMethod(kChangeParticleAccessoryRPC, &HorseBody::ChangeParticleAccessoryRPC);
    RegisterMethod(kChangeTrailAccessoryRPC, &HorseBody::ChangeTrailAccessoryRPC);
    RegisterMethod(kAddHornRPC, &HorseBody::AddHornRPC);
    RegisterMethod(kRemoveWingRPC, &HorseBody::RemoveWingRPC);
}

void HorseBody::Awake() {
    equippedLegAccessories.assign(legJoint.size(), nullptr);
    equippedTailAccessories.assign(tailJoints.size(), nullptr);
    equippedManeAccessories.assign(maneJoints.size(), nullptr);
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform* child = transform().GetChild(i);
        if (child->gameObject().name != kWingsChild) continue;
        wingRenderer = Ref<engine::render::Renderer>(child->gameObject().GetComponent<engine::render::Renderer>());
        break;
    }
}

// ---- change operations ----

void HorseBody::ChangeBodyAccessory(BodyAccessory value) {
    Send(kChangeBodyAccessoryRPC, &HorseBody::ChangeBodyAccessoryRPC, Value(value));
}
void HorseBody::ChangeHeadAccessory(HeadAccessory value) {
    Send(kChangeHeadAccessoryRPC, &HorseBody::ChangeHeadAccessoryRPC, Value(value));
}
void HorseBody::ChangeLegAccessories(LegAccessory value) {
    Send(kChangeLegAccessoriesRPC, &HorseBody::ChangeLegAccessoriesRPC, Value(value));
}
void HorseBody::ChangeTailAccessories(TailAccessory value) {
    Send(kChangeTailAccessoriesRPC, &HorseBody::ChangeTailAccessoriesRPC, Value(value));
}
void HorseBody::ChangeManeAccessories(ManeAccessory value) {
    Send(kChangeManeAccessoriesRPC, &HorseBody::ChangeManeAccessoriesRPC, Value(value));
}
void HorseBody::ChangeBodyMaterial(BodyMaterial value) {
    Send(kChangeBodyMaterialRPC, &HorseBody::ChangeBodyMaterialRPC, Value(value));
}
void HorseBody::ChangeTailAndManeMaterial(TailAndManeMaterial value) {
    Send(kChangeTailAndManeMaterialRPC, &HorseBody::ChangeTailAndManeMaterialRPC, Value(value));
}
void HorseBody::ChangeEyeMaterial(EyeMaterial value) {
    Send(kChangeEyeMaterialRPC, &HorseBody::ChangeEyeMaterialRPC, Value(value));
}
void HorseBody::ChangeParticleAccessory(ParticleAccessory value) {
    Send(kChangeParticleAccessoryRPC, &HorseBody::ChangeParticleAccessoryRPC, Value(value));
}
void HorseBody::ChangeTrailAccessory(TrailAccessory value) {
    Send(kChangeTrailAccessoryRPC, &HorseBody::ChangeTrailAccessoryRPC, Value(value));
}

void HorseBody::AddHorn(HornMaterial value) {
    if (value == HornMaterial::None) return;
    Send(kAddHornRPC, &HorseBody::AddHornRPC, Value(value));
}

void HorseBody::RemoveWings() {
    if (canUpdateChangesToNetwork) {
        if (engine::net::NetworkView* view = View()) {
            view->RPC(kRemoveWingRPC, engine::net::RpcTarget::AllBuffered);
            return;
        }
        engine::Log::Warning(gameObject().name + " has no network view to send " + kRemoveWingRPC + "; applied here");
    }
    RemoveWingRPC();
}

void HorseBody::LoadAssetsFromHorseData(std::shared_ptr<HorseData> record) {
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
    if (horseData->hornMaterial != HornMaterial::None) AddHorn(horseData->hornMaterial);
    if (!horseData->HasWings()) RemoveWings();
}

void HorseBody::Initialize(bool storeChanges, bool updateChangesToNetwork) {
    canStoreChanges = storeChanges;
    canUpdateChangesToNetwork = updateChangesToNetwork;
}

void HorseBody::LowerEmission(float emission) {
    engine::render::Renderer* body = bodyRenderer.Get();
    if (!body) return;
    std::vector<engine::render::Material> materials = body->materials();
    if (materials.empty() || !materials[kCoatSlot].HasFloat(kRimLightingIntensity)) return;
    materials[kCoatSlot].SetFloat(kRimLightingIntensity, emission);
    if (materials.size() > kHairSlot) materials[kHairSlot].SetFloat(kRimLightingIntensity, emission);
    body->SetMaterials(std::move(materials));
    if (engine::render::Renderer* wings = wingRenderer.Get())
        if (engine::render::Material* material = wings->material()) material->SetFloat(kRimLightingIntensity, emission);
}

// ---- remote call handlers ----

void HorseBody::ChangeBodyAccessoryRPC(int value) {
    if (!Accepts(kChangeBodyAccessoryRPC, value)) return;
    ReplaceOne(
        equippedBodyAccessory, bodyJoint, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnBodyAccessory(static_cast<BodyAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.bodyAccessory = static_cast<BodyAccessory>(v); }, kChangeBodyAccessoryRPC);
}

void HorseBody::ChangeHeadAccessoryRPC(int value) {
    if (!Accepts(kChangeHeadAccessoryRPC, value)) return;
    ReplaceOne(
        equippedHeadAccessory, headJoint, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnHeadAccessory(static_cast<HeadAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.headAccessory = static_cast<HeadAccessory>(v); }, kChangeHeadAccessoryRPC);
}

void HorseBody::ChangeLegAccessoriesRPC(int value) {
    if (!Accepts(kChangeLegAccessoriesRPC, value)) return;
    ReplaceAll(
        equippedLegAccessories, legJoint, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnLegAccessory(static_cast<LegAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.legAccessory = static_cast<LegAccessory>(v); }, kChangeLegAccessoriesRPC);
}

void HorseBody::ChangeTailAccessoriesRPC(int value) {
    if (!Accepts(kChangeTailAccessoriesRPC, value)) return;
    ReplaceAll(
        equippedTailAccessories, tailJoints, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnTailAccessory(static_cast<TailAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.tailAccessory = static_cast<TailAccessory>(v); }, kChangeTailAccessoriesRPC);
}

void HorseBody::ChangeManeAccessoriesRPC(int value) {
    if (!Accepts(kChangeManeAccessoriesRPC, value)) return;
    ReplaceAll(
        equippedManeAccessories, maneJoints, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnManeAccessory(static_cast<ManeAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.maneAccessory = static_cast<ManeAccessory>(v); }, kChangeManeAccessoriesRPC);
}

void HorseBody::ChangeBodyMaterialRPC(int value) {
    if (!Accepts(kChangeBodyMaterialRPC, value)) return;
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    if (!holder) {
        engine::Log::Error(std::string("no HorseMaterialHolder in the scene: ") + kChangeBodyMaterialRPC +
                           " shows nothing");
        return;
    }
    SetMaterial(kCoatSlot, holder->GetBodyMaterial(static_cast<BodyMaterial>(value)), false);
    Store([](HorseData& d, int v) { d.bodyMaterial = static_cast<BodyMaterial>(v); }, value);
}

void HorseBody::ChangeTailAndManeMaterialRPC(int value) {
    if (!Accepts(kChangeTailAndManeMaterialRPC, value)) return;
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    if (!holder) {
        engine::Log::Error(std::string("no HorseMaterialHolder in the scene: ") + kChangeTailAndManeMaterialRPC +
                           " shows nothing");
        return;
    }
    SetMaterial(kHairSlot, holder->GetTailAndManeMaterial(static_cast<TailAndManeMaterial>(value)), true);
    Store([](HorseData& d, int v) { d.tailAndManeMaterial = static_cast<TailAndManeMaterial>(v); }, value);
}

void HorseBody::ChangeEyeMaterialRPC(int value) {
    if (!Accepts(kChangeEyeMaterialRPC, value)) return;
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    if (!holder) {
        engine::Log::Error(std::string("no HorseMaterialHolder in the scene: ") + kChangeEyeMaterialRPC +
                           " shows nothing");
        return;
    }
    SetMaterial(kEyeSlot, holder->GetEyeMaterial(static_cast<EyeMaterial>(value)), false);
    Store([](HorseData& d, int v) { d.eyeMaterial = static_cast<EyeMaterial>(v); }, value);
}

void HorseBody::ChangeParticleAccessoryRPC(int value) {
    if (!Accepts(kChangeParticleAccessoryRPC, value)) return;
    GameObject* glow = ReplaceEffect(
        equippedParticleAccessory, particleJoint, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnParticleAccessory(static_cast<ParticleAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.particleAccessory = static_cast<ParticleAccessory>(v); },
        kChangeParticleAccessoryRPC);
    if (!glow) return;
    // The glow rises from the horse's own surface rather than from the effect's shape.
    for (engine::render::ParticleSystem* system : glow->GetComponentsInChildren<engine::render::ParticleSystem>(true)) {
        system->emitFromMesh = true;
        system->meshRenderer = bodyRenderer;
    }
}

void HorseBody::ChangeTrailAccessoryRPC(int value) {
    if (!Accepts(kChangeTrailAccessoryRPC, value)) return;
    ReplaceEffect(
        equippedTrailAccessory, trailJoint, value,
        [](HorseAccessoryHolder& h, int v, Transform& j) {
            return h.SpawnTrailAccessory(static_cast<TrailAccessory>(v), j, false);
        },
        [](HorseData& d, int v) { d.trailAccessory = static_cast<TrailAccessory>(v); }, kChangeTrailAccessoryRPC);
}

void HorseBody::AddHornRPC(int value) {
    if (!Accepts(kAddHornRPC, value)) return;
    // None has no horn: a call carrying it (which AddHorn never sends) adds nothing.
    if (value == Value(HornMaterial::None)) return;
    Transform* joint = hornJoint.Get();
    if (!joint) return;
    GameObject* horn = runtime().GetTemplates().Instantiate(kHornTemplate, joint);
    if (!horn) return;
    horn->transform().SetLocalPosition(engine::Vector3::zero);
    horn->transform().SetLocalRotation(engine::Quaternion::identity);
    HorseMaterialHolder* holder = HorseMaterialHolder::Instance();
    const engine::render::Material* material =
        holder ? holder->GetHornMaterial(static_cast<HornMaterial>(value)) : nullptr;
    if (auto* renderer = horn->GetComponentInChildren<engine::render::Renderer>(); renderer && material)
        renderer->SetMaterial(*material);
    Store([](HorseData& d, int v) { d.hornMaterial = static_cast<HornMaterial>(v); }, value);
}

void HorseBody::RemoveWingRPC() {
    if (!FromOwner(kRemoveWingRPC)) return;
    engine::render::Renderer* wings = wingRenderer.Get();
    if (!wings) return;
    Destroy(wings->gameObject());
    wingRenderer.Reset();
}

// ---- helpers ----

void HorseBody::Send(const char* method, void (HorseBody::*handler)(int), int value) {
    // Every receiver would refuse it; keeping it out of the room's buffer spares late joiners.
    if (!Accepts(method, value)) return;
    if (canUpdateChangesToNetwork) {
        if (engine::net::NetworkView* view = View()) {
            view->RPC(method, engine::net::RpcTarget::AllBuffered, value);
            return;
        }
        engine::Log::Warning(gameObject().name + " has no network view to send " + method + "; applied here");
    }
    (this->*handler)(value);
}

bool HorseBody::Accepts(std::string_view method, int value) const {
    if (!FromOwner(method)) return false;
    if (value >= 0) return true;
    engine::Log::Warning(gameObject().name + ": " + std::string(method) + " with the look value " +
                         std::to_string(value) + " ignored");
    return false;
}

bool HorseBody::FromOwner(std::string_view method) const {
    const engine::net::Client* client = runtime().FindSingle<engine::net::Client>();
    const engine::net::RpcInfo* call = client ? client->CurrentCall() : nullptr;
    engine::net::NetworkView* view = View();
    // Not a remote call for this horse: a change made here.
    if (!call || !view || call->viewID != view->viewID()) return true;
    if (call->sender && call->sender->ActorNumber() == view->OwnerActorNumber()) return true;
    engine::Log::Warning(gameObject().name + ": " + std::string(method) + " from player " +
                         std::to_string(call->sender ? call->sender->ActorNumber() : 0) +
                         ", who does not own this horse, ignored");
    return false;
}

engine::net::NetworkView* HorseBody::View() const { return GetComponent<engine::net::NetworkView>(); }

void HorseBody::ReplaceOne(Ref<GameObject>& slot, const Ref<Transform>& joint, int value, Spawn spawn, Field field,
                           std::string_view method) {
    HorseAccessoryHolder* holder = HorseAccessoryHolder::Instance();
    if (!holder || !joint) {
        engine::Log::Error(gameObject().name + ": " + std::string(method) +
                           (holder ? " has no joint to attach to" : " needs a HorseAccessoryHolder in the scene"));
        return;
    }
    if (GameObject* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (value != 0) {
        Transform* made = spawn(*holder, value, *joint);
        if (!made) {
            // No template for the value (a newer game's accessory): nothing is worn.
            if (horseData) SetFieldNone(field);
            return;
        }
        slot = Ref<GameObject>(made->gameObject());
    }
    Store(field, value);
}

void HorseBody::ReplaceAll(std::vector<Ref<GameObject>>& copies, const std::vector<Ref<Transform>>& joints, int value,
                           Spawn spawn, Field field, std::string_view method) {
    HorseAccessoryHolder* holder = HorseAccessoryHolder::Instance();
    if (!holder) {
        engine::Log::Error(gameObject().name + ": " + std::string(method) +
                           " needs a HorseAccessoryHolder in the scene");
        return;
    }
    for (Ref<GameObject>& copy : copies)
        if (GameObject* old = copy.Get()) Destroy(old);
    copies.assign(joints.size(), nullptr);
    if (value != 0) {
        for (std::size_t i = 0; i < joints.size(); ++i) {
            Transform* joint = joints[i].Get();
            if (!joint) continue;
            Transform* made = spawn(*holder, value, *joint);
            if (!made) {
                // Every joint wears the same template: the first one missing means none exists.
                copies.assign(joints.size(), nullptr);
                if (horseData) SetFieldNone(field);
                return;
            }
            copies[i] = Ref<GameObject>(made->gameObject());
        }
    }
    Store(field, value);
}

GameObject* HorseBody::ReplaceEffect(Ref<GameObject>& slot, const Ref<Transform>& joint, int value, Spawn spawn,
                                     Field field, std::string_view method) {
    HorseAccessoryHolder* holder = HorseAccessoryHolder::Instance();
    if (!holder || !joint) {
        engine::Log::Error(gameObject().name + ": " + std::string(method) +
                           (holder ? " has no joint to attach to" : " needs a HorseAccessoryHolder in the scene"));
        return nullptr;
    }
    if (GameObject* old = slot.Get()) Destroy(old);
    slot.Reset();
    if (value != 0)
        if (Transform* made = spawn(*holder, value, *joint)) slot = Ref<GameObject>(made->gameObject());
    Store(field, value);
    return slot.Get();
}

void HorseBody::SetMaterial(std::size_t slot, const engine::render::Material* material, bool alsoWings) {
    engine::render::Renderer* body = bodyRenderer.Get();
    if (!material || !body) return;
    std::vector<engine::render::Material> materials = body->materials();
    if (materials.size() <= slot) materials.resize(slot + 1);
    materials[slot] = *material;
    body->SetMaterials(std::move(materials));
    if (alsoWings)
        if (engine::render::Renderer* wings = wingRenderer.Get()) wings->SetMaterials({*material});
}

void HorseBody::Store(Field field, int value) {
    if (!canStoreChanges || !horseData) return;
    field(*horseData, value);
    runtime().Single<HorseDataManager>().SaveHorseData(horseData);
}

void HorseBody::SetFieldNone(Field field) {
    field(*horseData, 0);
    if (canStoreChanges) runtime().Single<HorseDataManager>().SaveHorseData(horseData);
}

}
