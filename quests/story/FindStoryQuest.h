#pragma once

#include "quests/story/StoryQuest.h"

namespace QuillmoorGames::Stallwend {

// A hunt for items on the main map: FindObject 0 a healing potion, 1 a chest.
class FindStoryQuest : public StoryQuest {
public:
    static constexpr int XP_REWARD = 30;

    FindStoryQuest(int levelReq, std::string name, std::string startDesc, std::string endDesc, int reqAmount,
                   int findObject, std::string progressText);

    int FindObject;
};

}
