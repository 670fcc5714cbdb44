/*
 * Builds a quest from a candidate's kind, quantity and level, leaving its costs behind.
 */
#include "quests/level/Quest.h"

#include "quests/generator/QuestCandidate.h"

namespace QuillmoorGames::Stallwend {

Quest::Quest(int index, int xpReward, const QuestCandidate& candidate)
    : Quest(index, xpReward, candidate.Type, candidate.RequiredQuantity, candidate.RequiredLevel) {}

}
