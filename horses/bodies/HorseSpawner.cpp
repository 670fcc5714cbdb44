/*
 * Turns a horse record into a dressed body along one networked and three local routes. The
 * networked route has the network client instantiate the template by name. The local routes share
 * MakeLocal, which puts a main-view model under a parent, and then differ in what they switch off
 * and in the flags they pass to Initialize. On every route the components are adjusted first, then
 * Initialize runs, then LoadAssetsFromHorseData dresses the body. Each spawn method returns
 * nullptr when it gets no record or no body, so callers have to check the result.
 */
#include "horses/bodies/HorseSpawner.h"

#include "core/pickups/Collectable.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/net/AnimatorSync.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/net/PositionSync.h"
#include "engine/physics/Collider.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseWorldBehaviour.h"
#include "horses/bodies/WingedMovement.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

std::string HorseSpawner::TemplateName(HorseBreed breed, bool isMainView) {
    // The fallback is needed here as well as in SpawnHorseBody, because MakeLocal passes on the
    // record's breed without correcting it.
    const HorseBreed shown = IsBreed(breed) ? breed : HorseBreed::Horse_Clydesdale;
    // Horse_Friesian with isMainView false gives "Horse_Friesian_RaceView", so a template must be
    // named exactly after the enum member.
    return std::string(MemberName(shown)) + (isMainView ? kMainViewSuffix : kRaceViewSuffix);
}

HorseBody* HorseSpawner::SpawnHorseBody(const std::shared_ptr<HorseData>& horseData, engine::Vector3 position,
                                        engine::Quaternion rotation, bool isMainView) {
    if (!horseData) {
        engine::Log::Warning("HorseSpawner: no look to spawn a networked horse from");
        return nullptr;
    }
    // The record is shared with the caller, who sees the corrected breed too. Doing it before the
    // name is built keeps the template and the look loaded below on the same breed.
    if (!IsBreed(horseData->horseBreed)) horseData->horseBreed = HorseBreed::Horse_Clydesdale;
    const std::string name = TemplateName(horseData->horseBreed, isMainView);
    engine::GameObject* horse = runtime().Single<engine::net::Client>().Instantiate(name, position, rotation);
    if (!horse) return nullptr;
    HorseBody* body = horse->GetComponent<HorseBody>();
    if (!body) {
        engine::Log::Error("HorseSpawner: the template " + name + " has no HorseBody");
        return nullptr;
    }
    // One template serves winged and wingless looks of a breed, so the record decides. Models
    // without this component are left as they are.
    if (WingedMovement* winged = horse->GetComponent<WingedMovement>()) winged->SetIsPegasus(horseData->HasWings());
    // The first flag makes the body store its changes, the second makes it send them to the room.
    // This is the only route that passes true for the second.
    body->Initialize(isMainView, true);
    body->LoadAssetsFromHorseData(horseData);
    return body;
}

HorseBody* HorseSpawner::SpawnNPCHorse(const std::shared_ptr<HorseData>& horseData, engine::Transform& parent,
                                       engine::Vector3 localPosition, engine::Quaternion localRotation) {
    if (!horseData) return nullptr;
    HorseBody* body = MakeLocal(*horseData, parent, localPosition, localRotation);
    if (!body) return nullptr;
    SwitchOffSync(body->gameObject());
    if (auto* agent = body->GetComponent<engine::nav::NavMeshAgent>()) {
        agent->SetEnabled(true);
        // The agent needs the place in the world, which is known only once the model sits under
        // its parent, so it is read back from the transform instead of using localPosition.
        agent->Warp(body->transform().position());
    }
    body->Initialize(false, false);
    body->LoadAssetsFromHorseData(horseData);
    return body;
}

