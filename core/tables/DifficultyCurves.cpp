/*
 * Holds the parts of the game balance that need code: the horse catalogue, the timed-event stages
 * and their groups, and the lookups and sums over the constant tables. Fixed rows in the unnamed
 * namespace are turned into shared objects once per runtime, when an accessor first goes through
 * Tables(). The map and the list hold the same horse rows, and the stage list and the groups hold
 * the same stages, so a change made through one is seen through the other. The cost, time, XP and
 * unlock-level functions read just the constant arrays and maps, so calling them does not build
 * the catalogue.
 */
#include "core/tables/DifficultyCurves.h"

#include "core/flow/ProfileReset.h"

#include "core/tables/FoodType.h"

#include "engine/core/Runtime.h"
#include "engine/prefs/ProtectedStore.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace QuillmoorGames::Stallwend {

// The tables take their length from their initialisers, so a dropped or doubled number would still
// compile and shift each later level by one. These checks pin the lengths that level-based
// indexing relies on: 40 where the index is level - 1, 41 where it is the level itself. The
// upgrade cost and time tables need no check here, because the sums below take their length from
// the array type.
static_assert(DifficultyCurves::TimeSpentPerLevel.size() == 40);
static_assert(DifficultyCurves::HorseshoesSpentPerLevel.size() == 40);
static_assert(DifficultyCurves::PlayerLevelHorseshoeRewards.size() == 40);
static_assert(DifficultyCurves::PlayerLevelGemRewards.size() == 40);
static_assert(DifficultyCurves::BuyLevelUpGemCosts.size() == 40);
static_assert(DifficultyCurves::DifficultyZoneOnPlayerLevel.size() == 46);
static_assert(DifficultyCurves::FreeRunLivesPerPlayerLevel.size() == 41);
static_assert(DifficultyCurves::MaxEnergyPerPlayerLevel.size() == 41);
static_assert(DifficultyCurves::RequiredEnergyToRace.size() == 41);
static_assert(DifficultyCurves::HorseshoeGrindPerLevel.size() == 41);
static_assert(DifficultyCurves::AIHorseAccessoriesPerGlobalLevel.size() == 50);
static_assert(DifficultyCurves::PlayerXPandLevelCurve.size() == 40);
static_assert(DifficultyCurves::HorseXPandLevelCurve.size() == 53);
static_assert(DifficultyCurves::XPGainPerRace.size() == 54);
static_assert(DifficultyCurves::HSGainPerRace.size() == 55);
static_assert(DifficultyCurves::HorseLevelUpCosts.size() == 53);
static_assert(DifficultyCurves::HorseshoeDropForLevel.size() == 41);
static_assert(DifficultyCurves::GemDropForLevel.size() == 41);
static_assert(DifficultyCurves::FarmUpgradeAtLevelCurve.size() == 10);

