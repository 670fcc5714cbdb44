#pragma once

namespace engine {
class GameObject;
}

namespace QuillmoorGames::Stallwend {

// Whether the object is active in the scene hierarchy.
bool GetActive(const engine::GameObject& object);

}
