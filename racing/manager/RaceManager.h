#pragma once

#include "core/flow/UnfinishedRace.h"
#include "core/tables/GameMode.h"
#include "quests/timed/RaceEvents.h"
#include "racing/manager/RaceEnergyStake.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/Callbacks.h"

#include <set>
#include <vector>

namespace engine::net {
class NetworkView;
}
namespace engine::ui {
class UILabel;
}
namespace QuillmoorGames::Stallwend {
class FixedPlayerNames;
class HorseSpawner;
class OversightModel;
}

namespace RacingScripts {

using QuillmoorGames::Stallwend::GameMode;

class JumpStatMonitor;
class RaceCameraControl;
class RaceCourseGenerator;
class RaceFinishSuperblock;
class RaceHorseController;
class RaceHud;
class RaceStateMachine;
class StartSuperblock;
class XpOnDistanceGainer;

// The race scene's manager: it reads the mode, lays the start block, gives players their lanes
// and race horses (and an offline race its four computer-driven ones), starts the race machine,
// keeps the horses on the course and the waiting list, frees the lanes of players who leave and
// sends every horse back to its lane between races. The master client decides lanes, set-ups,
// the waiting list, the countdown's stamp and the reset; every such step asks at the moment it
// runs whether this client is the master, so another client can take over at any step.
class RaceManager : public engine::Behaviour,
                    public engine::net::Callbacks,
                    public QuillmoorGames::Stallwend::RaceEvents,
                    public QuillmoorGames::Stallwend::UnfinishedRace {
public:
    static constexpr const char* SPAWN_INDEX = "spawnIndex";
    static constexpr const char* HORSE_TYPE = "horseType";
    static constexpr const char* HORSE_ID = "horseID";
    static constexpr const char* INSTANTIATE_HORSE_RPC = "InstantiateHorse";
    static constexpr const char* SET_SPAWN_POINT_UNAVAILABLE_RPC = "SetSpawnPointToUnavailableRPC";
    static constexpr const char* STORE_VIEW_ID_RPC = "StorePhotonViewIDToListRPC";
    static constexpr const char* ADD_WAITING_PLAYER_RPC = "AddPlayerToWaitingListRPC";
    static constexpr const char* CLEAR_WAITING_LIST_RPC = "ClearWaitingListRPC";
    static constexpr const char* SET_COUNTDOWN_RPC = "SetCountdownTimeStamp";
    static constexpr const char* BACK_TO_SPAWN_RPC = "SendPlayerBackToSpawn";
    static constexpr int MAX_LANES = 5;
    static constexpr int AI_OPPONENTS = 4;
    static constexpr int ONLINE_ZONE = 2;

    std::vector<engine::net::PlayerPtr> waitingPlayers;
    engine::Ref<RaceHorseController> localRacehorse;
    float readyUpTime = 60;
    float raceCountdownTime = 3;
    float postRaceTime = 10;
    double timeStamp = 0;
    int finishedPlayers = 0;
    engine::Ref<RaceStateMachine> rSM;
    engine::Ref<RaceCameraControl> raceCamera;
    engine::Ref<RaceCourseGenerator> raceCourseGenerator;
    std::vector<engine::Ref<RaceHorseController>> horsesOnCourse;
    int cHorsesOnCourse = 0;
    std::vector<int> indicesOfhorsesThatLeft;
    bool canClearAbandonedHorses = false;
    engine::Ref<RaceHud> raceGUIManager;
    int placement = 0;
    bool isWaitingPlayer = true;
    GameMode gameMode = GameMode::Network;
    engine::Ref<RaceHorseController> leadingRacer;
    engine::Ref<XpOnDistanceGainer> xpOnDistanceGainer;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    engine::Ref<QuillmoorGames::Stallwend::HorseSpawner> horseSpawner;
    engine::Ref<QuillmoorGames::Stallwend::FixedPlayerNames> fixedPlayerNames;
    float continueTime = 5;
    engine::Ref<RaceFinishSuperblock> finishSuperblock;
    bool tutorialActive = false;
    engine::Ref<JumpStatMonitor> jumpStatMonitor;
    engine::Ref<engine::ui::UILabel> debugLabel;

    // The finish reports of the race being run: who reported (once each), and how many placings
    // a master has announced to everyone; the master's own placed finishers; this client's placing.
    std::set<int> reportedActors;
    std::set<int> placedActors;
    int placingsAnnounced = 0;
    bool placementReceived = false;
    // What this client paid for the race under way.
    RaceEnergyStake raceEnergy;

    RaceHorseController* LocalRacehorse() const { return localRacehorse.Get(); }
    float ReadyUpTime() const { return readyUpTime; }
    float RaceCountdownTime() const { return raceCountdownTime; }
    float PostRaceTime() const { return postRaceTime; }
    double TimeStamp() const { return timeStamp; }
    RaceCameraControl* RaceCamera() const { return raceCamera.Get(); }
    int FinishedPlayers() const { return finishedPlayers; }
    void SetFinishedPlayers(int value) { finishedPlayers = value; }

    void SetUpNewPlayer(const engine::net::PlayerPtr& newPlayer);
    void SetUpAIHorse();
    static void SetCustomProperties(const engine::net::PlayerPtr& player, int index, int horseType);
    void InstantiateAIHorse(int spawnIndex);
    void InstantiateHorse();
    void StoreHorseOnAllClients(int viewID);
    void StorePhotonViewIDToListRPC(int viewID);
    void SetSpawnPointToUnavailableRPC(int spawnIndex);
    void AddPlayerToWaitingListRPC(int actorID);
    void ClearWaitingListRPC();
    void SetCountdownTimeStamp(double countdownTimeStamp);
    void SendPlayerBackToSpawn();
    void AddPlayerToWaitingList(const engine::net::PlayerPtr& newPlayer);
    void SetUpWaitingPlayers();
    bool CheckWaitinglistFor(const engine::net::PlayerPtr& otherPlayer) const;
    void HandleLeavingPlayer(const engine::net::PlayerPtr& leavingPlayer);
    void ClearAbandonedRacers();
    void SetRaceCountdownTimeStamp();
    void ResetScene();
    void CallRaceFinished(int result);
    void CallRaceStarted();
    void StoreFinishSuperblock(RaceFinishSuperblock& superblock);

    // Helpers of the states.
    StartSuperblock* Lanes() const;
    // This client's lane from its "spawnIndex", -1 without a valid one.
    int LocalLane() const;
    // A player's lane from its "spawnIndex", -1 without a valid one.
    static int LaneOf(const engine::net::PlayerPtr& player);
    engine::Vector3 SpawnPosition(int lane) const;
    double ServerTime() const;
    int HorseCount() const { return static_cast<int>(horsesOnCourse.size()); }
    RaceHorseController* HorseOf(int actorNumber) const;
    // Starts a race's bookkeeping of finish reports afresh.
    void ResetFinishReports();
    int GiveBackEnergy() override { return raceEnergy.GiveBack(); }
    bool RaceBegun() const override { return raceEnergy.Started(); }
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The scene ends: a race left during its countdown gives back what its start took.
    void OnDestroy() override;
    void OnPlayerEnteredRoom(const engine::net::PlayerPtr& newPlayer) override;

private:
    void AddNameTag(engine::Transform& horse, const std::string& text, bool asText);
    engine::net::NetworkView* View() const;
};

}
