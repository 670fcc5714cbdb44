/*
 * Tracks the current level's quests, their progress, and which can be or have been claimed. The
 * counting methods take in races, runs, food and feeding, store the new count and run
 * CheckCurrentQuests, which measures unclaimed quests, sets claimable flags and raises progress
 * events. The player level decides the list: fixed for levels 1 to 4, empty at the top, otherwise
 * drawn once and stored. A level-up clears flags, counts and list together, since all belong to
 * one level. Flags are kept by slot, so a quest's Index must match its position in the list.
 */
#include "quests/level/QuestsModel.h"

#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/StableSlots.h"
#include "core/tables/DifficultyCurves.h"
#include "mainscene/stables/StablesModel.h"
#include "quests/generator/RandomQuestGenerator.h"
#include "quests/level/FarmCounts.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend {

namespace {
constexpr int kTopLevel = static_cast<int>(DifficultyCurves::PlayerXPandLevelCurve.size());

// The arrays are later indexed up to length without asking their size, so a short or absent stored
// array has to be filled up here.
std::vector<int> PaddedInts(const engine::prefs::ArrayStore& store, const char* key, int fill, int length) {
    return PadArray(store.GetIntArray(key, fill, length), static_cast<std::size_t>(length), fill);
}
std::vector<bool> PaddedBools(const engine::prefs::ArrayStore& store, const char* key, int length) {
    return PadArray(store.GetBoolArray(key, false, length), static_cast<std::size_t>(length), false);
}
}

QuestsModel::QuestsModel(OversightModel& hub, engine::prefs::Stores& stores, std::shared_ptr<FarmCounts> farms)
    : oversightModel(hub), stores(stores), farms(std::move(farms)), xpBank(hub.SharedXpAndLevelBank()),
      stablesModel(hub.Model<MainScene::StablesModel>()) {
    // Order matters from here on: LoadQuestList needs the level for the XP, and the flags, counts,
    // fixed lists and generator must be ready before the final check, which may draw a list.
    currentPlayerLevel = xpBank->PlayerLevel();
    levelSubscription = xpBank->PlayerLevelChanged.Subscribe(
        [this](XPandLevelBank&, const IntIdEventArgs& args) { OnLevelUp(args.ID); });
    // A horse can reach a goal level without any counting method being called, so its level change
    // triggers a check too.
    horseLevelSubscription =
        xpBank->HorseLevelChanged.Subscribe([this](XPandLevelBank&, const IntIdEventArgs&) { CheckCurrentQuests(); });

    const auto& arrays = stores.Arrays();
    claimed = PaddedBools(arrays, CLAIMED_QUESTS_KEY, MAX_QUESTS_PER_LEVEL);
    claimable = PaddedBools(arrays, CLAIMABLE_QUESTS_KEY, MAX_QUESTS_PER_LEVEL);
    feedTracking = PaddedInts(arrays, FEED_TRACKING_KEY, 0, NUM_OF_FOOD_TYPES);
    farmFoodTracking = PaddedInts(arrays, FARM_TRACKING_KEY, 0, NUM_OF_FOOD_TYPES);
    raceCompleteTracking = stores.Protected().GetInt(RACES_COMPLETED_KEY, 0);
    freeRunsCompleteTracking = stores.Protected().GetInt(FREERUNS_COMPLETED_KEY, 0);

    for (int level = 1; level <= 4; ++level) fixedLists.push_back(FixedList(level));
    // this->farms is the member; the parameter of the same name was moved from and is empty.
    randomQuestGenerator = std::make_unique<RandomQuestGenerator>(hub, this->farms.get());
    LoadQuestList();
    CheckCurrentQuests();
}

// Defined here, where RandomQuestGenerator is a complete type, which unique_ptr needs in order to
// delete it.
QuestsModel::~QuestsModel() = default;

