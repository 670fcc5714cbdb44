/*
 * Passes the target frame rate to the runtime once, in Awake.
 */
#include "core/effects/FramerateTest.h"

#include "engine/core/Runtime.h"

namespace QuillmoorGames::Stallwend {

void FramerateTest::Awake() { runtime().SetTargetFrameRate(TARGET_FRAME_RATE); }

}