HorseBody* HorseSpawner::SpawnStableDisplayHorse(const std::shared_ptr<HorseData>& horseData, engine::Transform& parent,
                                                 engine::Vector3 localPosition, engine::Quaternion localRotation) {
    if (!horseData) return nullptr;
    HorseBody* body = MakeLocal(*horseData, parent, localPosition, localRotation);
    if (!body) return nullptr;
    SwitchOffWorld(body->gameObject());
    // Storing is on and sending is off, which is the one difference from SpawnDisplayHorse.
    body->Initialize(true, false);
    body->LoadAssetsFromHorseData(horseData);
    return body;
}

HorseBody* HorseSpawner::SpawnDisplayHorse(const std::shared_ptr<HorseData>& horseData, engine::Transform& parent,
                                           engine::Vector3 localPosition, engine::Quaternion localRotation) {
    if (!horseData) return nullptr;
    HorseBody* body = MakeLocal(*horseData, parent, localPosition, localRotation);
    if (!body) return nullptr;
    SwitchOffWorld(body->gameObject());
    body->Initialize(false, false);
    body->LoadAssetsFromHorseData(horseData);
    return body;
}

// Tests a range, so it holds only while Horse_Pegasus_Mustang is the lowest member,
// Horse_Pegasus_Foal the highest and no value between them is unused. A breed added outside these
// ends would be shown as a Clydesdale.
bool HorseSpawner::IsBreed(HorseBreed breed) {
    const int value = static_cast<int>(breed);
    return value >= static_cast<int>(HorseBreed::Horse_Pegasus_Mustang) &&
           value <= static_cast<int>(HorseBreed::Horse_Pegasus_Foal);
}

HorseBody* HorseSpawner::MakeLocal(const HorseData& horseData, engine::Transform& parent, engine::Vector3 localPosition,
                                   engine::Quaternion localRotation) {
    const std::string name = TemplateName(horseData.horseBreed, true);
    // A static method has no runtime of its own, so the parent's is used.
    engine::GameObject* horse = parent.gameObject().runtime().GetTemplates().Instantiate(name, &parent);
    if (!horse) return nullptr;
    horse->transform().SetLocalPosition(localPosition);
    horse->transform().SetLocalRotation(localRotation);
    // Nobody rides a local horse: its rider's sensor must not pass for the player's horse, which
    // pickups, story horses and injured horses answer to (an offline room makes every view mine).
    for (engine::Collider* sensor : horse->GetComponentsInChildren<engine::Collider>(true))
        if (sensor->CompareTag(RacingScripts::Collectable::PLAYER_TAG)) sensor->gameObject().tag = kNoRiderTag;
    HorseBody* body = horse->GetComponent<HorseBody>();
    if (!body) engine::Log::Error("HorseSpawner: the template " + name + " has no HorseBody");
    return body;
}

void HorseSpawner::SwitchOffSync(engine::GameObject& horse) {
    if (auto* position = horse.GetComponent<engine::net::PositionSync>()) position->SetEnabled(false);
    // The animation sync has no switch of its own: a view that no longer observes it streams nothing.
    if (auto* view = horse.GetComponent<engine::net::NetworkView>()) {
        // Empty references go along with the two sync components; whatever else the view observes
        // stays.
        std::erase_if(view->observed, [](const engine::Ref<engine::Component>& c) {
            return !c || dynamic_cast<engine::net::PositionSync*>(c.Get()) ||
                   dynamic_cast<engine::net::AnimatorSync*>(c.Get());
        });
    }
}

void HorseSpawner::SwitchOffWorld(engine::GameObject& horse) {
    if (auto* agent = horse.GetComponent<engine::nav::NavMeshAgent>()) agent->SetEnabled(false);
    // The marker class has no switch and no engine base, so each part is cast across to Behaviour
    // to be disabled. A new component that should rest in panels only has to inherit the marker.
    for (HorseWorldBehaviour* part : horse.GetComponents<HorseWorldBehaviour>())
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(part)) behaviour->SetEnabled(false);
    SwitchOffSync(horse);
}

}
