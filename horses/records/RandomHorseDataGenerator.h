#pragma once

#include "horses/records/HorseData.h"

namespace QuillmoorGames::Stallwend {

// Looks for the computer-driven opponents of an offline race: a base look near the player's
// level, dressed with a random number of random accessories.
class RandomHorseDataGenerator {
public:
    // horseLevel is accepted and not used.
    HorseData GenerateRandomHorseData(int horseLevel, int globalLevel);

    // The list position of the last look picked, shared by all generators of the process.
    static int PreviousHorseIndex();

private:
    struct SharedState;
};

}
