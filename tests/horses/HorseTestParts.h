#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseWorldBehaviour.h"
#include "horses/bodies/WingedMovement.h"
#include "scenes/HorseTemplates.h"

#include <string>
#include <vector>

namespace QuillmoorGames::Stallwend::testing {

// Hears the same look calls as the body, so that tests read what arrived and in what order.
class LookCallRecorder : public engine::Component {
public:
    std::vector<std::string> lines;

    LookCallRecorder() {
        for (const char* method : {HorseBody::kChangeBodyAccessoryRPC, HorseBody::kChangeHeadAccessoryRPC,
                                   HorseBody::kChangeLegAccessoriesRPC, HorseBody::kChangeTailAccessoriesRPC,
                                   HorseBody::kChangeManeAccessoriesRPC, HorseBody::kChangeBodyMaterialRPC,
                                   HorseBody::kChangeTailAndManeMaterialRPC, HorseBody::kChangeEyeMaterialRPC,
                                   HorseBody::kChangeParticleAccessoryRPC, HorseBody::kChangeTrailAccessoryRPC,
                                   HorseBody::kAddHornRPC, HorseBody::kRemoveWingRPC}) {
            const std::string name = method;
            RegisterMethod(name, [this, name](const engine::MethodArgs& args) {
                lines.push_back(args.empty() ? name : name + ":" + std::to_string(std::get<int>(args.front())));
                return true;
            });
        }
    }
};

// Stands in for the main scene's winged movement.
class FakeWingedMovement : public engine::Behaviour, public WingedMovement {
public:
    bool isPegasus = false;
    void SetIsPegasus(bool value) override { isPegasus = value; }
};

// Stands in for the movement, tap and sound behaviours that display horses switch off.
class FakeWorldBehaviour : public engine::Behaviour, public HorseWorldBehaviour {};

inline void AddTestParts(engine::GameObject& root, HorseBreed, bool) {
    root.AddComponent<LookCallRecorder>();
    root.AddComponent<FakeWingedMovement>();
    root.AddComponent<FakeWorldBehaviour>();
}

// The horse templates with the test parts, and a "Scripts" object with the horse holders
// and the spawner in the runtime's active scene.
inline void SetUpHorses(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    stallwend::scenes::RegisterHorseTemplates(runtime, AddTestParts);
}

inline engine::GameObject& AddScripts(engine::Runtime& runtime) {
    engine::Runtime::Scope scope(runtime);
    engine::GameObject& scripts = engine::GameObject::Create("Scripts");
    stallwend::scenes::AddHorseSceneComponents(scripts);
    return scripts;
}

// The names of the objects attached under a joint.
inline std::vector<std::string> Attached(const engine::Transform* joint) {
    std::vector<std::string> names;
    if (!joint) return names;
    for (int i = 0; i < joint->childCount(); ++i)
        if (!joint->GetChild(i)->gameObject().IsDestroyed()) names.push_back(joint->GetChild(i)->gameObject().name);
    return names;
}

inline std::string MaterialName(const HorseBody& body, std::size_t slot) {
    const auto& materials = body.bodyRenderer->materials();
    return slot < materials.size() ? materials[slot].name : "";
}

// A look with something of every kind, a horn and no wings.
inline HorseData FullLook() {
    HorseData look;
    look.stableID = 0;
    look.horseBreed = HorseBreed::Horse_Pegasus_Mustang;
    look.bodyMaterial = BodyMaterial::GALAXY;
    look.tailAndManeMaterial = TailAndManeMaterial::PINK;
    look.eyeMaterial = EyeMaterial::Eye3;
    look.headAccessory = HeadAccessory::Mask2;
    look.legAccessory = LegAccessory::LEGWRAP4;
    look.tailAccessory = TailAccessory::TAILBOW_RED;
    look.maneAccessory = ManeAccessory::TAILBOW_Blue;
    look.particleAccessory = ParticleAccessory::Blue_CLOUD;
    look.trailAccessory = TrailAccessory::GREEN;
    look.hornMaterial = HornMaterial::Pink;
    look.SetHasWings(false);
    return look;
}

}
