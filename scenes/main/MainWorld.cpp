/*
 * Puts the horse scene components on the scripts object and returns them.
 */
#include "scenes/main/MainSceneFeatures.h"

#include "scenes/HorseTemplates.h"

namespace stallwend::scenes {

MainWorld AddMainWorld(const MainSceneParts& parts) { return {AddHorseSceneComponents(parts.scaffold.scripts)}; }

}
