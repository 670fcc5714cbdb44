/*
 * Brings the player's horse into the scene and swaps it for another on request. Start looks up the
 * collaborators and spawn points, then spawns if the client is already in a room; otherwise
 * OnJoinedRoom does it. Spawn and ChangeHorse differ in where the slot comes from, and both keep
 * the place of a horse that is already out. They end in SpawnHorse, which makes the new body,
 * removes the old one, points the followers at the new horse and raises PlayerSpawned.
 */
#include "mainscene/world/PlayerSpawner.h"

#include "core/flow/ProfileMode.h"
#include "core/hub/OversightModel.h"
#include "core/hub/StableSlots.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/feeding/FeedableHorse.h"
#include "horses/feeding/RiddenHorseProperties.h"
#include "horses/records/HorseDataManager.h"
#include "mainscene/map/MainViewNavigator.h"
#include "mainscene/riding/HorseAnimatorUI.h"
#include "mainscene/world/HorseLikes.h"
#include "mainscene/world/HorseMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/net/Client.h"
#include "engine/prefs/PlainStore.h"

#include <algorithm>
#include <string>

namespace QuillmoorGames::Stallwend::MainScene {

void PlayerSpawner::Start() {
    oversightModel = FindObjectOfType<OversightModel>();
    navigator = FindObjectOfType<MainViewNavigator>();
    likesController = FindObjectOfType<HorseLikes>();
    photonProperties = FindObjectOfType<RiddenHorseProperties>();
    horseMovementUI = FindObjectOfType<HorseAnimatorUI>();
    horseSpawner = FindObjectOfType<HorseSpawner>();
    spawnPositions.clear();
    if (const engine::Transform* parent = spawnPositionsParent.Get())
        for (int i = 0; i < parent->childCount(); ++i) spawnPositions.emplace_back(parent->GetChild(i));
    // Covers a room joined before this component started, when waiting for the callback could mean
    // waiting for good.
    if (runtime().Single<engine::net::Client>().InRoom()) Spawn();
}

void PlayerSpawner::OnJoinedRoom() { Spawn(); }

void PlayerSpawner::OnConnectFailed(engine::net::DisconnectCause) {
    // Done for whatever cause is reported; the cause itself is not looked at.
    runtime().Single<engine::net::Client>().SetOfflineMode(true);
}

engine::Transform* PlayerSpawner::GetRandomSpawnPoint() {
    // Points destroyed since Start are dropped first, so the count below covers live ones and the
    // chosen reference is not null.
    std::erase_if(spawnPositions, [](const engine::Ref<engine::Transform>& point) { return !point; });
    if (spawnPositions.empty()) return nullptr;
    int count = static_cast<int>(spawnPositions.size());
    engine::prefs::PlainStore& prefs = runtime().GetPrefs();
    // The mode is read at each call, so a finished tutorial opens up the other points without a
    // restart. With five points the tutorial chooses between indices 0 and 1; with a single point,
    // min keeps the count at 1.
    if (ProfileModeKey::Read(prefs) == ProfileMode::Tutorial)
        count = std::min(TUTORIAL_SPAWN_POINTS, count);
    return spawnPositions[static_cast<std::size_t>(runtime().GetRandom().Range(0, count))].Get();
}

void PlayerSpawner::Spawn() {
    const OversightModel* hub = oversightModel.Get();
    // Without a hub model the horse of slot 0 is taken.
    const int slot = hub ? hub->SelectedHorse() : 0;
    // A room joined again while the horse is out replaces it where it stands: one player
    // horse at a time.
    if (const engine::GameObject* horse = playerHorse.Get()) {
        SpawnHorse(slot, horse->transform().position(), horse->transform().rotation());
        return;
    }
    SpawnAtRandomPoint(slot);
}

void PlayerSpawner::ChangeHorse(int stableID) {
    if (const engine::GameObject* horse = playerHorse.Get()) {
        SpawnHorse(stableID, horse->transform().position(), horse->transform().rotation());
        return;
    }
    SpawnAtRandomPoint(stableID);
}

void PlayerSpawner::SpawnAtRandomPoint(int stableID) {
    // The default position and rotation also serve when the parent is unset or has no children,
    // since the list is then empty.
    if (const engine::Transform* point = GetRandomSpawnPoint())
        SpawnHorse(stableID, point->position(), point->rotation());
    else
        SpawnHorse(stableID, defaultSpawnPosition, defaultSpawnRotation);
}

bool PlayerSpawner::SpawnHorse(int stableID, engine::Vector3 position, engine::Quaternion rotation) {
    if (!IsStableSlot(stableID)) {
        engine::Log::Warning("PlayerSpawner: stable slot " + std::to_string(stableID) + " is outside 0..19; the ridden horse stays");
        return false;
    }
    auto record = HorseDataManager::Instance().GetHorseData(stableID);
    HorseSpawner* spawner = horseSpawner.Get();
    // Everything that can fail comes before the first change to this object's state, so an early
    // return leaves playerHorse and horseStableID as they were.
    if (!record || !spawner) return false;
    HorseBody* body = spawner->SpawnHorseBody(record, position, rotation, true);
    if (!body) return false;
    // The new horse is out before the old one goes, so a failure above leaves the rider on it.
    if (engine::GameObject* old = playerHorse.Get())
        if (!runtime().Single<engine::net::Client>().Destroy(*old)) Destroy(old);
    // Both fields are set before the followers and listeners are called, so any of them that asks
    // PlayerHorse() or HorseStableID() gets the new horse.
    playerHorse = body->gameObject();
    horseStableID = stableID;
    PointEverythingAt(body->gameObject(), stableID);
    PlayerSpawned.Raise(body->transform());
    return true;
}

void PlayerSpawner::PointEverythingAt(engine::GameObject& horse, int stableID) {
    for (auto* feeding : horse.GetComponents<FeedableHorse>()) feeding->SetFeedingSlot(stableID);
    if (auto* nav = navigator.Get()) {
        // The horse has to be handed over before FollowHorse, which takes no argument. Each
        // follower here is optional and is passed over when the scene has none.
        nav->SetPlayerHorse(horse.GetComponent<HorseMovement>());
        nav->FollowHorse();
    }
    if (auto* panel = horseMovementUI.Get()) panel->SetHorse(horse);
    if (auto* likes = likesController.Get()) {
        likes->UpdateLikesCount();
        likes->UpdateRemainingLikes();
    }
    if (auto* properties = photonProperties.Get()) properties->SetCurrentHorse(stableID);
}

void PlayerSpawner::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("spawnPositionsParent", spawnPositionsParent);
}

}
