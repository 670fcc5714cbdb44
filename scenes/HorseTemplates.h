#pragma once

#include "horses/records/HorseData.h"

#include <filesystem>
#include <functional>

namespace engine {
class GameObject;
class Runtime;
}
namespace QuillmoorGames::Stallwend {
class HorseSpawner;
}

namespace stallwend::scenes {

// Adds what the horse models of one breed and view need beyond the body, sync views,
// animator and agent (the movement components), as the scenes of later subsystems provide.
using HorseModelExtras =
    std::function<void(engine::GameObject& root, QuillmoorGames::Stallwend::HorseBreed breed, bool isMainView)>;

// Every breed but the heavy Clydesdale has a horn position and wings.
bool HasHornAndWings(QuillmoorGames::Stallwend::HorseBreed breed);

// The horse model templates (one per breed named "<breed>_MainView" and one "<breed>_RaceView"),
// the "Horn" template, and one accessory template per kind and value ("HeadAccessory_3",
// "LegAccessory_0", ...) with the panel pictures of eyes, glows and trails ("EyePanelSprite_2").
void RegisterHorseTemplates(engine::Runtime& runtime, const HorseModelExtras& extras = {});

// The scene holders that every scene showing horses needs: HorseMaterialHolder with the
// coat, hair, eye and horn materials, HorseAccessoryHolder with the accessory templates and
// pictures, HorseSpawner, and HorsePool and HorseLoader over every horse model. Answers the spawner.
QuillmoorGames::Stallwend::HorseSpawner& AddHorseSceneComponents(engine::GameObject& scripts);

}
