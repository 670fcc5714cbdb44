/*
 * Sets up the race scene for its game mode and keeps the record of lanes, horses and waiting
 * players. The master picks a lane, writes it into the player's properties and tells that player
 * to create its horse; the horse's view id is then announced, and clients add the horse to
 * horsesOnCourse. Shared steps go out as remote calls when the manager's view has an id and run
 * directly otherwise, so the receiving methods check the sender themselves. Players who leave are
 * first only marked in that list and removed later by ClearAbandonedRacers.
 */
#include "racing/manager/RaceManager.h"

#include "racing/agents/JumpStatMonitor.h"
#include "racing/agents/RaceHorseAgent.h"
#include "racing/course/DifficultyZoneMonitor.h"
#include "racing/course/RaceCourseGenerator.h"
#include "racing/flow/RaceCameraControl.h"
#include "racing/flow/RaceHud.h"
#include "racing/flow/RacePowerups.h"
#include "racing/horse/EnergyDepletionController.h"
#include "racing/horse/RaceHorseController.h"
#include "racing/horse/RaceMovement.h"
#include "racing/horse/XpOnDistanceGainer.h"
#include "racing/manager/RaceCalls.h"
#include "racing/manager/RaceFinishSuperblock.h"
#include "racing/manager/SpawnPoint.h"
#include "racing/manager/StartSuperblock.h"
#include "racing/states/RaceStateMachine.h"

#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/hub/QuestRunCounter.h"
#include "core/tables/DifficultyCurves.h"
#include "core/text/FixedPlayerNames.h"
#include "core/text/FollowTextGenerator.h"
#include "horses/bodies/HorseBody.h"
#include "horses/bodies/HorseSpawner.h"
#include "horses/records/HorseDataManager.h"
#include "horses/records/RandomHorseDataGenerator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/net/Client.h"
#include "engine/net/NetworkView.h"
#include "engine/prefs/PlainStore.h"
#include "engine/ui/UILabel.h"

#include <algorithm>

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;
using QuillmoorGames::Stallwend::HorseData;

namespace {
engine::net::Client& ClientOf(const engine::Component& c) { return c.runtime().Single<engine::net::Client>(); }
}

void RaceManager::Awake() {
    horseSpawner = FindObjectOfType<QuillmoorGames::Stallwend::HorseSpawner>();
    oversightModel = FindObjectOfType<QuillmoorGames::Stallwend::OversightModel>();
    rSM = GetComponent<RaceStateMachine>();
    fixedPlayerNames = GetComponent<QuillmoorGames::Stallwend::FixedPlayerNames>();
    xpOnDistanceGainer = GetComponent<XpOnDistanceGainer>();
    // Registered in Awake because Start may already send some of these calls.
    RegisterMethod(INSTANTIATE_HORSE_RPC, &RaceManager::InstantiateHorse);
    RegisterMethod(SET_SPAWN_POINT_UNAVAILABLE_RPC, &RaceManager::SetSpawnPointToUnavailableRPC);
    RegisterMethod(STORE_VIEW_ID_RPC, &RaceManager::StorePhotonViewIDToListRPC);
    RegisterMethod(ADD_WAITING_PLAYER_RPC, &RaceManager::AddPlayerToWaitingListRPC);
    RegisterMethod(CLEAR_WAITING_LIST_RPC, &RaceManager::ClearWaitingListRPC);
    RegisterMethod(SET_COUNTDOWN_RPC, &RaceManager::SetCountdownTimeStamp);
    RegisterMethod(BACK_TO_SPAWN_RPC, &RaceManager::SendPlayerBackToSpawn);
}

