#pragma once

#include "tests/support/BootWorld.h"
#include "tests/support/KeptSoundManager.h"

#include "core/flow/TransDDOL.h"
#include "core/hub/OversightModel.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "horses/records/HorseData.h"
#include "horses/records/HorseDataManager.h"
#include "racing/manager/RaceManager.h"
#include "racing/states/RaceStateMachine.h"
#include "racing/states/StateRaceActive.h"
#include "racing/states/StateReadyingUp.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/net/Callbacks.h"
#include "engine/net/Client.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <memory>
#include <string>
#include <vector>

namespace racetest {

// A player's profile as the race scene reads it: a horse in slot 0, the level and its energy.
struct Profile {
    int level = 10;
    int energy = -1;  // -1: a full bar of the level
    bool raceTutorialRun = true;  // a returning racer: the first race's tutorial is behind it
};

inline void StoreProfile(engine::Runtime& rt, const Profile& profile) {
    using namespace QuillmoorGames::Stallwend;
    engine::Runtime::Scope scope(rt);
    rt.GetPrefs().SetString("Mode", "Game");
    rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[static_cast<std::size_t>(profile.level - 1)]);
    std::vector<int> energy(20, 0);
    energy[0] = profile.energy >= 0 ? profile.energy : DifficultyCurves::MaxEnergyPerPlayerLevel[static_cast<std::size_t>(profile.level)];
    rt.GetArrayPrefs().SetIntArray("Energy", energy);
    if (profile.raceTutorialRun) rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
    if (!HorseDataManager::Instance().HasHorseDataAt(0)) HorseDataManager::Instance().AddNewHorseData(0, std::make_shared<HorseData>());
}

// As the matchmaking does: once a room is joined, what it sends waits until the race scene
// exists (the router lets it through when the scene has loaded).
class PauseOnJoin : public engine::Component, public engine::net::Callbacks {
public:
    void OnJoinedRoom() override { engine::net::Client::Current().SetQueuePaused(true); }
};

// The kept sound manager and router of a booted game, with named clips so that plays are recorded.
inline void AddKeptParts(engine::Runtime& rt) {
    engine::Runtime::Scope scope(rt);
    rt.GetSceneManager().Register("Keep", [](engine::Scene&) {
        using namespace QuillmoorGames::Stallwend;
        auto& sound = test::AddKeptSoundManager();
        engine::GameObject& keep = sound.gameObject();
        sound.countdownNum = engine::audio::AudioClip::Create("countdownNum", 0.3f);
        sound.countdownGo = engine::audio::AudioClip::Create("countdownGo", 0.3f);
        sound.racingCrashSound = engine::audio::AudioClip::Create("racingCrashSound", 0.3f);
        sound.racingClearSound = engine::audio::AudioClip::Create("racingClearSound", 0.3f);
        sound.racingLobby = engine::audio::AudioClip::Create("racingLobby", 30.0f);
        sound.racingAction = engine::audio::AudioClip::Create("racingAction", 30.0f);
        keep.AddComponent<TransDDOL>();
        keep.AddComponent<PauseOnJoin>();
        engine::GameObject::Create("Nothing");
    });
    rt.GetSceneManager().LoadScene("Keep");
}

// Several game runtimes on one in-process room server, each with its profile, stepped in turn;
// with one player and offline, a solo race or free run.
class RaceWorld {
public:
    explicit RaceWorld(int players, std::uint64_t seed = 7, bool offline = false) {
        if (offline) {
            worlds.push_back(std::make_unique<test::BootWorld>(false, seed));
        } else {
            worlds.push_back(std::make_unique<test::BootWorld>(true, seed));
            for (int i = 1; i < players; ++i) worlds.push_back(std::make_unique<test::BootWorld>(*worlds[0]->server, seed + i));
        }
        for (std::size_t i = 1; i < worlds.size(); ++i) worlds[0]->others.push_back(worlds[i].get());
    }

    engine::Runtime& Rt(int i) { return worlds.at(static_cast<std::size_t>(i))->rt; }
    engine::net::Client& Client(int i) { return worlds.at(static_cast<std::size_t>(i))->Client(); }
    int Count() const { return static_cast<int>(worlds.size()); }
    void Frames(int n) { worlds[0]->Frames(n); }
    void RunFor(double seconds) { worlds[0]->RunFor(seconds); }
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Runs f with runtime i current.
    template <class F>
    auto With(int i, F f) {
        engine::Runtime::Scope scope(Rt(i));
        return f();
    }
    void SetLatency(int i, double seconds) { worlds[0]->server->SetLatency(Client(i).UserId(), seconds); }

    // A solo race or free run: offline, in a local room.
    void EnterOffline(QuillmoorGames::Stallwend::GameMode mode, const Profile& profile = {}) {
        StoreProfile(Rt(0), profile);
        AddKeptParts(Rt(0));
        With(0, [&] {
            Client(0).SetOfflineMode(true);
            Client(0).CreateRoom("RACE 000001 Solo");
            Rt(0).GetPrefs().SetInt("gamemode", static_cast<int>(mode));
            Rt(0).GetSceneManager().LoadScene("RacingScene");
        });
        Frames(1);
    }

    // Player 0's free run under way (past the readying-up and the countdown) with 100 gems more
    // to spend on continues; the race's active state.
    RacingScripts::StateRaceActive* StartFreeRunWithGems() {
        EnterOffline(QuillmoorGames::Stallwend::GameMode::FreeRun);
        Frames(2);
        RacingScripts::RaceManager& manager = Manager(0);
        auto* active = manager.rSM->State<RacingScripts::StateRaceActive>(RacingScripts::RACESTATUS::ACTIVE);
        With(0, [&] {
            manager.rSM->GoToState(1, 2);
            manager.rSM->ChangeState(2, 3);
            manager.oversightModel->CurrencyBank().AddGems(100);
        });
        return active;
    }

    // Player i connects, joins the online race room (player 0 makes it) and loads the race scene.
    bool EnterOnline(int i, const Profile& profile = {}) {
        StoreProfile(Rt(i), profile);
        AddKeptParts(Rt(i));
        engine::net::Client& client = Client(i);
        With(i, [&] { client.SetNickName("Rider" + std::to_string(i + 1)); client.Connect("1.0"); });
        if (!RunUntil([&] { return client.IsConnected(); }, 5)) return false;
        With(i, [&] {
            engine::net::RoomOptions options;
            options.maxPlayers = 5;
            if (i == 0) client.CreateRoom(kRoom, options);
            else client.JoinRoom(kRoom);
        });
        if (!RunUntil([&] { return client.InRoom(); }, 5)) return false;
        With(i, [&] {
            Rt(i).GetPrefs().SetInt("gamemode", 1);
            Rt(i).GetSceneManager().LoadScene("RacingScene");
            client.SetQueuePaused(false);
        });
        Frames(1);
        return true;
    }

    RacingScripts::RaceManager& Manager(int i) {
        return *With(i, [] { return engine::Object::FindObjectOfType<RacingScripts::RaceManager>(); });
    }
    RacingScripts::RACESTATUS State(int i) { return Manager(i).rSM->GetActiveState(); }
    // Player 0's start tap in the lobby: the countdown begins.
    void StartCountdown() {
        With(0, [&] {
            Manager(0).rSM->State<RacingScripts::StateReadyingUp>(RacingScripts::RACESTATUS::READYING_UP)->StartRaceCountdown();
        });
    }

    static constexpr const char* kRoom = "RACE 123456 Test";
    std::vector<std::unique_ptr<test::BootWorld>> worlds;
};

}
