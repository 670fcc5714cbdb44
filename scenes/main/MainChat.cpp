#include "scenes/main/MainSceneFeatures.h"

#include "scenes/ChatKit.h"

namespace stallwend::scenes {

void AddMainChat(const MainSceneParts& parts) { AddChat(parts.scaffold, {440, 250, 0}); }

}