namespace {

constexpr const char* GAME_VERSION_KEY = "GameVersion";

// The rows are filled by position, and several neighbouring fields are plain integers, so two
// swapped numbers would compile unnoticed. For example, {75, "White Pegasus", 35, 10, 6000, 500,
// 255} is id 75, opened at level 35, stable level 10, cost 6000, delay 500 and 255 gems to unlock
// early.
struct RegularHorse {
    int id;
    const char* name;
    int level;
    int stableLevel;
    int cost;
    float delay;
    int gemUnlockCost;
};

// Entered in this order, which is the list order (not sorted by id or level).
constexpr RegularHorse regularHorses[] = {
    {0, "Bay Mustang", 1, 1, 500, 1, 5},
    {1, "Black Mustang", 2, 1, 800, 0.5f, 20},
    {75, "White Pegasus", 35, 10, 6000, 500, 255},
    {76, "Black Pegasus", 36, 10, 7000, 700, 275},
    {2, "Dapple Grey Mustang", 3, 2, 800, 16, 20},
    {3, "Appaloosa Mustang", 4, 2, 1550, 20, 20},
    {5, "Piebald Mustang", 5, 3, 1800, 35, 20},
    {6, "Skewbald Mustang", 6, 3, 1800, 35, 20},
    {15, "Palomino Shetland Pony", 9, 4, 2000, 40, 25},
    {16, "White Shetland Pony", 10, 5, 2200, 50, 35},
    {17, "Red Roan Shetland Pony", 11, 5, 2200, 55, 30},
    {18, "Dapple Grey Shetland Pony", 12, 5, 2250, 60, 30},
    {25, "Bay Clydesdale", 14, 6, 2250, 70, 30},
    {26, "Brown Clydesdale", 15, 6, 2250, 80, 30},
    {27, "Palomino Clydesdale", 16, 6, 2250, 100, 35},
    {28, "Piebald Clydesdale", 17, 7, 2250, 126, 35},
    {29, "Shire Horse", 19, 7, 2250, 175, 35},
    {30, "Blue Roan Clydesdale", 18, 7, 2250, 150, 35},
    {40, "Friesian", 21, 7, 3000, 200, 65},
    {41, "Appaloosa Sport Friesian", 22, 8, 3500, 225, 65},
    {42, "Piebald Sport Friesian", 24, 8, 3500, 250, 65},
    {50, "Black Foal", 25, 8, 4500, 275, 95},
    {51, "White Foal", 26, 8, 4700, 275, 95},
    {52, "Chestnut Foal", 27, 9, 3000, 300, 110},
    {53, "Black and White Foal", 28, 9, 3500, 325, 105},
    {54, "Palomino Foal", 29, 9, 4000, 350, 105},
    {55, "Piebald Foal", 30, 10, 4500, 375, 110},
    {65, "White Unicorn", 32, 10, 5500, 400, 190},
    {66, "Magical Blue Unicorn", 33, 10, 6500, 450, 190},
    {67, "Magical Pink Unicorn", 34, 10, 6000, 475, 190},
    {77, "Magical Blue Pegasus", 37, 10, 8000, 900, 255},
    {78, "Unicorn Pegasus", 37, 10, 9000, 1500, 300},
    {79, "Baby Pegasus", 40, 10, 10000, 2000, 350},
};

// Has no level, cost or delay of its own: the catalogue gives all special horses the same fixed
// figures, and a row differs from its neighbours in id, name and value alone.
struct SpecialHorse {
    int id;
    const char* name;
    int value; // gem unlock cost for event horses, VIP level for VIP horses
};

// BuildStages names these ids as horse rewards, in this order: the stage of level 3 gives 200, the
// one of level 6 gives 201, and so on to 211 at level 36. An id changed here has to be changed
// there too, since nothing checks the two against each other.
constexpr SpecialHorse eventRewardHorses[] = {
    {200, "Night Mustang", 200}, {201, "Galaxy Mustang", 210}, {202, "Ethereal Pony", 255},
    {203, "Fire Clydesdale", 270}, {204, "Darkfire Friesian", 300}, {205, "Night Foal", 320},
    {206, "Fire Foal", 350}, {207, "Starfire Pegasus", 400}, {208, "Galaxy Pegasus", 450},
    {209, "Sunset Pegasus", 500}, {210, "Night Baby Pegasus", 500}, {211, "Ethereal Pegasus Pony", 500},
};

// Several VIP rows share a name; each is its own catalogue id with its own base look.
constexpr SpecialHorse vipHorses[] = {
    {191, "Fantasy Friesian", 9}, {192, "Friesian Fantasy Unicorn", 9}, {193, "White Friesian Unicorn", 9},
    {180, "Dark Baby Pegasus", 8}, {181, "Fantasy Baby Pegasus", 8}, {182, "White Unicorn Pegasus", 8},
    {183, "Fantasy Baby Pegasus", 8}, {169, "Unicorn Pony", 7}, {170, "Fantasy Pegasus", 7},
    {171, "Unicorn Pony", 7}, {172, "Fantasy Pony", 7}, {158, "Baby Unicorn", 6},
    {159, "Baby Appaloosa", 6}, {160, "Fantasy Pegasus Pony", 6}, {161, "Fantasy Pegasus Pony", 6},
    {148, "Fantasy Foal", 5}, {149, "Red Roan Foal", 5}, {150, "Pegasus Foal", 5},
    {151, "Unicorn Friesian", 5}, {138, "Unicorn Pony", 4}, {139, "Fantasy Friesian", 4},
    {140, "Sport Friesian", 4}, {141, "Fantasy Friesian", 4}, {120, "White Shire Horse", 3},
    {121, "Appaloosa Clydesdale", 3}, {122, "Fantasy Clydesdale", 3}, {123, "Fantasy Clydesdale", 3},
    {104, "Blue Fantasy Mustang", 2}, {105, "Green Fantasy Mustang", 2}, {106, "Pink Fantasy Pony", 2},
    {107, "Blue Fantasy Pony", 2}, {100, "Black Beauty", 1}, {101, "White Knight", 1},
    {108, "White Mustang", 1}, {102, "Blue Roan", 1}, {103, "Strawberry Roan", 1},
};

// Scoped enumerations do not turn into integers by themselves, while the stages are described with
// plain integers, so the table below passes its food types, kinds and values through these casts.
constexpr int food(FoodType f) { return static_cast<int>(f); }
constexpr int kind(AccessoryType t) { return static_cast<int>(t); }
template <class E>
constexpr int value(E e) { return static_cast<int>(e); }

// Names for the condition column, whose meaning depends on the stage's type: a food type for
// feeding and farming, a distance for free runs, one of the first two constants for races. Three
// of the names are 0 and differ just to keep the table readable.
constexpr int WON_RACES_ONLY = 1;
constexpr int ANY_RACE = 0;
constexpr int ANY_DISTANCE = 0;
constexpr int NO_CONDITION = 0;

// Puts the table's column order into the constructor's order, where the reward value comes before
// the hours and the kind after them. Kind and value must be read together, as value 3 is Mask3 for
// HEAD but TAILBOW_PURPLE for TAIL.
std::shared_ptr<TimedEventStage> AccessoryStage(int level, int gems, TimedEventType type, int quantity, int condition,
                                                float hours, AccessoryType rewardKind, int rewardValue) {
    return std::make_shared<TimedEventStage>(level, gems, EventRewardType::ACCESSORY, type, quantity, condition,
                                             rewardValue, hours, kind(rewardKind), 1);
}

// The horse id takes the place that holds the accessory value in the other helper. The 0 after the
// hours stands where that helper puts the kind and is also the number of HEAD, so the reward type
// is what tells the two sorts of stage apart.
std::shared_ptr<TimedEventStage> HorseStage(int level, int gems, TimedEventType type, int quantity, int condition,
                                            float hours, int horseId) {
    return std::make_shared<TimedEventStage>(level, gems, EventRewardType::HORSE, type, quantity, condition, horseId,
                                             hours, 0, 1);
}

// Makes new stage objects at each call, so it is called once per set of tables; a second call
// would give stages that share no progress with the first.
std::vector<std::shared_ptr<TimedEventStage>> BuildStages() {
    using T = TimedEventType;
    using A = AccessoryType;
    // The order matters: levels run from 1 to 36 without gaps, and each run of three rows is two
    // accessory stages followed by a horse stage. The constructor below cuts the list into groups
    // by position, so a row inserted in the middle would move all later rows into other groups.
    return {
        AccessoryStage(1, 25, T::FEED_HORSE, 15, food(FoodType::APPLE), 8, A::LEG, value(LegAccessory::LEGWRAP11)),
        AccessoryStage(2, 50, T::FREE_RUN, 15, ANY_DISTANCE, 6, A::HEAD, value(HeadAccessory::Mask12)),
        HorseStage(3, 75, T::COLLECT_HORSESHOES, 7500, NO_CONDITION, 4, 200),
        AccessoryStage(4, 25, T::FREE_RUN, 15, 500, 8, A::LEG, value(LegAccessory::LEGWRAP12)),
        AccessoryStage(5, 50, T::FARM_FOOD, 15, food(FoodType::CARROT), 6, A::HEAD, value(HeadAccessory::Mask13)),
        HorseStage(6, 75, T::RACE, 25, WON_RACES_ONLY, 4, 201),
        AccessoryStage(7, 30, T::COLLECT_HORSESHOES, 2000, NO_CONDITION, 8, A::LEG, value(LegAccessory::LEGWRAP10)),
        AccessoryStage(8, 75, T::FEED_HORSE, 25, food(FoodType::CARROT), 6, A::HEAD, value(HeadAccessory::Mask11)),
        HorseStage(9, 100, T::FREE_RUN, 30, 550, 4, 202),
        AccessoryStage(10, 30, T::FREE_RUN, 10, 1000, 12, A::LEG, value(LegAccessory::LEGWRAP7)),
        AccessoryStage(11, 75, T::FARM_FOOD, 30, food(FoodType::CARROT), 8, A::TAIL, value(TailAccessory::TAILBOW_ORANGE)),
        HorseStage(12, 150, T::RACE, 35, WON_RACES_ONLY, 6, 203),
        AccessoryStage(13, 50, T::FEED_HORSE, 15, food(FoodType::BANANA), 18, A::LEG, value(LegAccessory::LEGWRAP3)),
        AccessoryStage(14, 90, T::FREE_RUN, 5, 3000, 12, A::HEAD, value(HeadAccessory::Mask3)),
        HorseStage(15, 150, T::COLLECT_HORSESHOES, 10000, NO_CONDITION, 8, 204),
        AccessoryStage(16, 50, T::FARM_FOOD, 20, food(FoodType::BANANA), 24, A::LEG, value(LegAccessory::LEGWRAP8)),
        AccessoryStage(17, 120, T::RACE, 25, ANY_RACE, 12, A::MANE, value(ManeAccessory::TAILBOW_Blue)),
        HorseStage(18, 200, T::FREE_RUN, 35, 500, 8, 205),
        AccessoryStage(19, 50, T::FEED_HORSE, 18, food(FoodType::PUMPKIN), 24, A::MANE, value(ManeAccessory::TAILBOW_ORANGE)),
        AccessoryStage(20, 150, T::COLLECT_HORSESHOES, 10000, NO_CONDITION, 12, A::HEAD, value(HeadAccessory::Mask7)),
        HorseStage(21, 250, T::FREE_RUN, 5, 2300, 8, 206),
        AccessoryStage(22, 50, T::RACE, 20, WON_RACES_ONLY, 24, A::TAIL, value(TailAccessory::TAILBOW_PURPLE)),
        AccessoryStage(23, 150, T::FARM_FOOD, 30, food(FoodType::PUMPKIN), 12, A::HEAD, value(HeadAccessory::Mask10)),
        HorseStage(24, 250, T::FREE_RUN, 10, 3000, 8, 207),
        AccessoryStage(25, 75, T::FREE_RUN, 3, 750, 24, A::TAIL, value(TailAccessory::TAILBOW_WHITE)),
        AccessoryStage(26, 200, T::COLLECT_HORSESHOES, 10000, NO_CONDITION, 12, A::LEG, value(LegAccessory::LEGWRAP_SIMPLE_Pink)),
        HorseStage(27, 250, T::FEED_HORSE, 10, food(FoodType::WATERMELON), 8, 208),
        AccessoryStage(28, 75, T::FREE_RUN, 2, 2500, 24, A::TAIL, value(TailAccessory::TAILBOW_RED)),
        AccessoryStage(29, 200, T::FARM_FOOD, 40, food(FoodType::WATERMELON), 12, A::PARTICLE, value(ParticleAccessory::RED_CLOUD)),
        HorseStage(30, 250, T::RACE, 50, WON_RACES_ONLY, 8, 209),
        AccessoryStage(31, 75, T::FREE_RUN, 15, 1500, 24, A::MANE, value(ManeAccessory::TAILBOW_WHITE)),
        AccessoryStage(32, 200, T::RACE, 40, WON_RACES_ONLY, 12, A::PARTICLE, value(ParticleAccessory::Blue_CLOUD)),
        HorseStage(33, 250, T::FREE_RUN, 4, 5000, 8, 210),
        AccessoryStage(34, 75, T::COLLECT_HORSESHOES, 20000, NO_CONDITION, 24, A::LEG, value(LegAccessory::LEGWRAP_SIMPLE_WHITE)),
        AccessoryStage(35, 200, T::RACE, 70, WON_RACES_ONLY, 12, A::PARTICLE, value(ParticleAccessory::GREEN_CLOUD)),
        HorseStage(36, 250, T::FREE_RUN, 10, 7000, 8, 211),
    };
}

// Serves all the unlock maps, whatever their key enumeration. The integer may be outside the named
// values: scoped enumerations are backed by int, so the cast is well defined and the search simply
// finds nothing, as for head value 14.
template <class Map>
std::optional<int> LookUp(const Map& map, int v) {
    auto it = map.find(static_cast<typename Map::key_type>(v));
    if (it == map.end()) return std::nullopt;
    return it->second;
}

// Adds the price of each single step from startLevel up to, but not including, finishLevel. Stable
// level 1 to 4 adds indices 0, 1 and 2: 600 + 800 + 900 = 2300.
template <std::size_t N>
int SumCosts(const std::array<int, N>& costs, int startLevel, int finishLevel) {
    int sum = 0;
    // Both ends are clamped, so no index leaves the array: a start below 1 counts as 1, and steps
    // beyond the table add nothing. From stable level 9 to 12 just the last entry, 5000, is added.
    // A finish at or below the start gives 0.
    for (int l = std::max(startLevel, 1); l < finishLevel && l <= static_cast<int>(N); ++l)
        sum += costs[static_cast<std::size_t>(l - 1)];
    return sum;
}

// Works as SumCosts does, with the same clamping, but in minutes and single precision: stable
// level 3 to 5 gives 40 + 90 = 130.
template <std::size_t N>
float SumTimes(const std::array<float, N>& times, int startLevel, int finishLevel) {
    float sum = 0.0f;
    for (int l = std::max(startLevel, 1); l < finishLevel && l <= static_cast<int>(N); ++l)
        sum += times[static_cast<std::size_t>(l - 1)];
    return sum;
}

}

