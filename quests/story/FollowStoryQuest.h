#pragma once

#include "quests/story/StoryQuest.h"

#include <vector>

namespace QuillmoorGames::Stallwend {

// Horses to ride up to and lead to a destination point; one horse per name term and look id.
class FollowStoryQuest : public StoryQuest {
public:
    static constexpr int XP_REWARD = 20;

    FollowStoryQuest(int levelReq, std::string nameTerm, std::string startDescTerm, std::string endDescTerm,
                     std::vector<std::string> horseNameTerms, std::vector<int> horseIDs, int dest,
                     std::string progressTextTerm);

    std::vector<std::string> HorseNames;
    std::vector<int> HorseIDs;
    int Destination;
};

}