QuestsModel::QuestList QuestsModel::FixedList(int level) const {
    using T = QuestType;
    struct Row {
        T type;
        int quantity, level;
    };
    // Columns are kind, quantity and level. {HORSE_LEVEL, 2, 1} asks for two horses at level 1 or
    // higher; for FEED_HORSE and FARM_FOOD the last number is a FoodType.
    static const std::vector<Row> lists[4] = {
        {{T::FEED_HORSE, 1, 0}, {T::FARM_FOOD, 1, 0}},
        {{T::FARM_FOOD, 1, 0}, {T::HORSE_LEVEL, 2, 1}, {T::RACE, 1, 1}, {T::FEED_HORSE, 1, 0}},
        {{T::STABLE_LEVEL, 1, 2}, {T::FREE_RUN, 1, 1}, {T::FARM_FOOD, 1, 1}, {T::FARM_FOOD, 1, 0}},
        {{T::FEED_HORSE, 1, 1}, {T::FREE_RUN, 1, 1}, {T::RACE, 1, 1}, {T::FARM_LEVEL, 2, 2}},
    };
    const auto& rows = lists[level - 1];
    const int xp = DifficultyCurves::GetXpPerQuestForLevel(level, static_cast<int>(rows.size()));
    QuestList list;
    for (const auto& row : rows)
        list.push_back(std::make_shared<Quest>(static_cast<int>(list.size()), xp, row.type, row.quantity, row.level));
    return list;
}

const QuestsModel::QuestList& QuestsModel::GetQuestsForLevel(int playerLevel) {
    // An existing list wins whatever playerLevel says, so a level-up has to reset it first. The
    // fixed lists are returned without setting it or storing anything.
    if (currentQuestList) return *currentQuestList;
    if (playerLevel >= 1 && playerLevel <= 4) return fixedLists[static_cast<std::size_t>(playerLevel - 1)];
    currentQuestList = playerLevel >= kTopLevel ? QuestList{} : randomQuestGenerator->GenerateRandomQuests(playerLevel);
    // Stored at once, so a restart loads this list instead of drawing a different one.
    StoreQuestList();
    return *currentQuestList;
}

QuestsModel::QuestList QuestsModel::GetCurrentQuests() {
    // A separate list of shared pointers: callers may claim quests or cause a level-up while
    // walking it, and the quests stay alive.
    QuestList current;
    for (const auto& quest : GetQuestsForLevel(currentPlayerLevel))
        if (!IsQuestClaimed(quest->Index)) current.push_back(quest);
    return current;
}

int QuestsModel::SlotCount() { return static_cast<int>(GetQuestsForLevel(currentPlayerLevel).size()); }

std::optional<QuestType> QuestsModel::GetQuestType(int questIndex) {
    if (questIndex < 0 || questIndex >= SlotCount()) return std::nullopt;
    return GetQuestsForLevel(currentPlayerLevel)[static_cast<std::size_t>(questIndex)]->Type;
}

bool QuestsModel::IsQuestClaimable(int questIndex) {
    if (questIndex < 0 || questIndex >= SlotCount()) return false;
    // Stays true after the quest is claimed, as only a level-up clears it.
    return claimable[static_cast<std::size_t>(questIndex)];
}

bool QuestsModel::IsQuestClaimed(int questIndex) const {
    // Checked against the array size, not the list, so asking never draws a list.
    if (questIndex < 0 || questIndex >= MAX_QUESTS_PER_LEVEL) return false;
    return claimed[static_cast<std::size_t>(questIndex)];
}

int QuestsModel::GetNumQuestRaces() {
    int quantity = 0;
    for (const auto& quest : GetQuestsForLevel(currentPlayerLevel))
        if (quest->Type == QuestType::RACE) quantity = quest->RequiredQuantity;
    return quantity;
}

int QuestsModel::GetNumQuestFreeruns() {
    int quantity = 0;
    for (const auto& quest : GetQuestsForLevel(currentPlayerLevel))
        if (quest->Type == QuestType::FREE_RUN) quantity = quest->RequiredQuantity;
    return quantity;
}

void QuestsModel::ClaimQuest(int questIndex) {
    if (questIndex < 0 || questIndex >= SlotCount()) return;
    // Set and stored before the event, so listeners find the quest claimed. No XP is paid here;
    // that is left to the caller.
    claimed[static_cast<std::size_t>(questIndex)] = true;
    stores.Arrays().SetBoolArray(CLAIMED_QUESTS_KEY, claimed);
    OnQuestClaimed.Raise(*this, IntIdEventArgs(questIndex));
}

