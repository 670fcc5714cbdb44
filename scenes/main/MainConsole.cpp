/*
 * Puts the developer console under the main scene's UI root.
 */
#include "scenes/DevConsole.h"
#include "scenes/main/MainSceneFeatures.h"

namespace stallwend::scenes {

void AddMainConsole(const MainSceneParts& parts) { AddDevConsole(parts.scaffold.uiRoot, {-620, 340, 0}, {-540, 290, 0}); }

}
