/*
 * Both SetLayer forms have empty bodies, and the delayed one uses neither the object nor the name.
 */
#include "core/common/GameObjectExtensions.h"

namespace QuillmoorGames::Stallwend {

void GameObjectExtensions::SetLayer(engine::GameObject&, std::string_view) {}

void GameObjectExtensions::SetLayer(engine::GameObject&, int) {}

engine::Routine GameObjectExtensions::SetLayerDelayed(engine::GameObject&, std::string) { co_await engine::NextFrame{}; }

}