void RaceManager::Start() {
    gameMode = static_cast<GameMode>(runtime().GetPrefs().GetInt(QuillmoorGames::Stallwend::TransDDOL::GAMEMODE_KEY,
                                                                 static_cast<int>(gameMode)));
    // A stored number that is neither Network nor AI falls back to free running.
    if (gameMode != GameMode::Network && gameMode != GameMode::AI) gameMode = GameMode::FreeRun;
    if (!raceGUIManager) raceGUIManager = FindObjectOfType<RaceHud>();
    if (!raceCamera) raceCamera = FindObjectOfType<RaceCameraControl>();
    if (!jumpStatMonitor) jumpStatMonitor = FindObjectOfType<JumpStatMonitor>();
    if (xpOnDistanceGainer && !xpOnDistanceGainer->oversightModel) xpOnDistanceGainer->oversightModel = oversightModel;
    engine::net::Client& client = ClientOf(*this);
    RaceCourseGenerator* course = raceCourseGenerator.Get();
    if (!course || !rSM) {
        engine::Log::Error("race: the race manager has no course or state machine");
        return;
    }
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    switch (gameMode) {
    case GameMode::Network:
        // Subscribed before the course is generated, so the finish block's spawn can't be missed.
        Listen(course->FinishSuperblockSpawned, [this](RaceFinishSuperblock& block) { StoreFinishSuperblock(block); });
        // The start block comes first because lanes are looked up in it; without it SetUpNewPlayer
        // finds no lane and no horse is made.
        course->SpawnRaceStartSuperblock();
        course->GenerateNewCourseLocally(GameMode::Network);
        rSM->InitializeStates(*this);
        if (raceGUIManager) raceGUIManager->DeactivateAll();
        // Other clients do not create their horse here: they wait for the master's instantiate
        // call.
        if (RaceCalls::IsMaster()) {
            SetUpNewPlayer(client.LocalPlayer());
            rSM->GoToState(0, 0);
        }
        if (zones) zones->GoToZone(ONLINE_ZONE);
        break;
    case GameMode::AI: {
        Listen(course->FinishSuperblockSpawned, [this](RaceFinishSuperblock& block) { StoreFinishSuperblock(block); });
        course->SpawnRaceStartSuperblock();
        const auto& table = DifficultyCurves::DifficultyZoneOnPlayerLevel;
        const int level = oversightModel ? oversightModel->XpAndLevelBank().PlayerLevel() : 0;
        // The level is clamped to the table, so with 10 entries a level of 12 uses entry 9. The
        // tutorial stays in zone 0 whatever the level.
        const int zone = tutorialActive ? 0 : table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
        if (zones) zones->GoToZone(zone);
        // The player takes a lane before the computer horses do, and each of those marks its lane
        // as taken before the next one asks.
        SetUpNewPlayer(client.LocalPlayer());
        for (int i = 0; i < AI_OPPONENTS; ++i) SetUpAIHorse();
        rSM->InitializeStates(*this);
        rSM->GoToState(0, 0);
        break;
    }
    case GameMode::FreeRun:
        // No course is generated here: InstantiateHorse does that in free running, once the horse
        // exists.
        course->SpawnTrainingStartSuperblock();
        SetUpNewPlayer(client.LocalPlayer());
        rSM->InitializeStates(*this);
        rSM->GoToState(0, 0);
        break;
    }
}

void RaceManager::Update() {
    engine::ui::UILabel* label = debugLabel.Get();
    if (!label) return;
    label->SetText("HorsesOnCouse: " + std::to_string(cHorsesOnCourse) + "\nFinishedRacers: " + std::to_string(finishedPlayers) +
                   "/" + std::to_string(cHorsesOnCourse) + "\nAbandonedRacers: 0");
}

engine::net::NetworkView* RaceManager::View() const { return GetComponent<engine::net::NetworkView>(); }

// Null until the course has a start block, so callers must test it.
StartSuperblock* RaceManager::Lanes() const { return raceCourseGenerator ? raceCourseGenerator->startSuperblock.Get() : nullptr; }

// Answers -1 for no player, for a player without a lane property and for a lane out of range, so
// callers can use the result as an index once it is at least 0.
int RaceManager::LaneOf(const engine::net::PlayerPtr& player) {
    if (!player) return -1;
    const auto lane = player->Get<std::int32_t>(SPAWN_INDEX);
    if (!lane) return -1;
    return RaceCalls::ValidLane(*lane, MAX_LANES, "a player's \"spawnIndex\"") ? *lane : -1;
}

