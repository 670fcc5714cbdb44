#pragma once

#include "core/tables/GameMode.h"
#include "core/flow/RoomType.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/net/Room.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace QuillmoorGames::Stallwend {

// The persistent scene router on the "ScriptsDDOL" object. Every change of scene leaves the
// current room (remembering it), passes through the loading scene "Trans" behind a fade,
// where the connector joins a room of the target's type (or goes offline), and then loads
// the target. Only the restart at the boot scene loads directly.
//
// A load operation answers whether it was accepted: a request while a change runs, or while
// scene changes are disallowed, changes nothing (no flag, no stored race mode, no room left).
// From the request until the next scene has loaded no touch reaches the scene being left (the
// developer's tools aside): what a tap there would start could not finish. The back key quits the
// game, except on a room list, whose way home it takes.
class TransDDOL : public engine::Behaviour {
public:
    static constexpr const char* OFFLINE_PREF_KEY = "KeepMainOffline";
    static constexpr const char* GAMEMODE_KEY = "gamemode";
    static constexpr const char* TRANS_SCENE = "Trans";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr const char* RACING_SCENE = "RacingScene";
    static constexpr const char* START_SCENE = "Start";
    static constexpr const char* FADE_PARENT = "UI Root";
    static constexpr double FADE_IN_WAIT = 0.5;
    static constexpr float FADE_OUT_DELAY = 0.2f;
    // The fade overlays' templates unless the scene names others.
    static constexpr const char* FADE_IN_TEMPLATE = "FadeInGui";
    static constexpr const char* FADE_OUT_TEMPLATE = "FadeOutGui";

    // The single instance of the current runtime, or none.
    static TransDDOL* Instance();

    bool LoadMainScene();
    bool LoadMainSceneOffline();
    bool ChooseMainRoom();
    bool LoadStartScene();
    bool LoadFreeRunScene();
    bool LoadRaceOfflineScene();
    bool LoadRaceOnlineScene();
    bool LoadSceneDirect(std::string_view sceneName);
    bool LoadScene(std::string_view sceneToLoad, std::string_view sceneToChangeTo);
    // From the loading scene once its room is joined.
    bool LoadFromTrans();
    // The back key went to a room list's way home: held on, it quits nothing until it is let go.
    void BackKeyAnswered() { backKeyAnswered = true; }
    void SwitchOfflinePreference();

    const std::string& SceneToLoad() const { return sceneToLoad; }
    const engine::net::RoomPtr& PreviousRoom() const { return previousRoom; }
    bool OfflineScene() const { return offlineScene; }
    bool ShowRoomList() const { return showRoomList; }
    bool PlayOfflinePref() const { return playOfflinePref; }
    bool isLoading() const { return loading; }
    RoomType RoomTypeToJoin() const;
    bool PreviousRoomMatchesRoomType() const;

    GameMode raceMode = GameMode::FreeRun;
    bool lookingForSoloRoom = false;
    bool disallowSceneChange = false;
    std::string fadeInGui = FADE_IN_TEMPLATE;
    std::string fadeOutGui = FADE_OUT_TEMPLATE;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
    void Update() override;

private:
    // How a change through the loading scene goes: offline or online, whether the room list
    // is offered, whether a solo room is looked for (unchanged when not said), and the race
    // mode it stores (none outside the races).
    struct Route {
        bool offline = false;
        bool roomList = false;
        std::optional<bool> soloRoom = std::nullopt;
        std::optional<GameMode> race = std::nullopt;
    };
    bool GoThroughTrans(std::string_view scene, const Route& route);
    // Whether a change may start now; a refusal is logged with what was asked.
    bool CanChange(std::string_view request) const;
    void RecordLeftRoom();
    engine::Routine ChangeScene(std::string sceneName);
    void OnSceneLoaded(engine::Scene& scene);
    void FadeIn();
    void FadeOut();
    engine::GameObject* AddFade(const std::string& templateName);

    std::string sceneToLoad;
    engine::net::RoomPtr previousRoom;
    engine::net::RoomPtr leftRoom;
    bool offlineScene = false;
    bool showRoomList = false;
    bool loading = false;
    bool playOfflinePref = false;
    bool backKeyAnswered = false;
    engine::Subscription loadHold;
    std::shared_ptr<engine::AsyncOperation> async;
};

}
