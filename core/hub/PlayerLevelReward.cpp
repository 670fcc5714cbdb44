/*
 * Turns the balance tables into one reward record per player level and keeps the full set. The
 * first call to GetPlayerLevelRewards builds a RewardTable, whose constructor runs ForLevel for
 * levels 1 to 40 with the protected store; later calls read the same vector until a profile wipe
 * drops it. ForLevel can also be called directly and then computes afresh, leaving the kept set
 * alone.
 */
#include "core/hub/PlayerLevelReward.h"

#include "core/tables/DifficultyCurves.h"
#include "core/flow/ProfileReset.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {

// The table is a process-wide mirror of the balance tables and the stored game version, so
// the one reset drops it with the rest.
struct RewardTable {
    explicit RewardTable(engine::Runtime& rt) {
        // Registered in the constructor, so a table rebuilt after a wipe registers again. Without
        // this, stable unlocks worked out from the old stored game version would outlive the wipe.
        rt.Single<ProfileReset>().DropOnWipe<RewardTable>();
        rewards.reserve(PlayerLevelReward::MAX_PLAYER_LEVEL);
        // Ascending order puts level n at index n - 1, which readers of the vector rely on.
        for (int level = 1; level <= PlayerLevelReward::MAX_PLAYER_LEVEL; ++level)
            rewards.push_back(PlayerLevelReward::ForLevel(level, rt.GetProtectedPrefs()));
    }
    std::vector<PlayerLevelReward> rewards;
};

template <class Table>
bool Holds(const Table& table, int level) {
    return std::find(table.begin(), table.end(), level) != table.end();
}

// Appends each entry whose unlock level matches, so one level can unlock several accessories of a
// type, or none.
template <class Map>
void AddUnlocks(std::vector<Accessory>& out, AccessoryType type, const Map& table, int level) {
    for (const auto& [value, unlockLevel] : table)
        if (unlockLevel == level) out.emplace_back(type, static_cast<int>(value));
}

}

PlayerLevelReward::PlayerLevelReward(int horseshoes, int gems, int horseUnlocked, bool stableUnlocked,
                                     bool stableUpgraded, bool farmUpgraded, int freeRunLives, AreaReward areaUnlocked,
                                     std::vector<Accessory> accessoriesUnlocked)
    : horseshoes(horseshoes), gems(gems), horseUnlocked(horseUnlocked), stableUnlocked(stableUnlocked),
      stableUpgraded(stableUpgraded), farmUpgraded(farmUpgraded), freeRunLives(freeRunLives),
      areaUnlocked(areaUnlocked), accessoriesUnlocked(std::move(accessoriesUnlocked)) {}

const std::vector<PlayerLevelReward>& PlayerLevelReward::GetPlayerLevelRewards() {
    return engine::Runtime::Current().Single<RewardTable>().rewards;
}

PlayerLevelReward PlayerLevelReward::ForLevel(int level, const engine::prefs::ProtectedStore& store) {
    using DC = DifficultyCurves;
    // Only the table index is clamped: level 45 would read the amounts at index 39, while the
    // unlock checks below still compare against 45.
    const int index = std::clamp(level, 1, MAX_PLAYER_LEVEL) - 1;
    // Yields the new total, not the gain: level 5 compares entries 5 and 4, so values 3 and 2 give
    // 3, while equal or falling values give NONE. Level 40 reads index 40, so this table needs at
    // least 41 entries.
    const int lives = DC::FreeRunLivesPerPlayerLevel[index + 1] > DC::FreeRunLivesPerPlayerLevel[index]
                          ? DC::FreeRunLivesPerPlayerLevel[index + 1]
                          : NONE;
    AreaReward area = AreaReward::NONE;
    // A reward carries one area, so if two shared an unlock level the later check would win.
    if (level == DC::HighGroundUnlockLevel) area = AreaReward::HIGH_GROUND;
    if (level == DC::BeachUnlockLevel) area = AreaReward::BEACH;
    if (level == DC::CaveUnlockLevel) area = AreaReward::CAVE;
    std::vector<Accessory> accessories;
    AddUnlocks(accessories, AccessoryType::HEAD, DC::HeadAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::BODY, DC::BodyAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::LEG, DC::LegAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::TAIL, DC::TailAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::MANE, DC::ManeAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::EYE, DC::EyeAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::PARTICLE, DC::ParticleAccUnlockAtLevel, level);
    AddUnlocks(accessories, AccessoryType::TRAIL, DC::TrailAccUnlockAtLevel, level);
    return PlayerLevelReward(DC::PlayerLevelHorseshoeRewards[index], DC::PlayerLevelGemRewards[index],
                             DC::GetHorseUnlockedAtPlayerLevel(level),
                             Holds(DC::StableUnlockAtLevelCurve(store), level),
                             Holds(DC::StableUpgradeAtLevelCurve, level), Holds(DC::FarmUpgradeAtLevelCurve, level),
                             lives, area, std::move(accessories));
}

std::string PlayerLevelReward::ToString() const {
    auto b = [](bool v) { return std::string(v ? "True" : "False"); };
    return "Horseshoes:" + std::to_string(horseshoes) + ", Gems:" + std::to_string(gems) + ", " +
           "HorseUnlocked:" + std::to_string(horseUnlocked) + ", StableUnlocked:" + b(stableUnlocked) +
           ", StableUpgraded:" + b(stableUpgraded) + ", FarmUpgraded:" + b(farmUpgraded) +
           "FreeRunLives:" + std::to_string(freeRunLives) +
           ", AccessoriesUnlocked:" + std::to_string(accessoriesUnlocked.size());
}

}