int RaceManager::LocalLane() const { return LaneOf(ClientOf(*this).LocalPlayer()); }

// Falls back to the world origin when the start block or the spawn point is absent.
engine::Vector3 RaceManager::SpawnPosition(int lane) const {
    StartSuperblock* lanes = Lanes();
    SpawnPoint* point = lanes ? lanes->GetSpawnPoint(lane) : nullptr;
    return point ? point->transform().position() : engine::Vector3::zero;
}

double RaceManager::ServerTime() const { return ClientOf(*this).ServerTime(); }

// Computer horses are skipped even if their view has the same owner number, so a player's number
// finds only the horse that player rides. Null when there is none.
RaceHorseController* RaceManager::HorseOf(int actorNumber) const {
    for (const auto& ref : horsesOnCourse)
        if (RaceHorseController* horse = ref.Get())
            if (const engine::net::NetworkView* view = horse->View(); view && view->OwnerActorNumber() == actorNumber && !horse->isAI)
                return horse;
    return nullptr;
}

void RaceManager::ResetFinishReports() {
    reportedActors.clear();
    placedActors.clear();
    placingsAnnounced = 0;
    placementReceived = false;
}

void RaceManager::SetCustomProperties(const engine::net::PlayerPtr& player, int index, int horseType) {
    if (!player) return;
    // The explicit 32-bit type matters: LaneOf reads the lane back as std::int32_t.
    engine::net::Properties properties;
    properties[SPAWN_INDEX] = engine::net::Value(std::int32_t{index});
    properties[HORSE_TYPE] = engine::net::Value(std::int32_t{horseType});
    properties[HORSE_ID] = engine::net::Value(std::int32_t{player->ActorNumber()});
    engine::net::Client::Current().SetPlayerProperties(player->ActorNumber(), properties);
}

void RaceManager::SetUpNewPlayer(const engine::net::PlayerPtr& newPlayer) {
    if (!RaceCalls::IsMaster() || !newPlayer) return;
    StartSuperblock* lanes = Lanes();
    const int lane = lanes ? lanes->GetAvailableSpawnPointIndex() : -1;
    // With no free lane, the player gets neither properties nor a horse.
    if (lane == -1) return;
    // The lane is written before the instantiate call goes out, because InstantiateHorse reads its
    // lane from these properties.
    SetCustomProperties(newPlayer, lane, 0);
    engine::net::NetworkView* view = View();
    if (view && view->viewID() != 0) {
        // Only the new player creates the horse, while all clients mark the lane as taken.
        view->RPC(INSTANTIATE_HORSE_RPC, newPlayer);
        view->RPC(SET_SPAWN_POINT_UNAVAILABLE_RPC, engine::net::RpcTarget::All, lane);
    } else {
        // A manager without a view id can't reach another client, so a horse is made only if the
        // player is the local one.
        if (newPlayer->IsLocal()) InstantiateHorse();
        SetSpawnPointToUnavailableRPC(lane);
    }
}

void RaceManager::SetUpAIHorse() {
    StartSuperblock* lanes = Lanes();
    const int lane = lanes ? lanes->GetAvailableSpawnPointIndex() : -1;
    if (lane == -1) return;
    InstantiateAIHorse(lane);
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(SET_SPAWN_POINT_UNAVAILABLE_RPC, engine::net::RpcTarget::All, lane);
    else
        SetSpawnPointToUnavailableRPC(lane);
}

