/*
 * Connects the shared level bar to the hub's XP bank at Start; without a hub nothing is followed.
 */
#include "core/bars/PlayerXPDisplay.h"

#include "core/hub/OversightModel.h"

#include "engine/core/RequiredReferences.h"

namespace QuillmoorGames::Stallwend {

void PlayerXPDisplay::Start() {
    auto* hub = engine::Object::FindObjectOfType<OversightModel>();
    if (!hub) return;
    using B = XPandLevelBank;
    // The getters go in the order points, lower bound, upper bound, level. They share one
    // signature, so a swapped pair would still compile.
    Follow(*hub, hub->XpAndLevelBank(), &B::PlayerXPValueChanged, &B::PlayerLevelChanged, playerLevel,
           {&B::GetPlayerXP, &B::CalcPlayerLowerXPBound, &B::CalcUpperXPBound, &B::PlayerLevel});
}

void PlayerXPDisplay::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("playerLevel", playerLevel);
}

}
