#pragma once

namespace RacingScripts {

// The jump judge's grade of a jump started now.
enum class ClearanceStatus { Neutral = 0, TooEarly = 1, TooLate = 2, Good = 3 };

}
