#pragma once

#include "quests/story/StoryQuest.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// Horses lying on the map whose button the player presses from close by (heal, mate, adopt).
class InteractStoryQuest : public StoryQuest {
public:
    static constexpr int XP_REWARD = 10;

    InteractStoryQuest(int levelReq, std::string name, std::string startDesc, std::string endDesc,
                       std::vector<std::string> horseNames, std::vector<int> horseIDs, InteractType interact,
                       std::string progressText);

    std::vector<std::string> HorseNames;
    std::vector<int> HorseIDs;
    InteractType Interact;
};

}
