#pragma once

#include "core/tables/AccessoryType.h"
#include "core/tables/HorseCurveData.h"
#include "core/tables/TimedEventGroup.h"
#include "core/tables/TimedEventStage.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::prefs {
class ProtectedStore;
}

namespace QuillmoorGames::Stallwend {

// The balance of the whole game. The amounts are constant tables; the horse catalogue and
// the timed-event stages carry run-time state (promotion flags, stage progress), so they
// are built per runtime on first use and dropped with the runtime's other single instances.
//
// Tables by player level: the 40-entry ones are indexed by level - 1, the 41-entry ones by
// the level itself (entry 0 is never read).
class DifficultyCurves {
public:
    DifficultyCurves() = delete;

    // Minutes of waiting that the quest generator aims at per level (index level - 1).
    static constexpr auto TimeSpentPerLevel = std::to_array<float>({
        1, 4, 9, 18, 40, 60, 90, 130, 200, 250, 300, 350, 360, 420, 420, 500, 600, 700, 700, 800,
        850, 900, 1000, 1100, 1200, 1300, 1400, 1600, 1750, 2000, 2200, 2300, 2600, 2700, 2800, 3000, 3200, 3400, 3800, 4000,
    });
    static constexpr auto HorseshoesSpentPerLevel = std::to_array<int>({
        240, 380, 610, 740, 840, 940, 1000, 1100, 1400, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 14256, 15884, 17600,
        19404, 21296, 23276, 25344, 27500, 29744, 32076, 34496, 37004, 39600, 42284, 45056, 47916, 50864, 53900, 57024, 60236, 63536, 66924, 70400,
    });
    static constexpr auto PlayerLevelHorseshoeRewards = std::to_array<int>({
        200, 220, 250, 300, 325, 350, 375, 400, 425, 450, 484, 576, 600, 650, 700, 750, 800, 850, 900, 950,
        1000, 1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1450, 1500, 1550, 1600, 1650, 1700, 1750, 1800, 1850, 1900, 1950,
    });
    static constexpr auto PlayerLevelGemRewards = std::to_array<int>({
        1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3,
        4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6,
    });
    // Gems to complete the level's quests at once; offered only below level 40 and above 0.
    static constexpr auto BuyLevelUpGemCosts = std::to_array<int>({
        0, 0, 15, 20, 20, 20, 25, 25, 35, 35, 45, 75, 90, 120, 150, 195, 210, 225, 225, 225,
        250, 300, 300, 300, 300, 300, 300, 300, 300, 400, 400, 400, 400, 400, 500, 600, 600, 600, 700, 800,
    });

    // Race zones 0..4.
    static constexpr auto ZoneDistances = std::to_array<int>({50, 250, 500, 850, 1300});
    static constexpr auto ZoneXPMultipliers = std::to_array<float>({1.0f, 1.25f, 1.5f, 1.75f, 2.0f});
    static constexpr auto horseSpeeds = std::to_array<float>({7.0f, 8.5f, 9.0f, 9.5f, 11.0f});
    static constexpr auto ContinueCosts = std::to_array<int>({2, 4, 6, 8, 10});

    // Zone in which an offline race starts; entries 41..45 are never read.
    static constexpr auto DifficultyZoneOnPlayerLevel = std::to_array<int>({
        0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
        4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
    });
    static constexpr auto FreeRunLivesPerPlayerLevel = std::to_array<int>({
        0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
        3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4,
    });
    // The energy cap of every horse; a race needs the full cap, so both tables agree.
    static constexpr auto MaxEnergyPerPlayerLevel = std::to_array<int>({
        0, 5, 5, 5, 10, 13, 16, 16, 16, 16, 24, 24, 24, 24, 24, 37, 37, 37, 37, 37,
        51, 51, 51, 51, 51, 77, 77, 77, 77, 77, 123, 123, 123, 123, 123, 209, 209, 209, 209, 209, 417,
    });
    static constexpr auto RequiredEnergyToRace = std::to_array<int>({
        0, 5, 5, 5, 10, 13, 16, 16, 16, 16, 24, 24, 24, 24, 24, 37, 37, 37, 37, 37,
        51, 51, 51, 51, 51, 77, 77, 77, 77, 77, 123, 123, 123, 123, 123, 209, 209, 209, 209, 209, 417,
    });

