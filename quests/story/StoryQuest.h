#pragma once

#include "quests/story/StoryQuestType.h"

#include <string>

namespace QuillmoorGames::Stallwend {

// One chapter of the story: its kind, its texts (localisation terms), the player level from
// which the log offers it, how many items or horses it asks for and the horse XP it pays.
// Progress is kept in memory; the runner sets it from the stored state.
class StoryQuest {
public:
    static constexpr int DEFAULT_XP_REWARD = 4;

    StoryQuest(StoryQuestType type, int levelReq, std::string name, std::string startDesc, std::string endDesc,
               int reqAmount, std::string progressText);
    virtual ~StoryQuest() = default;

    int ID = 0;
    StoryQuestType Type;
    std::string Name;
    std::string QuestStartDesc;
    std::string QuestEndDec;
    int LevelReq;
    int ReqAmount;
    // Empty for the quests whose banner names no progress.
    std::string ProgressTerm;
    int Progress = 0;
    int XPReward = DEFAULT_XP_REWARD;
};

}
