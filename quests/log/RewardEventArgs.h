#pragma once

#include "core/common/IntIdEventArgs.h"

namespace QuillmoorGames::Stallwend::MainScene {

// A reward at the end of a claim's sequence: the quest slot as ID and the amounts to pay.
struct RewardEventArgs : IntIdEventArgs {
    RewardEventArgs(int id, int horseshoes, int gems, int playerXp, int horseXp, int energy)
        : IntIdEventArgs(id), Horseshoes(horseshoes), Gems(gems), PlayerXP(playerXp), HorseXP(horseXp), Energy(energy) {}
    const int Horseshoes;
    const int Gems;
    const int PlayerXP;
    const int HorseXP;
    const int Energy;
};

}