// The parts of the balance that change at run time, built in the declared order: the
// catalogue, then the stages, then the groups that share the stages.
struct DifficultyCurves::RuntimeTables {
    // The catalogue rows keep their promotion flags in the runtime's protected store.
    explicit RuntimeTables(engine::Runtime& rt) {
        auto& store = rt.GetProtectedPrefs();
        // Regular horses go in first. The special horses below are all entered at level 1, so a
        // search for the first row of level 1 finds the Bay Mustang just because it stands ahead
        // of them, and it is also the front of the list that serves as a fallback.
        for (const auto& h : regularHorses)
            Add(std::make_shared<HorseCurveData>(store, h.id, h.name, h.level, h.stableLevel, h.cost, h.delay, false, 0,
                                                 h.gemUnlockCost, false));
        // Here the row's value goes into the gem unlock cost and the VIP level is 0; for the VIP
        // horses below it is the other way round.
        for (const auto& h : eventRewardHorses)
            Add(std::make_shared<HorseCurveData>(store, h.id, h.name, 1, 1, 5, 1.0f, true, 0, h.value, true));
        for (const auto& h : vipHorses)
            Add(std::make_shared<HorseCurveData>(store, h.id, h.name, 1, 1, 5, 1.0f, true, h.value, 0, false));

        stages = BuildStages();
        // Needs at least 36 stages, because the iterators are formed without a bounds check. Group
        // 4, for example, takes indices 12 to 14, which are the stages of levels 13, 14 and 15.
        // Copying the range copies the shared pointers and not the stages.
        for (std::size_t g = 0; g < 12; ++g) {
            std::vector<std::shared_ptr<TimedEventStage>> groupStages(stages.begin() + static_cast<long>(3 * g),
                                                                      stages.begin() + static_cast<long>(3 * g + 3));
            groups.emplace_back(g == 0 ? 0.0f : 0.1f, std::move(groupStages));
        }
    }

