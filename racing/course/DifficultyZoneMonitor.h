#pragma once

#include "core/sound/SoundManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace RacingScripts {

// The race scene's difficulty zone (0 to 4): it picks the obstacle blocks and the horses' speed,
// rises with a free run's distance and keeps the free-run high score ("freerunHighScore").
// One per race scene, reached through Instance() of the current runtime.
class DifficultyZoneMonitor : public engine::Behaviour {
public:
    static constexpr int MAX_ZONES = 5;
    static constexpr const char* HIGH_SCORE_KEY = "freerunHighScore";

    int currentZoneIndex = 0;
    bool maxZoneReached = false;
    float totalDis = 0.0f;
    float highScore = 0.0f;
    bool newHighScoreAchieved = false;
    QuillmoorGames::Stallwend::Clip zoneReachedClip;
    // The zone changed (the horses take its speed).
    engine::Event<> ZoneChanged;
    // A free run reached a new zone (the HUD's banner).
    engine::Event<> ZoneReached;

    // The scene's monitor, none outside a race scene.
    static DifficultyZoneMonitor* Instance();

    void GoToZone(int zoneIndex);
    void GoNextZone();
    void UpdateDistance(float distance);
    void Reset();
    void SetHighScoreIfCan();
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
};

}
