/*
 * Restarts a typewriter effect on a timer, adding the effect to the object in Start if it has
 * none.
 */
#include "core/labels/DotDotDot.h"

#include "core/labels/TypewriterEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace QuillmoorGames::Stallwend {

void DotDotDot::Start() {
    typewriter = GetComponent<TypewriterEffect>();
    if (!typewriter) typewriter = &gameObject().AddComponent<TypewriterEffect>();
    typewriter->charsPerSecond = CHARACTERS_PER_SECOND;
    TypeAgain();
}

void DotDotDot::Update() {
    sinceTyped += engine::Time::Current().deltaTime();
    // The small tolerance accepts a sum of frame times that rounding left just under 3.0.
    if (sinceTyped >= REPEAT_SECONDS - 1e-9) TypeAgain();
}

void DotDotDot::TypeAgain() {
    sinceTyped = 0.0;
    if (typewriter) typewriter->ResetToBeginning();
}

}