void RaceManager::InstantiateAIHorse(int spawnIndex) {
    if (!horseSpawner) return;
    // Without the hub, both the player level and the horse level count as 1.
    const int level = oversightModel ? oversightModel->XpAndLevelBank().PlayerLevel() : 1;
    const int horseLevel = oversightModel ? oversightModel->GetCurrentHorseLevel() : 1;
    auto data = std::make_shared<HorseData>(QuillmoorGames::Stallwend::RandomHorseDataGenerator().GenerateRandomHorseData(horseLevel, level));
    QuillmoorGames::Stallwend::HorseBody* body =
        horseSpawner->SpawnHorseBody(data, SpawnPosition(spawnIndex), engine::Quaternion::identity, false);
    if (!body) return;
    auto* horse = body->GetComponent<RaceHorseController>();
    if (!horse) return;
    // Set before the horse is registered, so HorseOf does not take it for a player's horse and
    // ResetScene can tell it apart.
    horse->isAI = true;
    body->gameObject().name = fixedPlayerNames ? fixedPlayerNames->GetRandomName() : "Racer " + std::to_string(spawnIndex);
    horse->laneNumber = spawnIndex;
    if (auto* view = horse->View()) StoreHorseOnAllClients(view->viewID());
    // A computer racer's generated name is a name, shown as written.
    AddNameTag(body->transform(), body->gameObject().name, true);
    horse->SetRaceCourseGenerator(raceCourseGenerator.Get());
    auto& agent = body->gameObject().AddComponent<RaceHorseAgent>();
    if (oversightModel) agent.Initialize(*oversightModel, *this);
}

void RaceManager::InstantiateHorse() {
    if (!RaceCalls::FromMaster(INSTANTIATE_HORSE_RPC)) return;
    // A repeated call would otherwise spawn a second horse and replace the reference to the first.
    if (localRacehorse) {
        engine::Log::Warning("race: " + std::string(INSTANTIATE_HORSE_RPC) + " when this client's horse exists, ignored");
        return;
    }
    if (!horseSpawner || !oversightModel || !raceCourseGenerator) return;
    auto data = QuillmoorGames::Stallwend::HorseDataManager::Instance().GetHorseData(oversightModel->SelectedHorse());
    if (!data) {
        engine::Log::Warning("race: the selected horse has no record, so this player spectates");
        return;
    }
    QuillmoorGames::Stallwend::HorseBody* body =
        horseSpawner->SpawnHorseBody(data, engine::Vector3::zero, engine::Quaternion::identity, false);
    if (!body) return;
    auto* horse = body->GetComponent<RaceHorseController>();
    if (!horse) return;
    raceCourseGenerator->horseObj = engine::Ref<engine::GameObject>(&body->gameObject());
    localRacehorse = engine::Ref<RaceHorseController>(horse);
    // The body spawns at the origin; Initialize then moves it to the lane the master wrote into
    // this player's properties.
    const int lane = LocalLane();
    horse->Initialize(SpawnPosition(lane), lane, *raceCourseGenerator);
    if (raceCamera) {
        raceCamera->SetTarget(body->transform(), horse->laneNumber);
        raceCamera->GoToRaceView();
    }
    auto* powerups = body->GetComponent<RacePowerups>();
    if (powerups) powerups->Initialize(*this);
    if (auto* view = horse->View()) StoreHorseOnAllClients(view->viewID());
    // From here on this client holds a lane, so OnPlayerEnteredRoom reports it to newcomers.
    isWaitingPlayer = false;
    AddNameTag(body->transform(), ClientOf(*this).NickName(), true);
    if (raceGUIManager)
        if (auto* movement = body->GetComponent<RaceMovement>()) raceGUIManager->ConnectHorseControls(*movement);
    // The horse is already stored as the course's horseObj when the free-running course is
    // generated; Start left this step out for that mode.
    if (gameMode == GameMode::FreeRun) {
        if (auto* energy = body->GetComponent<EnergyDepletionController>()) energy->canDepleteOnHit = true;
        horse->freeRunning = true;
        raceCourseGenerator->GenerateNewCourseLocally(GameMode::FreeRun);
    }
    if (xpOnDistanceGainer) xpOnDistanceGainer->SetNewTarget(body->transform());
    if (raceGUIManager && powerups) raceGUIManager->SetupPowerupGUI(*powerups);
    if (gameMode == GameMode::AI && jumpStatMonitor) jumpStatMonitor->InitializeMonitoredHorse(*horse);
}

