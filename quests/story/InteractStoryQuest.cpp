/*
 * Builds an interact quest whose required amount comes from its list of horse ids, not from an
 * argument of its own.
 */
#include "quests/story/InteractStoryQuest.h"

#include <utility>

namespace QuillmoorGames::Stallwend {

InteractStoryQuest::InteractStoryQuest(int levelReq, std::string name, std::string startDesc, std::string endDesc,
                                       std::vector<std::string> horseNames, std::vector<int> horseIDs,
                                       InteractType interact, std::string progressText)
    : StoryQuest(StoryQuestType::INTERACT, levelReq, std::move(name), std::move(startDesc), std::move(endDesc),
                 static_cast<int>(horseIDs.size()), std::move(progressText)),
      HorseNames(std::move(horseNames)), HorseIDs(std::move(horseIDs)), Interact(interact) {
    // Replaces the base default of 4 with 10, in the body because the base constructor takes no
    // reward.
    XPReward = XP_REWARD;
}

}
