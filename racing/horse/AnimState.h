#pragma once

namespace RacingScripts {

// The race horse's animation state, sent to its animator as "movementStatus".
enum class AnimState { IDLE = 0, OUTOFENERGY = 1, JUMPING = 2, GALLOPING = 3, BOOSTING = 4, TROTTING = 5, CELEBRATING = 6, EATING = 7 };

}
