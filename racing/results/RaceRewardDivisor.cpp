#include "racing/results/RaceRewardDivisor.h"

#include "core/hub/OversightModel.h"
#include "quests/level/QuestsModel.h"

namespace RacingScripts {

int RaceRewardDivisor::Divisor(int questRaces, int questFreeruns, int playerLevel) {
    const int asked = questRaces + questFreeruns;
    if (asked > 0) return asked;
    // ceil(level x 0.5) in integers: level 1 gives 1, 2 gives 1, 3 gives 2.
    return playerLevel > 0 ? (playerLevel + 1) / 2 : 0;
}

int RaceRewardDivisor::Divisor(const QuillmoorGames::Stallwend::OversightModel& hub) {
    auto* quests = hub.Model<QuillmoorGames::Stallwend::QuestsModel>();
    return Divisor(quests ? quests->GetNumQuestRaces() : 0, quests ? quests->GetNumQuestFreeruns() : 0,
                   hub.XpAndLevelBank().PlayerLevel());
}

}
