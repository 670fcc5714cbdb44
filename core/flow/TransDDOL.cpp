/*
 * Runs scene changes as two-leg journeys. A request stores the final target and its options,
 * leaves the current room and loads Trans; once a room is ready there, LoadFromTrans loads the
 * stored target. Both legs share the loading flag and the touch hold, which are taken before the
 * ChangeScene coroutine starts and given back in OnSceneLoaded, or at once when the load can't
 * begin. ChangeScene holds the new scene back until the fade-in has had time to cover the old one.
 * LoadSceneDirect uses the same path with one leg.
 */
#include "core/flow/TransDDOL.h"

#include "core/flow/ProfileReset.h"
#include "core/flow/Trans.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "core/text/RoomNameUtility.h"

#include "engine/core/GameObject.h"
#include "engine/core/KeptInstance.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/Client.h"
#include "engine/render/Camera.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/UIEvents.h"

namespace QuillmoorGames::Stallwend {

TransDDOL* TransDDOL::Instance() { return engine::KeptInstance<TransDDOL>::Find(); }

void TransDDOL::Awake() {
    // Only the router that wins the claim goes on: a second one would subscribe again and answer
    // every scene load twice.
    if (!engine::KeptInstance<TransDDOL>::Claim(*this)) return;
    Listen(engine::SceneManager::Current().sceneLoaded, &TransDDOL::OnSceneLoaded);
    FadeOut();
    playOfflinePref = runtime().GetArrayPrefs().GetBool(OFFLINE_PREF_KEY, false);
    // The router outlives a wipe of the profile; its copy of the preference must not.
    Listen(runtime().Single<ProfileReset>().Wiped,
           [this] { playOfflinePref = runtime().GetArrayPrefs().GetBool(OFFLINE_PREF_KEY, false); });
}

void TransDDOL::Update() {
    auto& input = engine::input::Input::Current();
    if (!input.GetKey(Trans::BACK_KEY)) {
        // The flag clears only once the key is up, so a press that was answered in one scene and
        // is still held in the next does not quit there.
        backKeyAnswered = false;
        return;
    }
    if (backKeyAnswered || input.quitRequested()) return;
    // A room list answers the back key with its way home.
    if (const auto* trans = FindObjectOfType<Trans>(); trans && trans->showingRoomsPanel) return;
    input.InjectQuit();
}

RoomType TransDDOL::RoomTypeToJoin() const {
    if (sceneToLoad == RACING_SCENE) return RoomType::RACE;
    if (sceneToLoad == START_SCENE) return RoomType::START;
    // Any other target, including the empty one before the first request, counts as a main room.
    return RoomType::MAIN;
}

bool TransDDOL::PreviousRoomMatchesRoomType() const {
    return previousRoom && RoomNameUtility::GetRoomType(previousRoom->Name()) == RoomTypeToJoin();
}

bool TransDDOL::CanChange(std::string_view request) const {
    // A request during a running change is refused without a log line; only the disallowed case
    // below warns.
    if (loading) return false;
    if (disallowSceneChange) {
        engine::Log::Warning("router: scene changes are disallowed; refused the change to " + std::string(request));
        return false;
    }
    return true;
}

bool TransDDOL::LoadMainScene() {
    // With the preference on, the change takes the offline route, which leaves lookingForSoloRoom
    // as it was.
    if (playOfflinePref) return LoadMainSceneOffline();
    return GoThroughTrans(MAIN_SCENE, {.offline = false, .roomList = false, .soloRoom = false});
}

bool TransDDOL::LoadMainSceneOffline() { return GoThroughTrans(MAIN_SCENE, {.offline = true, .roomList = false}); }

bool TransDDOL::ChooseMainRoom() {
    return GoThroughTrans(MAIN_SCENE, {.offline = false, .roomList = true, .soloRoom = false});
}

bool TransDDOL::LoadStartScene() { return GoThroughTrans(START_SCENE, {.offline = true, .roomList = false}); }

bool TransDDOL::LoadFreeRunScene() {
    return GoThroughTrans(RACING_SCENE,
                          {.offline = playOfflinePref, .roomList = false, .soloRoom = true, .race = GameMode::FreeRun});
}

bool TransDDOL::LoadRaceOfflineScene() {
    return GoThroughTrans(RACING_SCENE,
                          {.offline = playOfflinePref, .roomList = true, .soloRoom = true, .race = GameMode::AI});
}

bool TransDDOL::LoadRaceOnlineScene() {
    return GoThroughTrans(RACING_SCENE,
                          {.offline = false, .roomList = true, .soloRoom = false, .race = GameMode::Network});
}

bool TransDDOL::GoThroughTrans(std::string_view scene, const Route& route) {
    // LoadScene checks again, but the check has to come first here too: otherwise a refused
    // request would already have overwritten the route flags and the stored race mode.
    if (!CanChange(scene)) return false;
    offlineScene = route.offline;
    showRoomList = route.roomList;
    if (route.soloRoom) lookingForSoloRoom = *route.soloRoom;
    if (route.race) {
        raceMode = *route.race;
        runtime().GetPrefs().SetInt(GAMEMODE_KEY, static_cast<int>(*route.race));
    }
    return LoadScene(scene, TRANS_SCENE);
}

// Target and next scene are the same, so Trans is skipped; the room is still left and the fade
// still plays.
bool TransDDOL::LoadSceneDirect(std::string_view sceneName) { return LoadScene(sceneName, sceneName); }

// The first name is the final target, kept for LoadFromTrans; the second is the scene loaded now.
// LoadMainScene, for example, arrives here with "MainScene" and "Trans".
bool TransDDOL::LoadScene(std::string_view sceneToLoadNow, std::string_view sceneToChangeTo) {
    if (!CanChange(sceneToLoadNow)) return false;
    RecordLeftRoom();
    sceneToLoad = std::string(sceneToLoadNow);
    // A change started from a paused game (time scale 0) must still complete.
    engine::Time::Current().SetTimeScale(1.0);
    loading = true;
    loadHold = engine::ui::UIEvents::Current().ConfineTouches(gameObject(), {});
    // The name is copied into a string that the coroutine owns, because the view's text may be
    // gone before the load ends.
    StartCoroutine(ChangeScene(std::string(sceneToChangeTo)));
    return true;
}

// Second leg of a change. It does not call RecordLeftRoom, which would leave the room just joined,
// and it ignores disallowSceneChange, so a journey that has reached Trans can still finish.
bool TransDDOL::LoadFromTrans() {
    if (loading) return false;
    engine::Time::Current().SetTimeScale(1.0);
    loading = true;
    loadHold = engine::ui::UIEvents::Current().ConfineTouches(gameObject(), {});
    StartCoroutine(ChangeScene(sceneToLoad));
    return true;
}

void TransDDOL::SwitchOfflinePreference() {
    playOfflinePref = !playOfflinePref;
    runtime().GetArrayPrefs().SetBool(OFFLINE_PREF_KEY, playOfflinePref);
}

// Keeps a history of two online rooms. Leaving main room A for race room B sets leftRoom to A;
// leaving B moves A to previousRoom and sets leftRoom to B. On the way back to the main scene
// previousRoom is therefore A, and PreviousRoomMatchesRoomType can recognise it. An offline room,
// or no room, enters the history as null.
void TransDDOL::RecordLeftRoom() {
    auto& client = engine::net::Client::Current();
    previousRoom = leftRoom;
    if (client.InRoom()) {
        leftRoom = client.OfflineMode() ? nullptr : client.CurrentRoom();
        client.LeaveRoom(true);
    } else {
        leftRoom = nullptr;
    }
}

engine::Routine TransDDOL::ChangeScene(std::string sceneName) {
    async = engine::SceneManager::Current().LoadSceneAsync(sceneName);
    if (!async) {
        // The load could not start, so the game stays in this scene; without this release every
        // later request would be refused and touches would stay confined.
        loading = false;
        loadHold.Reset();
        co_return;
    }
    async->allowSceneActivation = false;
    auto operation = async;
    while (!operation->isDone()) {
        // With activation held back, the load waits at 0.9. The second condition lets the fade
        // start only once, and the wait runs in real time, so the time scale cannot stretch it.
        if (operation->progress() == 0.9f && !operation->allowSceneActivation) {
            FadeIn();
            co_await engine::WaitForSecondsRealtime{FADE_IN_WAIT};
            operation->allowSceneActivation = true;
        }
        co_await engine::NextFrame{};
    }
}

// Runs after each leg. Clearing loading on arrival in Trans is what lets LoadFromTrans be
// accepted; the network queue is released only in scenes other than Trans.
void TransDDOL::OnSceneLoaded(engine::Scene& scene) {
    FadeOut();
    loading = false;
    loadHold.Reset();
    if (scene.name != TRANS_SCENE) engine::net::Client::Current().SetQueuePaused(false);
}

engine::GameObject* TransDDOL::AddFade(const std::string& templateName) {
    engine::GameObject* uiRoot = engine::GameObject::Find(FADE_PARENT);
    if (!uiRoot || templateName.empty()) return nullptr;
    engine::GameObject* fade = Instantiate(templateName, &uiRoot->transform());
    if (fade) fade->transform().SetLocalPosition({0, 0, -200});
    return fade;
}

void TransDDOL::FadeIn() {
    if (engine::GameObject* fade = AddFade(fadeInGui))
        if (auto* tween = fade->GetComponentInChildren<engine::ui::TweenAlpha>()) {
            // Unscaled time keeps the fade moving even if the time scale is 0.
            tween->timeBase = engine::ui::UITweener::TimeBase::Unscaled;
            tween->delay = 0.0f;
            tween->ResetToBeginning();
            tween->PlayForward();
        }
    // The old scene is still active at this point, so this applies when leaving Trans: its camera
    // stops drawing anything farther than 2 units away.
    if (engine::SceneManager::Current().GetActiveScene().name == TRANS_SCENE)
        if (auto* camera = engine::render::Camera::main()) camera->farClipPlane = 2;
}

void TransDDOL::FadeOut() {
    if (engine::GameObject* fade = AddFade(fadeOutGui))
        if (auto* tween = fade->GetComponentInChildren<engine::ui::TweenAlpha>()) {
            tween->timeBase = engine::ui::UITweener::TimeBase::Unscaled;
            tween->delay = FADE_OUT_DELAY;
            tween->ResetToBeginning();
            tween->PlayForward();
        }
}

void TransDDOL::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.NeedTemplate("fadeInGui", fadeInGui).NeedTemplate("fadeOutGui", fadeOutGui);
}

}
