#pragma once

#include <array>

namespace stallwend::scenes {

// The main scene's object templates, registered by RegisterMainSceneParts and named on the
// scene's objects by its builders: a stable per level (index level - 1), the stables' timer,
// the equip tile and the two effects of the horse level-up.
inline constexpr std::array<const char*, 10> kStableTemplates = {
    "Stable_Level1", "Stable_Level2", "Stable_Level3", "Stable_Level4", "Stable_Level5",
    "Stable_Level6", "Stable_Level7", "Stable_Level8", "Stable_Level9", "Stable_Level10"};
inline constexpr const char* kStableTimerTemplate = "StableTimeDelay";
inline constexpr const char* kEquipTileTemplate = "EquipItemPanel";
inline constexpr const char* kLevelUpBurstTemplate = "HorseLevelUp_Burst";
inline constexpr const char* kLevelUpSustainTemplate = "HorseLevelUp_Sustain";

}
