#pragma once

namespace QuillmoorGames::Stallwend {
class OversightModel;
}

namespace RacingScripts {

// What a race's horseshoes are divided by, shared by the placement reward and the course's
// horseshoe pickups: the races and free runs the current level's quests ask for, or, when they
// ask for none, ceil(player level x 0.5).
struct RaceRewardDivisor {
    static int Divisor(int questRaces, int questFreeruns, int playerLevel);
    static int Divisor(const QuillmoorGames::Stallwend::OversightModel& hub);
};

}
