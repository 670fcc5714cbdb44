#pragma once

namespace RacingScripts {

// The race machine's five states, in the order of its state components.
enum class RACESTATUS { WAITING = 0, READYING_UP = 1, COUNTING_DOWN = 2, ACTIVE = 3, COMPLETE = 4 };
inline constexpr int kRaceStates = 5;

}
