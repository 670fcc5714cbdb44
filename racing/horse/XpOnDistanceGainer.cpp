/*
 * Pays horse XP as the target moves. Each frame Update measures the straight distance from the
 * last paid position and, once it is long enough, pays one tick scaled by the current zone and
 * moves that position up. SetPreviousPositionToCurrentPosition should run before canGainXp is set,
 * or the first stretch is measured from an old place.
 */
#include "racing/horse/XpOnDistanceGainer.h"

#include "racing/course/DifficultyZoneMonitor.h"

#include "core/hub/OversightModel.h"
#include "core/tables/DifficultyCurves.h"

#include "engine/core/RequiredReferences.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace RacingScripts {

void XpOnDistanceGainer::Start() {
    if (!oversightModel) oversightModel = FindObjectOfType<QuillmoorGames::Stallwend::OversightModel>();
}

void XpOnDistanceGainer::SetNewTarget(engine::Transform& newTarget) { target = engine::Ref<engine::Transform>(&newTarget); }

void XpOnDistanceGainer::SetPreviousPositionToCurrentPosition() {
    if (engine::Transform* t = target.Get()) previousPosition = t->position();
}

void XpOnDistanceGainer::Update() {
    engine::Transform* t = target.Get();
    if (!t || !canGainXp || !oversightModel) return;
    if ((t->position() - previousPosition).sqrMagnitude() <= static_cast<float>(numSqrMagPerTick)) return;
    DifficultyZoneMonitor* zones = DifficultyZoneMonitor::Instance();
    const int zone = std::clamp(zones ? zones->currentZoneIndex : 0, 0, DifficultyZoneMonitor::MAX_ZONES - 1);
    // The product is cut down to a whole number: a tick of 1 at a multiplier of 1.5 pays 1, a tick
    // of 2 pays 3.
    const float multiplier = QuillmoorGames::Stallwend::DifficultyCurves::ZoneXPMultipliers[static_cast<std::size_t>(zone)];
    oversightModel->XpAndLevelBank().AddHorseXP(oversightModel->SelectedHorse(),
                                                static_cast<int>(static_cast<float>(xpGainedPerTick) * multiplier));
    previousPosition = t->position();
}

void XpOnDistanceGainer::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("oversightModel", oversightModel);
}

}
