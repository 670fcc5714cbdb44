#include "racing/results/RaceRewardDivisor.h"

#include "core/hub/OversightModel.h"

namespace RacingScripts {

int RaceRewardDivisor::Divisor(int questRaces, int questFreeruns, int playerLevel) {
    const int asked = questRaces + questFreeruns;
    if (asked > 0) return asked;
    // ceil(level x 0.5) in integers: level 1 gives 1, 2 gives 1, 3 gives 2.
    return playerLevel > 0 ? (playerLevel + 1) / 2 : 0;
}

int RaceRewardDivisor::Divisor(const QuillmoorGames::Stallwend::OversightModel& hub) {
    // The level quests' counts join here once the quests model is built; until then the
    // current level's quests ask for no races.
    return Divisor(0, 0, hub.XpAndLevelBank().PlayerLevel());
}

}
