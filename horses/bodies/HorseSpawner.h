#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "horses/records/HorseData.h"

#include <memory>
#include <string>

namespace QuillmoorGames::Stallwend {

class HorseBody;

// Makes horse bodies from the horse model templates, named by the breed's member name and
// "_MainView" (free roam, and every local body) or "_RaceView" (racing), sets them up and
// dresses them from a look. Only a networked body carries a rider: a local one (a patrolling,
// story or display horse) never counts as the player's horse.
class HorseSpawner : public engine::Behaviour {
public:
    static constexpr const char* kMainViewSuffix = "_MainView";
    static constexpr const char* kRaceViewSuffix = "_RaceView";
    // The tag a local horse's rider sensor takes instead of the player's.
    static constexpr const char* kNoRiderTag = "Untagged";

    // The model template's name for a breed; a value that is no breed names the Clydesdale.
    static std::string TemplateName(HorseBreed breed, bool isMainView);

    // A body that every player in the room sees, owned by this player; its look goes out as
    // buffered remote calls. It stores changes in the main view. A breed that is not a
    // member of HorseBreed becomes Horse_Clydesdale in the record itself. nullptr outside a
    // room, or when the template is missing.
    HorseBody* SpawnHorseBody(const std::shared_ptr<HorseData>& horseData, engine::Vector3 position,
                              engine::Quaternion rotation, bool isMainView);
    // A local horse under parent that walks on the navigation mesh by itself, its sync views off.
    HorseBody* SpawnNPCHorse(const std::shared_ptr<HorseData>& horseData, engine::Transform& parent,
                             engine::Vector3 localPosition, engine::Quaternion localRotation);
    // The stable's display horse: it stores every change and sends none.
    HorseBody* SpawnStableDisplayHorse(const std::shared_ptr<HorseData>& horseData, engine::Transform& parent,
                                       engine::Vector3 localPosition, engine::Quaternion localRotation);
    // A horse for a panel: it stores nothing and sends nothing.
    HorseBody* SpawnDisplayHorse(const std::shared_ptr<HorseData>& horseData, engine::Transform& parent,
                                 engine::Vector3 localPosition, engine::Quaternion localRotation);

private:
    static bool IsBreed(HorseBreed breed);
    // The main-view model made under parent at that local place; nullptr (logged) when it
    // cannot be made.
    static HorseBody* MakeLocal(const HorseData& horseData, engine::Transform& parent, engine::Vector3 localPosition,
                                engine::Quaternion localRotation);
    // Position and animation sync are for networked copies only.
    static void SwitchOffSync(engine::GameObject& horse);
    // A horse that stands still in a panel: no navigation, movement, taps or sounds.
    static void SwitchOffWorld(engine::GameObject& horse);
};

}
