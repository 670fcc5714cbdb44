/*
 * Turns the object in its own space each frame, scaled by frame time; a longer Axis turns it
 * faster.
 */
#include "core/effects/RotateObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace QuillmoorGames::Stallwend {

void RotateObject::Update() {
    transform().Rotate(Axis * (static_cast<float>(engine::Time::Current().deltaTime()) * Speed), engine::Space::Self);
}

}
