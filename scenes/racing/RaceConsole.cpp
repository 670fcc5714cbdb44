/*
 * Puts the developer console on the race scene's UI root at fixed positions.
 */
#include "scenes/DevConsole.h"
#include "scenes/racing/RaceSceneFeatures.h"

namespace stallwend::scenes {

void AddRaceConsole(const RaceSceneParts& parts) { AddDevConsole(parts.scaffold.uiRoot, {-620, 340, 0}, {-540, 290, 0}); }

}
