#pragma once

namespace stallwend::scenes {

// The level-reward panels' and the prize draw's object templates, registered by
// RegisterShopRewardsParts and named on the scene's objects by their builders.
inline constexpr const char* kRewardSpriteEntryTemplate = "RewardSpriteEntry";
inline constexpr const char* kRewardHorseEntryTemplate = "RewardHorseEntry";
inline constexpr const char* kRewardAccessoryEntryTemplate = "RewardAccessoryEntry";
inline constexpr const char* kNextLevelRewardsTemplate = "NextLevelRewardsPanel";
inline constexpr const char* kLevelRewardsTemplate = "LevelRewardsPanel";
inline constexpr const char* kPlayerLevelUpBurstTemplate = "PlayerLevelUp_Burst";
inline constexpr const char* kPlayerLevelUpSustainTemplate = "PlayerLevelUp_Sustain";
inline constexpr const char* kPrizeColumnTemplate = "PrizeColumn";
inline constexpr const char* kPrizeItemTemplate = "PrizeItemPanel";
inline constexpr const char* kPrizeWonParticlesTemplate = "PrizeWonParticles";

}