    // The map entry has to be made first, since the second line moves the pointer away. Ids must
    // be unique: emplace keeps the earlier row on a repeated id, while the list would still take
    // the new one, and the two views would no longer match.
    void Add(std::shared_ptr<HorseCurveData> row) {
        byId.emplace(row->HorseID, row);
        list.push_back(std::move(row));
    }

    std::map<int, std::shared_ptr<HorseCurveData>> byId;
    std::vector<std::shared_ptr<HorseCurveData>> list;
    std::vector<std::shared_ptr<TimedEventStage>> stages;
    std::vector<TimedEventGroup> groups;
};

// Looks for existing tables first, so that the registration with ProfileReset happens when tables
// are about to be built and not at each access. After a drop the next call comes through here
// again, registers again and builds new rows and stages with fresh state.
DifficultyCurves::RuntimeTables& DifficultyCurves::Tables() {
    engine::Runtime& rt = engine::Runtime::Current();
    if (auto* tables = rt.FindSingle<RuntimeTables>()) return *tables;
    // The rows mirror their stored promotion flags: a wipe drops them so they are read again.
    rt.Single<ProfileReset>().DropOnWipe<RuntimeTables>();
    return rt.Single<RuntimeTables>();
}

// The reference points into the runtime's tables and is good only as long as they are. Fetch it
// again after a profile wipe; a shared pointer copied out of it keeps its row alive, but that row
// is then no longer the one in the catalogue.
const std::map<int, std::shared_ptr<HorseCurveData>>& DifficultyCurves::HorseCurvesData() { return Tables().byId; }