    // Per zone, the odds of each of the race scene's ten collectable templates; entry 4 is
    // the horseshoe pickup.
    static constexpr std::array<std::array<float, 10>, 5> CollectableOddsPerZone{{
        {0.002f, 0.0f, 0.0f, 0.0f, 0.998f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.002f, 0.0f, 0.0f, 0.00035f, 0.97815f, 0.001f, 0.01f, 0.0065f, 0.002f, 0.0f},
        {0.002f, 0.00025f, 0.0f, 0.00035f, 0.9619f, 0.015f, 0.01f, 0.008f, 0.0025f, 0.0f},
        {0.002f, 0.00025f, 0.0001f, 0.00035f, 0.9613f, 0.015f, 0.01f, 0.008f, 0.002f, 0.001f},
        {0.002f, 0.0005f, 0.00025f, 0.00045f, 0.9608f, 0.015f, 0.01f, 0.008f, 0.002f, 0.001f},
    }};

    // The horseshoes of a level from which race rewards and pickup values are worked out.
    static constexpr auto HorseshoeGrindPerLevel = std::to_array<int>({
        0, 40, 160, 360, 640, 900, 1000, 1000, 1000, 2240, 2000, 2840, 2760, 2760, 2840, 2000, 2240, 2560, 2960, 2440,
        2000, 2640, 3360, 3160, 3040, 3000, 3040, 4160, 4360, 4640, 5000, 5000, 5000, 5000, 5240, 5000, 5840, 5760, 5760, 5840, 5000,
    });

    // By player level 0..49: the least and most accessory kinds an opponent wears.
    static constexpr auto AIHorseAccessoriesPerGlobalLevel = std::to_array<std::pair<float, float>>({
        {0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 2}, {1, 2}, {2, 2}, {2, 2}, {2, 2},
        {2, 3}, {2, 3}, {2, 3}, {3, 3}, {3, 3}, {3, 4}, {3, 4}, {3, 4}, {4, 4}, {4, 4},
        {4, 5}, {4, 5}, {4, 5}, {5, 5}, {5, 5}, {4, 5}, {4, 5}, {4, 5}, {5, 5}, {5, 5},
        {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5},
        {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5}, {5, 5},
    });

    // Player levels at which the eight free stables open, by game version.
    static constexpr auto StableUnlockAtLevelCurveV1 = std::to_array<int>({0, 2, 7, 12, 18, 24, 30, 35});
    static constexpr auto StableUnlockAtLevelCurveV2 = std::to_array<int>({0, 2, 17, 24, 30, 35, 37, 39});
    // Levels whose rewards announce a stable upgrade.
    static constexpr auto StableUpgradeAtLevelCurve = std::to_array<int>({7, 12, 16, 19, 22, 24, 28, 30, 33, 36, 38, 39});
    // Gem price of the next stable, by stables already bought (the fifth is below the fourth).
    static constexpr auto StableBuyCosts = std::to_array<int>({25, 30, 35, 40, 35, 40, 45, 55, 60, 65, 70, 75});
    // From stable level l to l + 1 at index l - 1 (horseshoes, minutes); top level 10.
    static constexpr auto StableUpgradeCosts = std::to_array<int>({600, 800, 900, 1000, 1200, 1500, 3000, 4000, 5000});
    static constexpr auto StableUpgradeTimes = std::to_array<float>({10, 20, 40, 90, 180, 300, 700, 900, 1590});