void QuestsModel::AddToFarmFoodCount(int foodType, int foodAmount, bool autoCompleted) {
    // Rejects unknown food, which would index outside the counts, and negative amounts, which
    // would lower them.
    if (!IsFoodType(foodType) || foodAmount < 0) return;
    if (!autoCompleted) OnFoodFarmed.Raise(*this, IntIdArrayEventArgs({foodType, foodAmount}));
    farmFoodTracking[static_cast<std::size_t>(foodType)] += foodAmount;
    stores.Arrays().SetIntArray(FARM_TRACKING_KEY, farmFoodTracking);
    CheckCurrentQuests();
}

void QuestsModel::AddToFeedCount(FoodType foodType, bool autoCompleted) {
    const int food = static_cast<int>(foodType);
    if (!IsFoodType(food)) return;
    if (!autoCompleted) OnHorseFed.Raise(*this, IntIdArrayEventArgs({food}));
    feedTracking[static_cast<std::size_t>(food)] += 1;
    stores.Arrays().SetIntArray(FEED_TRACKING_KEY, feedTracking);
    CheckCurrentQuests();
}

void QuestsModel::IncrementRacesCompleteCount(bool won, bool autoCompleted) {
    if (!autoCompleted) OnRaceCompleted.Raise(*this, IntIdArrayEventArgs({won ? 1 : 0}));
    // A lost race counts too; won only goes into the event.
    ++raceCompleteTracking;
    stores.Protected().SetInt(RACES_COMPLETED_KEY, raceCompleteTracking);
    CheckCurrentQuests();
}

void QuestsModel::IncrementFreeRunsCompleteCount(int distance, bool autoCompleted) {
    if (!autoCompleted) OnFreeRunCompleted.Raise(*this, IntIdArrayEventArgs({distance}));
    ++freeRunsCompleteTracking;
    stores.Protected().SetInt(FREERUNS_COMPLETED_KEY, freeRunsCompleteTracking);
    CheckCurrentQuests();
}

// Gives how much of the goal is met now, without a cap: items at or above the level, or actions
// counted since the level began. An empty result means the quest cannot be measured and is
// skipped, while 0 is a real measurement.
std::optional<int> QuestsModel::Measure(const Quest& quest) const {
    const int level = quest.RequiredLevel;
    auto atOrAbove = [level](const std::vector<int>& levels) {
        return static_cast<int>(std::count_if(levels.begin(), levels.end(), [level](int l) { return l >= level; }));
    };
    switch (quest.Type) {
    case QuestType::FARM_LEVEL: return farms ? atOrAbove(farms->GetFarmLevels()) : 0;
    case QuestType::HORSE_LEVEL: {
        if (!stablesModel) return 0;
        int count = 0;
        // A slot counts only while HasHorseAtHome holds, so this result can fall again;
        // CheckCurrentQuests does not lower progress when it does.
        for (int slot = 0; slot < MAX_STABLE_SLOTS; ++slot)
            if (stablesModel->HasHorseAtHome(slot) && xpBank->CalcHorseLevel(slot) >= level) ++count;
        return count;
    }
    case QuestType::STABLE_LEVEL: return stablesModel ? atOrAbove(stablesModel->GetStableLevels()) : 0;
    case QuestType::RACE: return raceCompleteTracking;
    case QuestType::FREE_RUN: return freeRunsCompleteTracking;
    case QuestType::FARM_FOOD:
        if (!IsFoodType(level)) return std::nullopt;
        return farmFoodTracking[static_cast<std::size_t>(level)];
    case QuestType::FEED_HORSE:
        if (!IsFoodType(level)) return std::nullopt;
        return feedTracking[static_cast<std::size_t>(level)];
    }
    // A stored kind that is no quest never turns claimable.
    return std::nullopt;
}

// Progress only rises. With 3 required, a measure of 2 sets progress to 2 and a later 1 leaves it
// there; a measure of 4 sets the claimable flag and caps progress at 3, after which the quest is
// skipped.
void QuestsModel::CheckCurrentQuests() {
    for (const auto& quest : GetCurrentQuests()) {
        const int required = quest->RequiredQuantity;
        if (quest->Progress() >= required) continue;
        const auto measure = Measure(*quest);
        if (!measure) continue;
        const int q = *measure;
        if (q >= required) {
            // Set before the progress event, so a listener already finds the quest claimable.
            claimable[static_cast<std::size_t>(quest->Index)] = true;
            stores.Arrays().SetBoolArray(CLAIMABLE_QUESTS_KEY, claimable);
        }
        if (quest->Progress() >= q) continue;
        quest->SetProgress(q);
        OnQuestProgress.Raise(*this, IntIdEventArgs(quest->Index));
    }
}

