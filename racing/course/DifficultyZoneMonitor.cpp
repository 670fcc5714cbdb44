/*
 * Keeps the current difficulty zone and moves it by direct choice or by the distance run, telling
 * listeners through its events. UpdateDistance compares the distance with the current zone's limit
 * and calls GoNextZone, while SetHighScoreIfCan judges the last distance it stored.
 */
#include "racing/course/DifficultyZoneMonitor.h"

#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"

#include "engine/core/KeptInstance.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"

namespace RacingScripts {

using QuillmoorGames::Stallwend::DifficultyCurves;

DifficultyZoneMonitor* DifficultyZoneMonitor::Instance() { return engine::KeptInstance<DifficultyZoneMonitor>::Get(); }

void DifficultyZoneMonitor::Awake() { engine::KeptInstance<DifficultyZoneMonitor>::Set(*this); }

void DifficultyZoneMonitor::GoToZone(int zoneIndex) {
    // An index outside 0 to 4 leaves the zone as it is, yet ZoneChanged is still raised.
    if (zoneIndex >= 0 && zoneIndex < MAX_ZONES) currentZoneIndex = zoneIndex;
    ZoneChanged.Raise();
}

void DifficultyZoneMonitor::GoNextZone() {
    if (maxZoneReached) return;
    ++currentZoneIndex;
    if (auto* sound = QuillmoorGames::Stallwend::SoundManager::Instance(); sound && zoneReachedClip)
        sound->PlayOnce(zoneReachedClip);
    // A step past zone 4 makes the index 5: it is put back to 4, further steps are blocked and
    // neither event is raised.
    if (currentZoneIndex == MAX_ZONES) {
        maxZoneReached = true;
        currentZoneIndex = MAX_ZONES - 1;
        return;
    }
    ZoneReached.Raise();
    ZoneChanged.Raise();
}

void DifficultyZoneMonitor::UpdateDistance(float distance) {
    totalDis = distance;
    const int last = static_cast<int>(DifficultyCurves::ZoneDistances.size()) - 1;
    // One call climbs one zone at most, so a jump over two limits needs two calls.
    if (currentZoneIndex < last &&
        distance > static_cast<float>(DifficultyCurves::ZoneDistances[static_cast<std::size_t>(currentZoneIndex)]))
        GoNextZone();
}

void DifficultyZoneMonitor::Reset() {
    newHighScoreAchieved = false;
    currentZoneIndex = 0;
    totalDis = 0;
    ZoneChanged.Raise();
}

void DifficultyZoneMonitor::SetHighScoreIfCan() {
    auto& store = runtime().GetProtectedPrefs();
    highScore = store.GetFloat(HIGH_SCORE_KEY, 0.0f);
    // An equal distance is no new record and is not written.
    if (highScore < totalDis) {
        highScore = totalDis;
        store.SetFloat(HIGH_SCORE_KEY, highScore);
        newHighScoreAchieved = true;
    }
}

void DifficultyZoneMonitor::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("zoneReachedClip", zoneReachedClip);
}

}