    // The XP at which each level begins (entry 0 is 0); the level rule is in XPandLevelBank.
    static constexpr auto PlayerXPandLevelCurve = std::to_array<int>({
        0, 12, 36, 76, 136, 196, 316, 496, 736, 1036, 1396, 1816, 2296, 2836, 3436, 4096, 4816, 5596, 6436, 7336,
        8296, 9316, 10396, 11536, 12736, 13996, 15316, 16696, 18136, 19636, 21196, 22816, 24496, 26236, 28036, 29896, 31816, 33796, 35836, 37936,
    });
    static constexpr auto HorseXPandLevelCurve = std::to_array<int>({
        0, 105, 215, 389, 693, 1012, 1347, 1699, 2068, 2456, 2863, 3291, 3829, 4395, 4989, 5613, 6268, 6955, 7712, 8544,
        9459, 10466, 11757, 13179, 14742, 16462, 18353, 20434, 22723, 25240, 28010, 31491, 35321, 39534, 44168, 51814, 60224, 69476, 79653, 90848,
        103162, 116707, 131607, 147997, 166026, 185858, 207673, 231670, 258066, 287102, 319041, 354175, 392822,
    });

    // Horse XP of a first place by horse level (divided by the placing); a level-53 horse gains nothing.
    static constexpr auto XPGainPerRace = std::to_array<int>({
        50, 50, 100, 120, 150, 200, 200, 200, 250, 350, 400, 500, 500, 500, 600, 990, 1040, 1090, 1150, 1260,
        1390, 1530, 1680, 1850, 2030, 2230, 2460, 2700, 2970, 3270, 3600, 3960, 4350, 4790, 5270, 5790, 6370, 7010, 7710, 8480,
        9330, 10260, 11290, 12420, 13660, 15020, 16000, 17000, 18000, 19000, 20000, 21000, 22000, 0,
    });
    // Horseshoes of one training run or simulated race of the hub, by player level.
    static constexpr auto HSGainPerRace = std::to_array<int>({
        100, 100, 100, 110, 121, 133, 146, 161, 177, 195, 214, 225, 236, 248, 261, 274, 287, 302, 317, 333,
        349, 367, 385, 404, 424, 446, 468, 491, 516, 542, 555, 569, 583, 598, 613, 628, 644, 660, 676, 693,
        711, 728, 747, 765, 785, 804, 804, 824, 845, 866, 888, 910, 933, 956, 980,
    });
    // Gems to lift a level-H horse to H + 1 in the prize draw, at index H - 1.
    static constexpr auto HorseLevelUpCosts = std::to_array<int>({
        3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 32, 32, 32, 32, 32,
        32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,
        32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,
    });
    // Gems for the next raise of the prize draw's chance, by raises already made.
    static constexpr auto IncreaseChanceCosts = std::to_array<int>({2, 4, 6, 6});

    // From farm level l to l + 1 at index l - 1; top level 5.
    static constexpr auto FarmUpgradeCosts = std::to_array<int>({600, 1000, 2000, 3000});
    static constexpr auto FarmUpgradeTimes = std::to_array<float>({10, 50, 90, 290});
    // Gems for one more slot, by the farm's current slot count (entry 0 is never charged).
    static constexpr auto FarmAddSlotCosts = std::to_array<int>({5, 10, 20, 35});
    // By FoodType: horseshoes to plant one, minutes to grow it, farm level needed.
    static constexpr auto FoodTypesCosts = std::to_array<int>({50, 60, 75, 100, 120});
    static constexpr auto FoodTypesTimes = std::to_array<float>({1.0f, 1.5f, 2.4f, 6.0f, 12.0f});
    static constexpr auto FoodTypesFarmLevelRequired = std::to_array<int>({1, 2, 3, 4, 5});
    static constexpr auto FarmUpgradeAtLevelCurve = std::to_array<int>({3, 8, 13, 18, 23, 25, 28, 31, 35, 39});

