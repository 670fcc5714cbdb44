/*
 * Builds a story quest of the FIND kind: the base class takes everything but the object to find,
 * and the XP reward is fixed.
 */
#include "quests/story/FindStoryQuest.h"

#include <utility>

namespace QuillmoorGames::Stallwend {

FindStoryQuest::FindStoryQuest(int levelReq, std::string name, std::string startDesc, std::string endDesc,
                               int reqAmount, int findObject, std::string progressText)
    : StoryQuest(StoryQuestType::FIND, levelReq, std::move(name), std::move(startDesc), std::move(endDesc), reqAmount,
                 std::move(progressText)),
      FindObject(findObject) {
    XPReward = XP_REWARD;
}

}
