#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

class JumpStatMonitor;

// Starts the jump record afresh whenever the player's level moves the offline race into another
// difficulty zone ("previousZone"). It acts when it is made, before the race manager's start
// draws the computer racers' skill from the record.
class JumpStatController : public engine::Behaviour {
public:
    static constexpr const char* PREVIOUS_ZONE_KEY = "previousZone";

    engine::Ref<JumpStatMonitor> jumpStatMonitor;
    engine::Ref<QuillmoorGames::Stallwend::OversightModel> oversightModel;
    int currentZone = 0;
    int previousAIZone = 0;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

    void Awake() override;
};

}
