/*
 * Answers with the engine's own in-hierarchy flag for the object, unchanged.
 */
#include "ui/GameObjectActivity.h"

#include "engine/core/GameObject.h"

namespace QuillmoorGames::Stallwend {

bool GetActive(const engine::GameObject& object) { return object.activeInHierarchy(); }

}