const std::vector<std::shared_ptr<HorseCurveData>>& DifficultyCurves::HorseCurvesDataList() { return Tables().list; }

// Shares ownership of the catalogue's own row, so changes made through the result are seen by all
// other users of the tables.
std::shared_ptr<HorseCurveData> DifficultyCurves::FindHorseCurveData(int id) {
    const auto& rows = HorseCurvesData();
    auto it = rows.find(id);
    return it == rows.end() ? nullptr : it->second;
}

const std::vector<std::shared_ptr<TimedEventStage>>& DifficultyCurves::TimedEventStages() { return Tables().stages; }

const std::vector<TimedEventGroup>& DifficultyCurves::TimedEventList() { return Tables().groups; }

// The kind picks the map, because the same number means different things in each: value 3 opens at
// level 17 for TAIL and at level 7 for MANE. Eye value 0 does have an entry, level 1, whereas
// value 0 of the other kinds gives none.
std::optional<int> DifficultyCurves::AccessoryUnlockLevel(AccessoryType type, int v) {
    switch (type) {
    case AccessoryType::HEAD: return LookUp(HeadAccUnlockAtLevel, v);
    case AccessoryType::BODY: return LookUp(BodyAccUnlockAtLevel, v);
    case AccessoryType::LEG: return LookUp(LegAccUnlockAtLevel, v);
    case AccessoryType::TAIL: return LookUp(TailAccUnlockAtLevel, v);
    case AccessoryType::MANE: return LookUp(ManeAccUnlockAtLevel, v);
    case AccessoryType::EYE: return LookUp(EyeAccUnlockAtLevel, v);
    case AccessoryType::PARTICLE: return LookUp(ParticleAccUnlockAtLevel, v);
    case AccessoryType::TRAIL: return LookUp(TrailAccUnlockAtLevel, v);
    }
    // Reached when the kind was cast from an integer outside the eight. The switch has no default,
    // so a compiler can warn when a new kind is left out.
    return std::nullopt;
}