void RaceManager::AddNameTag(engine::Transform& horse, const std::string& text, bool asText) {
    auto* generator = FindObjectOfType<QuillmoorGames::Stallwend::FollowTextGenerator>();
    if (generator) generator->AddLabelToTransform(horse, text, asText);
}

// Buffered, so that a client joining later also learns of the horses already on the course.
void RaceManager::StoreHorseOnAllClients(int viewID) {
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(STORE_VIEW_ID_RPC, engine::net::RpcTarget::AllBuffered, viewID);
    else
        StorePhotonViewIDToListRPC(viewID);
}

void RaceManager::StorePhotonViewIDToListRPC(int viewID) {
    engine::net::NetworkView* horseView = ClientOf(*this).FindView(viewID);
    RaceHorseController* horse = horseView ? horseView->GetComponent<RaceHorseController>() : nullptr;
    // The id comes from another client, so it may name a view that is unknown here or one that is
    // no horse.
    if (!horse) {
        engine::Log::Warning("race: " + std::string(STORE_VIEW_ID_RPC) + " names view " + std::to_string(viewID) +
                             ", which is no race horse, ignored");
        return;
    }
    // Comes after the lookup because it compares the sender with the owner of the view found. A
    // client can register only its own horses.
    if (!RaceCalls::FromOwner(*horseView, STORE_VIEW_ID_RPC)) return;
    // A second entry would count the same horse twice in cHorsesOnCourse.
    for (const auto& ref : horsesOnCourse)
        if (ref.Get() == horse) {
            engine::Log::Warning("race: view " + std::to_string(viewID) + " is already on the course, ignored");
            return;
        }
    horsesOnCourse.emplace_back(horse);
    cHorsesOnCourse = static_cast<int>(horsesOnCourse.size());
    // Against computer horses, the name tag and lane were already set when each horse was made.
    if (gameMode == GameMode::AI) return;
    engine::net::PlayerPtr owner = horseView->owner();
    if (!owner) return;
    // This client's own horse got its tag in InstantiateHorse; a second one would double it.
    if (!horseView->isMine()) AddNameTag(horse->transform(), owner->NickName(), true);
    // An owner without a valid lane leaves the horse's lane number as it is.
    if (const int lane = LaneOf(owner); lane >= 0) horse->laneNumber = lane;
}

void RaceManager::SetSpawnPointToUnavailableRPC(int spawnIndex) {
    if (!RaceCalls::ValidLane(spawnIndex, MAX_LANES, SET_SPAWN_POINT_UNAVAILABLE_RPC)) return;
    // SentByMaster is used rather than FromMaster because a call from another player can be proper
    // here, and FromMaster would log it as refused. A player holding lane 2 may name lane 2 but
    // not lane 3.
    if (!RaceCalls::SentByMaster()) {
        // Another player may name only the lane it holds itself.
        const engine::net::PlayerPtr sender = RaceCalls::Sender();
        if (!sender || LaneOf(sender) != spawnIndex) {
            engine::Log::Warning("race: " + std::string(SET_SPAWN_POINT_UNAVAILABLE_RPC) + " for lane " + std::to_string(spawnIndex) +
                                 " from a player who does not hold it, ignored");
            return;
        }
    }
    if (StartSuperblock* lanes = Lanes()) lanes->SetSpawnPointToUnavailable(spawnIndex);
}

// Only the master sends this. It passes the actor number, and each receiver looks the player up in
// its own room.
void RaceManager::AddPlayerToWaitingList(const engine::net::PlayerPtr& newPlayer) {
    if (!RaceCalls::IsMaster() || !newPlayer) return;
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(ADD_WAITING_PLAYER_RPC, engine::net::RpcTarget::All, newPlayer->ActorNumber());
    else
        AddPlayerToWaitingListRPC(newPlayer->ActorNumber());
}

