#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class DynamicLocalizedUILabel;

namespace QuillmoorGames::Stallwend {
class RaceEvents;
}

namespace RacingScripts {

// The lobby of a race that the game made an offline one though the player asked to race online
// (the server refused the connection, could not be reached, or the connection was lost): says so,
// against computer horses, until the race starts. A race the lost connection cut short, as it ran
// or at its countdown, gave its energy back: that is said too, with the ways on (this race, or
// home).
class OfflineRaceNotice : public engine::Behaviour {
public:
    static constexpr const char* SERVER_FULL_TERM = "Race_OfflineServerFull";
    static constexpr const char* SERVER_UNREACHABLE_TERM = "Race_OfflineUnreachable";
    static constexpr const char* CONNECTION_LOST_TERM = "Race_OfflineConnectionLost";
    static constexpr const char* RACE_CUT_SHORT_TERM = "Race_OfflineRaceCutShort";
    static constexpr const char* COUNTDOWN_CUT_TERM = "Race_OfflineCountdownCut";
    static constexpr const char* ENERGY_PARAM = "ENERGY";

    engine::Ref<DynamicLocalizedUILabel> label;
    engine::Ref<QuillmoorGames::Stallwend::RaceEvents> race;

    void Start() override;
    void DeclareRequiredReferences(engine::RequiredReferences& refs) const override;

private:
    void Hide();
    engine::Subscription started;
};

}
