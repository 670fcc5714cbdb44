/*
 * Builds a follow quest by passing the shared fields to StoryQuest and keeping the horse lists and
 * the destination.
 */
#include "quests/story/FollowStoryQuest.h"

#include <utility>

namespace QuillmoorGames::Stallwend {

// The base reads horseIDs.size() before the list is moved into HorseIDs, so two ids ask for two
// horses.
FollowStoryQuest::FollowStoryQuest(int levelReq, std::string nameTerm, std::string startDescTerm,
                                   std::string endDescTerm, std::vector<std::string> horseNameTerms,
                                   std::vector<int> horseIDs, int dest, std::string progressTextTerm)
    : StoryQuest(StoryQuestType::FOLLOW, levelReq, std::move(nameTerm), std::move(startDescTerm),
                 std::move(endDescTerm), static_cast<int>(horseIDs.size()), std::move(progressTextTerm)),
      HorseNames(std::move(horseNameTerms)), HorseIDs(std::move(horseIDs)), Destination(dest) {
    XPReward = XP_REWARD;
}

}