void RaceManager::AddPlayerToWaitingListRPC(int actorID) {
    if (!RaceCalls::FromMaster(ADD_WAITING_PLAYER_RPC)) return;
    engine::net::PlayerPtr player = RaceCalls::PlayerInRoom(actorID);
    if (!player) {
        engine::Log::Warning("race: " + std::string(ADD_WAITING_PLAYER_RPC) + " names player " + std::to_string(actorID) +
                             ", who is not in the room, ignored");
        return;
    }
    // A player already waiting is not added again, so SetUpWaitingPlayers gives out one lane per
    // player.
    if (!CheckWaitinglistFor(player)) waitingPlayers.push_back(player);
}

void RaceManager::ClearWaitingListRPC() {
    if (!RaceCalls::FromMaster(CLEAR_WAITING_LIST_RPC)) return;
    waitingPlayers.clear();
}

void RaceManager::SetUpWaitingPlayers() {
    if (!RaceCalls::IsMaster() || waitingPlayers.empty()) return;
    // The loop runs over a copy, so a change to the list during set-up can't invalidate it.
    // Players who left the room meanwhile are skipped.
    const auto waiting = waitingPlayers;
    for (const auto& player : waiting)
        if (RaceCalls::PlayerInRoom(player->ActorNumber())) SetUpNewPlayer(player);
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(CLEAR_WAITING_LIST_RPC, engine::net::RpcTarget::All);
    else
        ClearWaitingListRPC();
}

bool RaceManager::CheckWaitinglistFor(const engine::net::PlayerPtr& otherPlayer) const {
    if (!otherPlayer) return false;
    return std::any_of(waitingPlayers.begin(), waitingPlayers.end(),
                       [&](const auto& p) { return p->ActorNumber() == otherPlayer->ActorNumber(); });
}

void RaceManager::HandleLeavingPlayer(const engine::net::PlayerPtr& leavingPlayer) {
    if (!leavingPlayer) return;
    // A waiting player has no lane or horse yet, so leaving the list is all there is to do.
    if (CheckWaitinglistFor(leavingPlayer)) {
        std::erase_if(waitingPlayers, [&](const auto& p) { return p->ActorNumber() == leavingPlayer->ActorNumber(); });
        return;
    }
    if (const int lane = LaneOf(leavingPlayer); lane >= 0)
        if (StartSuperblock* lanes = Lanes()) lanes->SetSpawnPointToAvailable(lane);
    for (int i = 0; i < static_cast<int>(horsesOnCourse.size()); ++i) {
        RaceHorseController* horse = horsesOnCourse[static_cast<std::size_t>(i)].Get();
        const engine::net::NetworkView* view = horse ? horse->View() : nullptr;
        // A horse counts as abandoned when its object or view is gone or the view has no owner; it
        // is not matched with the leaving player. One call can therefore mark several horses.
        const bool abandoned = !view || !view->owner();
        if (!abandoned || std::find(indicesOfhorsesThatLeft.begin(), indicesOfhorsesThatLeft.end(), i) != indicesOfhorsesThatLeft.end())
            continue;
        engine::Log::Info("PLAYER LEFT!!!: " + std::to_string(i));
        // Only the position is noted, so the list keeps its order until ClearAbandonedRacers runs.
        // The search above keeps a position from being noted twice.
        indicesOfhorsesThatLeft.push_back(i);
        canClearAbandonedHorses = true;
    }
}

void RaceManager::ClearAbandonedRacers() {
    std::vector<int> positions = indicesOfhorsesThatLeft;
    // Erased from the highest position down, because each removal shifts the later entries. For
    // positions 1 and 3, removing 1 first would move the horse at 3 to 2, and the wrong one would
    // go next.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    for (int i : positions) {
        if (i < 0 || i >= static_cast<int>(horsesOnCourse.size())) continue;
        horsesOnCourse.erase(horsesOnCourse.begin() + i);
        engine::Log::Info("HORSE CLEARED: " + std::to_string(i));
    }
    cHorsesOnCourse = static_cast<int>(horsesOnCourse.size());
    canClearAbandonedHorses = false;
    // The noted positions mean nothing once the list has shrunk, so they are dropped along with
    // the flag.
    indicesOfhorsesThatLeft.clear();
}

