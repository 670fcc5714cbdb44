#pragma once

#include "core/common/EventArgs.h"
#include "core/common/IntIdArrayEventArgs.h"
#include "core/common/IntIdEventArgs.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/hub/QuestRunCounter.h"
#include "quests/level/Quest.h"

#include "engine/core/Event.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine::prefs {
class Stores;
}

namespace QuillmoorGames::Stallwend {

class FarmCounts;
class OversightModel;
class RandomQuestGenerator;
class XPandLevelBank;
namespace MainScene {
class StablesModel;
}

// The level quests of the current player level: levels 1 to 4 have fixed lists, level 40
// none, and every other level a list drawn once by the generator and stored. Reports from
// the farms, feeding, stables and races count toward the quests; a quest whose goal is met
// turns claimable, and the quest log claims it. A level-up clears the level's counts and
// flags, pays the level reward and takes up the next list. Built by the hub in both play
// scenes and owned by it.
class QuestsModel : public QuestProgressCheck, public QuestRunCounter {
public:
    static constexpr int NUM_OF_FOOD_TYPES = 5;
    static constexpr int MAX_QUESTS_PER_LEVEL = 7;
    static constexpr int EMPTY_QUEST = -1;
    static constexpr const char* CURRENT_QUEST_TYPES = "CurrentQuestTypes";
    static constexpr const char* QUEST_REQ_QUANTITY = "QuestReqQuantity";
    static constexpr const char* QUEST_REQ_LEVEL = "QuestReqLevel";
    static constexpr const char* CLAIMABLE_QUESTS_KEY = "Claimable";
    static constexpr const char* CLAIMED_QUESTS_KEY = "Claimed";
    static constexpr const char* FEED_TRACKING_KEY = "FeedTracking";
    static constexpr const char* FARM_TRACKING_KEY = "FarmFoodTracking";
    static constexpr const char* RACES_COMPLETED_KEY = "RaceCompleteTracking";
    static constexpr const char* FREERUNS_COMPLETED_KEY = "FreeRunsCompleteTracking";

    using QuestList = std::vector<std::shared_ptr<Quest>>;

    // The hub is the one that owns this model; farms may be none (no farms are counted).
    QuestsModel(OversightModel& oversightModel, engine::prefs::Stores& stores, std::shared_ptr<FarmCounts> farms);
    ~QuestsModel() override;

    // Sender: the model.
    engine::Event<QuestsModel&, const EventArgs&> OnNewQuests;
    engine::Event<QuestsModel&, const IntIdEventArgs&> OnQuestProgress; // ID = slot
    engine::Event<QuestsModel&, const IntIdEventArgs&> OnQuestClaimed;  // ID = slot
    engine::Event<QuestsModel&, const IntIdArrayEventArgs&> OnFoodFarmed;      // [food, amount]
    engine::Event<QuestsModel&, const IntIdArrayEventArgs&> OnHorseFed;        // [food]
    engine::Event<QuestsModel&, const IntIdArrayEventArgs&> OnRaceCompleted;   // [won]
    engine::Event<QuestsModel&, const IntIdArrayEventArgs&> OnFreeRunCompleted; // [distance]

    // The whole list of the level, claimed quests included; drawn and stored on first use.
    const QuestList& GetQuestsForLevel(int playerLevel);
    // The unclaimed quests of the current level, in slot order, as a new list.
    QuestList GetCurrentQuests();
    // A slot outside the current list has no kind, is not claimable and cannot be claimed.
    std::optional<QuestType> GetQuestType(int questIndex);
    bool IsQuestClaimable(int questIndex);
    bool IsQuestClaimed(int questIndex) const;
    int GetNumQuestRaces();
    int GetNumQuestFreeruns();
    int CurrentPlayerLevel() const { return currentPlayerLevel; }

    // Records the claim; the caller pays the XP.
    void ClaimQuest(int questIndex);

    void AddToFarmFoodCount(int foodType, int foodAmount, bool autoCompleted) override;
    void AddToFeedCount(FoodType foodType, bool autoCompleted) override;
    void IncrementRacesCompleteCount(bool won, bool autoCompleted) override;
    void IncrementFreeRunsCompleteCount(int distance, bool autoCompleted) override;
    void CheckCurrentQuests() override;

    OversightModel& Hub() const { return oversightModel; }
    FarmCounts* Farms() const { return farms.get(); }

private:
    void OnLevelUp(int newLevel);
    QuestList FixedList(int level) const;
    void StoreQuestList() const;
    void LoadQuestList();
    // The measure a quest's goal is compared with; none for a kind or food that is no quest.
    std::optional<int> Measure(const Quest& quest) const;
    int SlotCount();
    void StoreFlags() const;
    void StoreTracking() const;

    OversightModel& oversightModel;
    engine::prefs::Stores& stores;
    std::shared_ptr<FarmCounts> farms;
    // Kept so that the subscriptions below never outlive their events.
    std::shared_ptr<XPandLevelBank> xpBank;
    MainScene::StablesModel* stablesModel = nullptr;
    std::unique_ptr<RandomQuestGenerator> randomQuestGenerator;

    std::vector<QuestList> fixedLists; // levels 1 to 4
    std::optional<QuestList> currentQuestList;
    int currentPlayerLevel = 1;
    std::vector<bool> claimable, claimed;
    std::vector<int> feedTracking, farmFoodTracking;
    int raceCompleteTracking = 0, freeRunsCompleteTracking = 0;
    engine::Subscription levelSubscription, horseLevelSubscription;
};

}