    static constexpr int loginHorseshoeReward = 500;
    static constexpr int visitPageHorseshoeReward = 50;
    static constexpr int HighGroundUnlockLevel = 7;
    static constexpr int BeachUnlockLevel = 15;
    static constexpr int CaveUnlockLevel = 19;
    // Each name is also the area's localisation term.
    static constexpr std::array<std::string_view, 3> AreaNames{"Jump Arena", "Merevale Cove", "Mystic Cave"};
    // Gems to open an area early. (The three constants below are kept but prices come from here.)
    inline static const std::map<std::string, int, std::less<>> AreaCosts{
        {"Jump Arena", 50}, {"Merevale Cove", 190}, {"Mystic Cave", 250}};
    static constexpr int HighGroundCost = 10;
    static constexpr int BeachCost = 20;
    static constexpr int caveCost = 30;

    static constexpr float CURRENCY_DROP_WAIT_HOURS = 5.0f;
    static constexpr auto HorseshoeDropForLevel = std::to_array<int>({
        100, 100, 200, 400, 500, 500, 550, 600, 650, 700, 750, 750, 750, 750, 750, 700, 700, 850, 950, 1000,
        1000, 1100, 1000, 1050, 1000, 1400, 1450, 1500, 1450, 1400, 1000, 800, 700, 650, 600, 500, 400, 300, 250, 250, 250,
    });
    static constexpr auto GemDropForLevel = std::to_array<int>({
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3,
        3, 4, 4, 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    });

    // VIP points at which VIP levels 0..9 begin.
    static constexpr auto VipLevelCurve = std::to_array<int>({0, 100, 300, 850, 1650, 2480, 3350, 4450, 5650, 6990});

    // Player level at which each accessory opens; a value without an entry never opens by level.
    inline static const std::map<HeadAccessory, int> HeadAccUnlockAtLevel{
        {HeadAccessory::Mask1, 8}, {HeadAccessory::Mask2, 1}, {HeadAccessory::Mask3, 5}, {HeadAccessory::Mask4, 2},
        {HeadAccessory::Mask5, 3}, {HeadAccessory::Mask6, 1}, {HeadAccessory::Mask7, 9}, {HeadAccessory::Mask8, 14},
        {HeadAccessory::Mask9, 20}, {HeadAccessory::Mask10, 25}, {HeadAccessory::Mask11, 15}, {HeadAccessory::Mask12, 13},
        {HeadAccessory::Mask13, 30},
    };
    inline static const std::map<BodyAccessory, int> BodyAccUnlockAtLevel{};
    inline static const std::map<LegAccessory, int> LegAccUnlockAtLevel{
        {LegAccessory::LEGWRAP1, 8}, {LegAccessory::LEGWRAP2, 4}, {LegAccessory::LEGWRAP3, 11},
        {LegAccessory::LEGWRAP4, 6}, {LegAccessory::LEGWRAP5, 9}, {LegAccessory::LEGWRAP6, 10},
        {LegAccessory::LEGWRAP7, 13}, {LegAccessory::LEGWRAP8, 13}, {LegAccessory::LEGWRAP9, 14},
        {LegAccessory::LEGWRAP10, 6}, {LegAccessory::LEGWRAP11, 17}, {LegAccessory::LEGWRAP12, 16},
        {LegAccessory::LEGWRAP_SIMPLE_DARK, 1}, {LegAccessory::LEGWRAP_SIMPLE_Pink, 1},
        {LegAccessory::LEGWRAP_SIMPLE_RED, 2}, {LegAccessory::LEGWRAP_SIMPLE_WHITE, 1},
    };
    inline static const std::map<TailAccessory, int> TailAccUnlockAtLevel{
        {TailAccessory::TAILBOW_Blue, 4}, {TailAccessory::TAILBOW_ORANGE, 6}, {TailAccessory::TAILBOW_PURPLE, 17},
        {TailAccessory::TAILBOW_RED, 11}, {TailAccessory::TAILBOW_WHITE, 12},
    };
    inline static const std::map<ManeAccessory, int> ManeAccUnlockAtLevel{
        {ManeAccessory::TAILBOW_Blue, 22}, {ManeAccessory::TAILBOW_ORANGE, 1}, {ManeAccessory::TAILBOW_PURPLE, 7},
        {ManeAccessory::TAILBOW_RED, 18}, {ManeAccessory::TAILBOW_WHITE, 16},
    };
    inline static const std::map<EyeMaterial, int> EyeAccUnlockAtLevel{
        {EyeMaterial::Eye1, 1}, {EyeMaterial::Eye2, 4}, {EyeMaterial::Eye3, 14}, {EyeMaterial::Eye4, 10},
        {EyeMaterial::Eye5, 11}, {EyeMaterial::Eye6, 9}, {EyeMaterial::Eye7, 17}, {EyeMaterial::Eye8, 20},
        {EyeMaterial::Eye9, 24}, {EyeMaterial::Eye10, 26}, {EyeMaterial::Eye11, 28},
    };
    inline static const std::map<ParticleAccessory, int> ParticleAccUnlockAtLevel{
        {ParticleAccessory::RED_CLOUD, 21}, {ParticleAccessory::Blue_CLOUD, 23}, {ParticleAccessory::GREEN_CLOUD, 27},
    };
    inline static const std::map<TrailAccessory, int> TrailAccUnlockAtLevel{
        {TrailAccessory::BLUE, 39}, {TrailAccessory::GREEN, 39}, {TrailAccessory::ORANGE, 40},
        {TrailAccessory::PURPLE, 40}, {TrailAccessory::WHITE, 38},
    };
    // The unlock level of value `value` of a kind, from the kind's map; none when it never
    // opens by level (or the kind is not one of the eight).
    static std::optional<int> AccessoryUnlockLevel(AccessoryType type, int value);

