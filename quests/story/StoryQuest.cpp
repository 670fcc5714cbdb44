/*
 * Moves the texts into the quest and leaves ID, Progress and XPReward at their header defaults,
 * for other code to change.
 */
#include "quests/story/StoryQuest.h"

#include <utility>

namespace QuillmoorGames::Stallwend {

StoryQuest::StoryQuest(StoryQuestType type, int levelReq, std::string name, std::string startDesc,
                       std::string endDesc, int reqAmount, std::string progressText)
    : Type(type), Name(std::move(name)), QuestStartDesc(std::move(startDesc)), QuestEndDec(std::move(endDesc)),
      LevelReq(levelReq), ReqAmount(reqAmount), ProgressTerm(std::move(progressText)) {}

}
