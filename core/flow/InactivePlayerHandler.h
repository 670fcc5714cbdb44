#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <vector>

namespace engine {
class Scene;
}

namespace QuillmoorGames::Stallwend {

class InactivityTimer;

// Sends an idle online player to the main scene offline (once: an offline player stays where it
// is), and restarts at the boot scene when the application goes to the background while online,
// unless something holds the game open.
// Neither happens before the first run is over ("Mode" is "Game"): the intro, the profile
// screen and the tutorial are never interrupted.
class InactivePlayerHandler : public engine::Behaviour {
public:
    static constexpr const char* BOOT_SCENE = "Init";
    static constexpr const char* MAIN_SCENE = "MainScene";
    static constexpr double CLOSE_DELAY = 1.0;

    bool keepOpen = false;
    // The idle limit took a player who was online to the offline main scene, and the player has
    // not been told yet (the main scene tells, OfflineNotice); kept across scene loads, so that a
    // notice still up when the scene goes is shown again in the next.
    bool dropUntold = false;

    void SetKeepOpen(bool open);
    void KeepOpen();
    void CloseTimer();

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    bool FirstRunOver() const;
    void OnPlayerInactive();
    void OnSceneLoaded(engine::Scene& scene);
    engine::Routine CloseAfterDelay();

    InactivityTimer* inactivityTimer = nullptr;
    std::vector<engine::Subscription> mainSceneSubscriptions;
    engine::RoutineHandle pendingClose;
};

}