void QuestsModel::OnLevelUp(int newLevel) {
    std::fill(claimable.begin(), claimable.end(), false);
    std::fill(claimed.begin(), claimed.end(), false);
    StoreFlags();
    std::fill(feedTracking.begin(), feedTracking.end(), 0);
    std::fill(farmFoodTracking.begin(), farmFoodTracking.end(), 0);
    raceCompleteTracking = 0;
    freeRunsCompleteTracking = 0;
    StoreTracking();
    currentPlayerLevel = newLevel;
    // Without this, GetQuestsForLevel would go on returning the old level's list.
    currentQuestList.reset();
    // The level's free stable or farm upgrade comes before the new list is drawn from them.
    oversightModel.GrantLevelUpRewards(newLevel);
    // Draws and stores the new list where the level needs one, then marks goals the player already
    // meets.
    CheckCurrentQuests();
    // Raised last, when list, flags and progress all describe the new level.
    OnNewQuests.Raise(*this, EventArgs{});
}

void QuestsModel::StoreFlags() const {
    auto& arrays = stores.Arrays();
    arrays.SetBoolArray(CLAIMABLE_QUESTS_KEY, claimable);
    arrays.SetBoolArray(CLAIMED_QUESTS_KEY, claimed);
}

void QuestsModel::StoreTracking() const {
    auto& arrays = stores.Arrays();
    arrays.SetIntArray(FEED_TRACKING_KEY, feedTracking);
    arrays.SetIntArray(FARM_TRACKING_KEY, farmFoodTracking);
    stores.Protected().SetInt(RACES_COMPLETED_KEY, raceCompleteTracking);
    stores.Protected().SetInt(FREERUNS_COMPLETED_KEY, freeRunsCompleteTracking);
}

void QuestsModel::StoreQuestList() const {
    if (!currentQuestList) return;
    // Three parallel arrays share the slot as index, and EMPTY_QUEST marks unused slots: four
    // quests fill entries 0 to 3 and leave the rest empty.
    std::vector<int> types(MAX_QUESTS_PER_LEVEL, EMPTY_QUEST), quantities(MAX_QUESTS_PER_LEVEL, EMPTY_QUEST),
        levels(MAX_QUESTS_PER_LEVEL, EMPTY_QUEST);
    for (std::size_t i = 0; i < currentQuestList->size() && i < types.size(); ++i) {
        const Quest& quest = *(*currentQuestList)[i];
        types[i] = static_cast<int>(quest.Type);
        quantities[i] = quest.RequiredQuantity;
        levels[i] = quest.RequiredLevel;
    }
    auto& arrays = stores.Arrays();
    arrays.SetIntArray(CURRENT_QUEST_TYPES, types);
    arrays.SetIntArray(QUEST_REQ_QUANTITY, quantities);
    arrays.SetIntArray(QUEST_REQ_LEVEL, levels);
}

void QuestsModel::LoadQuestList() {
    const auto& arrays = stores.Arrays();
    const auto types = PaddedInts(arrays, CURRENT_QUEST_TYPES, EMPTY_QUEST, MAX_QUESTS_PER_LEVEL);
    const auto quantities = PaddedInts(arrays, QUEST_REQ_QUANTITY, EMPTY_QUEST, MAX_QUESTS_PER_LEVEL);
    const auto levels = PaddedInts(arrays, QUEST_REQ_LEVEL, EMPTY_QUEST, MAX_QUESTS_PER_LEVEL);
    int count = 0;
    while (count < MAX_QUESTS_PER_LEVEL && types[static_cast<std::size_t>(count)] != EMPTY_QUEST) ++count;
    // With nothing stored, currentQuestList stays unset, so GetQuestsForLevel supplies a fixed or
    // new list.
    if (count == 0) return;
    // XP is not stored; it is worked out again from the level and the number of quests.
    const int xp = DifficultyCurves::GetXpPerQuestForLevel(currentPlayerLevel, count);
    QuestList list;
    for (int i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The stored position becomes the Index again, which matches the separately stored flags.
        list.push_back(std::make_shared<Quest>(i, xp, static_cast<QuestType>(types[at]), quantities[at], levels[at]));
    }
    currentQuestList = std::move(list);
}

}
