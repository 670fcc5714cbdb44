#pragma once

#include "engine/math/Vector3.h"

#include <string>

namespace engine {
class Transform;
}

namespace QuillmoorGames::Stallwend {
class TransDDOL;
}

namespace stallwend::scenes {

// A button that asks the scene router for a change of scene (one of its Load* operations),
// as the play scenes' ways out that later subsystems will put on their own buttons.
void MakeRouterButton(const std::string& name, engine::Transform& parent, const std::string& text,
                      bool (QuillmoorGames::Stallwend::TransDDOL::*load)(), engine::Vector3 at);

}
