/*
 * Adds the horse level-up panel under the main scene's UI root.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/LevelUpPanel.h"

namespace stallwend::scenes {

void AddMainLevelUp(const MainSceneParts& parts) { AddHorseLevelUpPanel(parts.scaffold.uiRoot); }

}