// Both curves are static, so the reference stays valid whatever happens to the store. The choice
// moves the later stables: the third one, index 2, opens at level 7 under V1 and at level 17 under
// V2.
const std::array<int, 8>& DifficultyCurves::StableUnlockAtLevelCurve(const engine::prefs::ProtectedStore& store) {
    const int version = store.GetInt(GAME_VERSION_KEY, 0);
    return version < 2 ? StableUnlockAtLevelCurveV1 : StableUnlockAtLevelCurveV2;
}

int DifficultyCurves::CostToUpgradeStableFromXtoY(int startLevel, int finishLevel) {
    return SumCosts(StableUpgradeCosts, startLevel, finishLevel);
}

float DifficultyCurves::TimeToUpgradeStableFromXtoY(int startLevel, int finishLevel) {
    return SumTimes(StableUpgradeTimes, startLevel, finishLevel);
}

int DifficultyCurves::CostToUpgradeFarmFromXtoY(int startLevel, int finishLevel) {
    return SumCosts(FarmUpgradeCosts, startLevel, finishLevel);
}

float DifficultyCurves::TimeToUpgradeFarmFromXtoY(int startLevel, int finishLevel) {
    return SumTimes(FarmUpgradeTimes, startLevel, finishLevel);
}

// Level 5 spans 196 - 136 = 60 XP, so three quests give 20 each. The division drops the remainder:
// level 6 spans 120, and seven quests give 17 each, 119 in all.
int DifficultyCurves::GetXpPerQuestForLevel(int level, int numOfQuests) {
    const int top = static_cast<int>(PlayerXPandLevelCurve.size());
    // The span needs the start of the next level, which the top level 40 does not have, so levels
    // 1 to 39 are the ones that pay. The quest count is tested here as well, which keeps the
    // division from meeting a zero.
    if (level >= top || level < 1 || numOfQuests <= 0) return 0;
    const int span = PlayerXPandLevelCurve[static_cast<std::size_t>(level)] -
                     PlayerXPandLevelCurve[static_cast<std::size_t>(level - 1)];
    return span / numOfQuests;
}

