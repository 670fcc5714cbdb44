#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/net/Callbacks.h"

#include <vector>

namespace QuillmoorGames::Stallwend {
class HorseSpawner;
class OversightModel;
class RiddenHorseProperties;
}

namespace QuillmoorGames::Stallwend::MainScene {

class HorseAnimatorUI;
class HorseLikes;
class MainViewNavigator;

// Puts the local player's selected horse into the main scene as the player's network horse
// once the client is in a room, and replaces it where it stands when the player rides another
// one. Everything that follows the ridden horse (the map camera and its taps, the riding
// panel, the likes and energy the room sees) is pointed at each new horse here. There is one
// player horse at a time: a horse that cannot be made (a slot outside 0..19, a slot without a
// record, a template that fails) changes nothing, and the ridden horse stays.
class PlayerSpawner : public engine::Behaviour, public engine::net::Callbacks {
public:
    // While the tutorial runs only the first spawn points are used.
    static constexpr int TUTORIAL_SPAWN_POINTS = 2;

    engine::Ref<engine::Transform> spawnPositionsParent;
    std::vector<engine::Ref<engine::Transform>> spawnPositions;
    engine::Vector3 defaultSpawnPosition;
    engine::Quaternion defaultSpawnRotation;
    engine::Ref<OversightModel> oversightModel;
    engine::Ref<MainViewNavigator> navigator;
    engine::Ref<HorseLikes> likesController;
    engine::Ref<RiddenHorseProperties> photonProperties;
    engine::Ref<HorseAnimatorUI> horseMovementUI;
    engine::Ref<HorseSpawner> horseSpawner;
    // Raised after every spawn with the new horse's transform.
    engine::Event<engine::Transform&> PlayerSpawned;

    engine::GameObject* PlayerHorse() const { return playerHorse.Get(); }
    int HorseStableID() const { return horseStableID; }

    // Rides the horse of that stable slot from where the ridden one stands (or from a random
    // spawn point when none is out yet).
    void ChangeHorse(int stableID);
    // None when there is no spawn point.
    engine::Transform* GetRandomSpawnPoint();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Start() override;
    void OnJoinedRoom() override;
    void OnConnectFailed(engine::net::DisconnectCause cause) override;

private:
    void Spawn();
    void SpawnAtRandomPoint(int stableID);
    // False, with nothing changed, when no horse of the slot could be made.
    bool SpawnHorse(int stableID, engine::Vector3 position, engine::Quaternion rotation);
    void PointEverythingAt(engine::GameObject& horse, int stableID);

    engine::Ref<engine::GameObject> playerHorse;
    int horseStableID = 0;
};

}
