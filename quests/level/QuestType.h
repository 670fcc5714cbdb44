#pragma once

#include <string_view>

namespace QuillmoorGames::Stallwend {

// The seven kinds of level quest; stored and compared as their integer. Their count is the
// number of quest slots of a level.
enum class QuestType { FARM_LEVEL = 0, HORSE_LEVEL = 1, STABLE_LEVEL = 2, RACE = 3, FREE_RUN = 4, FARM_FOOD = 5, FEED_HORSE = 6 };

constexpr int NumQuestTypes = 7;

// A stored kind may be any number; only these seven are quests.
constexpr bool IsQuestType(int value) { return value >= 0 && value < NumQuestTypes; }

// The member's name, for debug text; "Unknown" for a number outside the seven.
constexpr std::string_view QuestTypeName(QuestType type) {
    switch (type) {
    case QuestType::FARM_LEVEL: return "FARM_LEVEL";
    case QuestType::HORSE_LEVEL: return "HORSE_LEVEL";
    case QuestType::STABLE_LEVEL: return "STABLE_LEVEL";
    case QuestType::RACE: return "RACE";
    case QuestType::FREE_RUN: return "FREE_RUN";
    case QuestType::FARM_FOOD: return "FARM_FOOD";
    case QuestType::FEED_HORSE: return "FEED_HORSE";
    }
    return "Unknown";
}

}