// The price is twice the base-3 logarithm of the minutes, rounded up, so three times the wait
// costs two gems more. For 10 minutes the square is 100, its logarithm about 4.19 and the price 5;
// for 90 minutes it is 9.
int DifficultyCurves::CalcGemSkipCost(float time) {
    const float squared = time * time;
    // The logarithm is taken in double and then rounded to single precision, so that exact
    // powers of the square root of 3 give the whole number (27 minutes cost 6, not 7).
    const float log3 = static_cast<float>(std::log(static_cast<double>(squared)) / std::log(3.0));
    const float cost = std::ceil(log3);
    if (!(cost > 1.0f)) return 1; // also a time of 0, whose logarithm is minus infinity
    // A finite square stays far below this limit, so the test catches a time so long that its
    // square overflows to infinity, which could not be converted to an integer.
    if (cost >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(cost);
}

// Where two rows share a level the earlier one wins: level 37 gives 77 and not 78. Level 7 has no
// row and gives -1. Callers must test for -1 and not for 0, as 0 is the id of the Bay Mustang.
int DifficultyCurves::GetHorseUnlockedAtPlayerLevel(int level) {
    for (const auto& row : HorseCurvesDataList())
        if (row->LevelUnlocked == level) return row->HorseID;
    return -1;
}

std::shared_ptr<HorseCurveData> DifficultyCurves::GetLatestUnlockedHorseCurveData(int level) {
    const auto& list = HorseCurvesDataList();
    // Starting from the front row means the result is not null even for a level below 1, where the
    // loop stops at once. The list cannot be empty here, since the constructor fills it from fixed
    // rows.
    std::shared_ptr<HorseCurveData> result = list.front();
    for (const auto& row : list) {
        if (row->LevelUnlocked > level) break;
        result = row;
    }
    return result;
}

}