void RaceManager::SetRaceCountdownTimeStamp() {
    if (!RaceCalls::IsMaster()) return;
    // An end time on the server's clock rather than a duration: at server time 100 with a 5 s
    // countdown, clients receive 105 and agree on the moment however late the call arrives.
    const double stamp = ServerTime() + raceCountdownTime;
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(SET_COUNTDOWN_RPC, engine::net::RpcTarget::All, stamp);
    else
        SetCountdownTimeStamp(stamp);
}

void RaceManager::SetCountdownTimeStamp(double countdownTimeStamp) {
    if (!RaceCalls::FromMaster(SET_COUNTDOWN_RPC)) return;
    timeStamp = countdownTimeStamp;
}

void RaceManager::ResetScene() {
    if (!RaceCalls::IsMaster()) return;
    // The master moves the computer horses itself, while the call below has each client move its
    // own horse.
    if (gameMode == GameMode::AI)
        for (const auto& ref : horsesOnCourse)
            if (RaceHorseController* horse = ref.Get(); horse && horse->isAI) horse->ResetPosition(SpawnPosition(horse->laneNumber));
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(BACK_TO_SPAWN_RPC, engine::net::RpcTarget::All);
    else
        SendPlayerBackToSpawn();
}

void RaceManager::SendPlayerBackToSpawn() {
    if (!RaceCalls::FromMaster(BACK_TO_SPAWN_RPC)) return;
    if (RaceHorseController* horse = localRacehorse.Get()) horse->ResetPosition(SpawnPosition(LocalLane()));
}

void RaceManager::CallRaceFinished(int result) {
    // Quest counts are updated before RaceFinished is raised, so its handlers see the new totals.
    // A race counts as won only for result 1; free running passes the result on unchanged.
    if (oversightModel)
        if (auto* quests = oversightModel->Model<QuillmoorGames::Stallwend::QuestRunCounter>()) {
            if (gameMode == GameMode::FreeRun) quests->IncrementFreeRunsCompleteCount(result, false);
            else quests->IncrementRacesCompleteCount(result == 1, false);
        }
    RaceFinished.Raise();
    // Reset after the event, so handlers of RaceFinished can still read the jump stats.
    if (tutorialActive && jumpStatMonitor) jumpStatMonitor->ResetStats();
}

void RaceManager::CallRaceStarted() {
    // The stake is marked as started before handlers run: if the scene ends from here on, the
    // energy is kept.
    raceEnergy.RaceStarted();
    RaceStarted.Raise();
}

// A scene that ends before CallRaceStarted gives back the energy paid.
void RaceManager::OnDestroy() { raceEnergy.SceneEnded(); }

void RaceManager::StoreFinishSuperblock(RaceFinishSuperblock& superblock) { finishSuperblock = &superblock; }

void RaceManager::OnPlayerEnteredRoom(const engine::net::PlayerPtr& newPlayer) {
    // A client that is still waiting holds no lane to report.
    if (isWaitingPlayer || !newPlayer) return;
    const int lane = LocalLane();
    if (lane < 0) return;
    // Lane marks are sent unbuffered, so a newcomer has missed the earlier ones. Each racer tells
    // it the lane it holds, which is the case SetSpawnPointToUnavailableRPC accepts from players
    // other than the master.
    if (engine::net::NetworkView* view = View(); view && view->viewID() != 0)
        view->RPC(SET_SPAWN_POINT_UNAVAILABLE_RPC, newPlayer, lane);
}

void RaceManager::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("raceCamera", raceCamera).Need("raceCourseGenerator", raceCourseGenerator)
        .Need("raceGUIManager", raceGUIManager).Need("jumpStatMonitor", jumpStatMonitor);
}

}
