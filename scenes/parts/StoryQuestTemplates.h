/*
 * Holds the story quests' template names in one place, so that registering a template and asking
 * for it use the same string.
 */
#pragma once

namespace stallwend::scenes {

// The story quests' object templates, registered by RegisterStoryQuestsParts.
inline constexpr const char* kStoryQuestRowTemplate = "StoryQuestPanel";
inline constexpr const char* kHealingPotionTemplate = "StoryHealingPotion";
inline constexpr const char* kChestTemplate = "StoryChest";
inline constexpr const char* kDestinationMarkerTemplate = "StoryDestinationMarker";
inline constexpr const char* kInteractOverlayTemplate = "StoryInteractButton";

}
