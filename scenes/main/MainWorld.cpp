#include "scenes/main/MainSceneFeatures.h"

#include "scenes/HorseTemplates.h"

namespace stallwend::scenes {

void AddMainWorld(const MainSceneParts& parts) { AddHorseSceneComponents(parts.scaffold.scripts); }

}
