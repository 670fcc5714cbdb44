#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace stallwend::scenes {

// Names the developer tools' objects have in both play scenes.
inline constexpr const char* kConsoleName = "DevConsole";
inline constexpr const char* kConsoleOpenerName = "ConsoleOpener";
inline constexpr const char* kFoodHackButtonName = "FoodHackButton";
inline constexpr const char* kDevTestComponentsName = "DevTestComponents";

// The developer tools of a play scene (developer builds only): the console with its window
// "Input" and text input "TextField" under the UI root, its opener button (three quick taps),
// the food button, and the object of the small test components.
void AddDevConsole(engine::GameObject& uiRoot, engine::Vector3 openerAt, engine::Vector3 foodButtonAt);

}