    // The horse catalogue: rows by id, and the same row objects in the order entered.
    static const std::map<int, std::shared_ptr<HorseCurveData>>& HorseCurvesData();
    static const std::vector<std::shared_ptr<HorseCurveData>>& HorseCurvesDataList();
    // The row of a catalogue id; nullptr for an id the catalogue does not hold.
    static std::shared_ptr<HorseCurveData> FindHorseCurveData(int id);

    // 36 stages; group g of the 12 holds stages 3g..3g+2 (the same objects).
    static const std::vector<std::shared_ptr<TimedEventStage>>& TimedEventStages();
    static const std::vector<TimedEventGroup>& TimedEventList();

    // V1 while the protected int "GameVersion" is below 2 (absent reads 0), V2 otherwise;
    // read from the store given at each call.
    static const std::array<int, 8>& StableUnlockAtLevelCurve(const engine::prefs::ProtectedStore& store);

    static int CostToUpgradeStableFromXtoY(int startLevel, int finishLevel);
    static float TimeToUpgradeStableFromXtoY(int startLevel, int finishLevel);
    static int CostToUpgradeFarmFromXtoY(int startLevel, int finishLevel);
    static float TimeToUpgradeFarmFromXtoY(int startLevel, int finishLevel);
    // The player XP of each quest of a level: the level's XP span over the number of quests.
    static int GetXpPerQuestForLevel(int level, int numOfQuests);
    // Gems to finish a timer of `time` minutes at once.
    static int CalcGemSkipCost(float time);
    // The id of the first catalogue row (list order) that opens at exactly this level; -1 when none.
    static int GetHorseUnlockedAtPlayerLevel(int level);
    // The last row, walking the list in order, before the first whose level is above `level`.
    static std::shared_ptr<HorseCurveData> GetLatestUnlockedHorseCurveData(int level);

private:
    struct RuntimeTables;
    static RuntimeTables& Tables();
};

}
