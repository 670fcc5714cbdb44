/*
 * Checks once, on waking, whether the player's level now falls in another difficulty zone than the
 * stored one, and if so resets the jump record and stores the new zone.
 */
#include "racing/agents/JumpStatController.h"

#include "racing/agents/JumpStatMonitor.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"

#include <algorithm>

namespace RacingScripts {

void JumpStatController::Awake() {
    if (!jumpStatMonitor) jumpStatMonitor = FindObjectOfType<JumpStatMonitor>();
    if (!oversightModel) oversightModel = FindObjectOfType<QuillmoorGames::Stallwend::OversightModel>();
    // The hub is made before the race's parts, so its banks are there when this wakes.
    const auto levels = oversightModel ? oversightModel->SharedXpAndLevelBank() : nullptr;
    if (oversightModel && !levels) {
        engine::Log::Warning("race: the jump record's zone check found the hub without its banks; the record stays");
        return;
    }
    auto& store = runtime().GetProtectedPrefs();
    // No stored zone reads as zone 0, so a first run in zone 0 leaves the record alone.
    previousAIZone = store.GetInt(PREVIOUS_ZONE_KEY, 0);
    const auto& table = QuillmoorGames::Stallwend::DifficultyCurves::DifficultyZoneOnPlayerLevel;
    const int level = levels ? levels->PlayerLevel() : 0;
    // Levels past the end of the table use its last zone; without a hub the level is 0.
    currentZone = table[static_cast<std::size_t>(std::clamp(level, 0, static_cast<int>(table.size()) - 1))];
    if (currentZone == previousAIZone) return;
    if (jumpStatMonitor) jumpStatMonitor->ResetStats();
    store.SetInt(PREVIOUS_ZONE_KEY, currentZone);
    previousAIZone = currentZone;
}

}
