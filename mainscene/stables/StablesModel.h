#pragma once

#include "core/banks/StablesQuery.h"
#include "core/common/EventArgs.h"
#include "core/common/IntIdEventArgs.h"
#include "core/hub/StablesLevelUp.h"
#include "core/time/TimerEventArgs.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
namespace prefs {
class Stores;
}
}

namespace QuillmoorGames::Stallwend {
class CurrencyBank;
class EnergyBank;
class HorseCurveData;
class OversightModel;
class XPandLevelBank;
}

namespace QuillmoorGames::Stallwend::MainScene {

// The rules and stored state of the player's twenty stable slots: how many are owned, which
// catalogue horse stands in each, each stable's level (1 to 10), each horse's name, and per
// slot a running stable upgrade and a running delivery of a bought horse (their ends as
// stored date text; empty text is no timer). The hub builds it in every play scene; only
// the main scene's stables controller listens to it and ends its timers, so elsewhere they
// stay stored. A slot outside 0..19 changes nothing and reads as an empty, unowned slot.
class StablesModel : public StablesQuery, public StablesLevelUp {
public:
    static constexpr int MAX_NUM_OF_STABLES = 20;
    static constexpr int STABLE_EMPTY = -1;
    static constexpr int TOP_LEVEL = 10;
    static constexpr float SELL_VALUE_PERCENT = 0.2f;
    static constexpr const char* DEFAULT_HORSE_NAME = "Name Me";
    static constexpr const char* BOUGHT_STABLES_KEY = "BoughtStables";
    static constexpr const char* STABLE_LEVEL_KEY = "StableLevels";
    static constexpr const char* STABLE_HORSES_KEY = "StableOccupiedBy";
    static constexpr const char* STABLE_UPGRADE_FINISH_TIMES = "StableUpgradeFinishTimes";
    static constexpr const char* ADD_HORSE_FINISH_TIMES = "HorseAddFinishTimes";
    static constexpr const char* HORSE_NAMES = "HorseNames";
    // The profile's stage; the first horse comes with "Game".

    static constexpr const char* NOT_ENOUGH_GEMS_TERM = "InfoLabel_NotEnoughGemsForStable";
    static constexpr const char* NOT_ENOUGH_HORSESHOES_TERM = "InfoLabel_NotEnoughHorseshoesForStable";
    static constexpr const char* NEED_HIGHER_LEVEL_TERM = "InfoLabel_NeedHigherLevelStable";
    static constexpr const char* STABLE_LEVEL_PARAM = "STABLELEVEL";
    static constexpr const char* CANT_SELL_TERM = "InfoLabel_CantSellHorse";
    static constexpr const char* NO_HORSE_TERM = "InfoLabel_NoHorseInStable";
    static constexpr const char* NAME_PROFANITY_TERM = "InfoLabel_HorseNameProfanity";

    StablesModel(OversightModel& oversightModel, engine::prefs::Stores& stores);

    // Sender: the model. ID = slot.
    engine::Event<StablesModel&, const IntIdEventArgs&> OnStableChanged;
    engine::Event<StablesModel&, const TimerEventArgs&> OnUpgradeStarted;
    engine::Event<StablesModel&, const TimerEventArgs&> OnAddHorseStarted;
    engine::Event<StablesModel&, const EventArgs&> OnStableCountChanged;

    void RefreshOwnedStables();
    int GetOwnedStablesCount() override;
    bool IsOwned(int stableID) const { return stableID >= 0 && stableID < ownedStables; }
    int GetHorseInStable(int stableID) override;
    int GetStableLevel(int stableID) const;
    const std::vector<int>& GetStableLevels() const { return stableLevels; }
    // 0 at the top level.
    int GetStableLevelUpCost(int stableID) const;
    // 0 once all twelve are bought.
    int GetBuyStableCost() const;
    std::string GetHorseName(int stableID) const;
    // Takes a catalogue id; 0 for an id the catalogue does not hold.
    int GetHorseSellPrice(int horseID) const;
    // The kind of horse a catalogue id is ("Bay Mustang", a localisation term); empty for an id the
    // catalogue does not hold.
    std::string GetHorseKind(int horseID) const;
    // A fifth of the cost, worked out in single precision and cut toward zero.
    static constexpr int SellValueOf(int cost) { return static_cast<int>(static_cast<float>(cost) * SELL_VALUE_PERCENT); }
    bool StableIsUpgrading(int stableID) const;
    bool IsHorseBeingAdded(int stableID) override;
    // A horse on its way: occupant set and a delivery pending.
    bool IsDelivering(int stableID) const;
    // A horse at home: occupant set and no delivery pending.
    bool HasHorseAtHome(int stableID) const;
    int GetNumberOfHorses() const;
    int GetNumOfFreeStables() const;
    int GetFirstHorse() const;
    int GetLowestLevelStable() const;
    std::vector<int> GetStablesOfEachLevel() const;
    std::vector<int> GetHorsesOfEachLevel() const;

    bool BuyStable();
    // Whether that many stables can still be added, so a grant of stables can be refused
    // before it is paid for.
    bool CanAddStables(int count) const;
    bool AddStable();
    // False, and nothing changes, when no stable is left to add or the id names no horse,
    // so that a caller can refuse before it charges.
    bool AddStableWithHorse(int horseID);
    bool StartUpgradingStable(int stableID);
    void FinishStableUpgrade(int stableID);
    void UpgradeStable(int stableID);
    // The lowest stable below the top rises once, free; a level 9 stable whose paid upgrade
    // runs is passed over, since rising now would leave that upgrade nothing to give.
    void UpgradeStableViaLevelUp() override;
    void UpgradeStableViaCompleter(int requiredLevel);
    // The slot used, or -1 (nothing started or spent): no free owned stable of the horse's
    // stable level, the horseshoes short, or an id the catalogue does not hold.
    int StartAddingHorseToStable(int horseID);
    void FinishAddingHorse(int stableID);
    void AddHorseViaCompleter(int horseID);
    void AddFirstHorseIfStarting();
    // Gives the slot's horse its catalogue look, replacing any record left in the slot.
    void GiveBaseLook(int stableID);
    bool SellHorseInStable(int stableID);
    bool ChangeHorseName(int stableID, std::string_view name);
    void ResetHorseName(int stableID);
    // Raises the timer event of every running upgrade and delivery of the owned slots, in
    // slot order; an end whose text does not parse is raised as long past, so it ends at once.
    void CheckForExistingProgress();

private:
    const HorseCurveData* Row(int horseID) const;
    float UpgradeMinutes(int level) const;
    // The owned slot with the lowest level below the top that `skip` does not pass over.
    template <class Skip>
    int LowestLevelStable(Skip skip) const;
    void PutHorse(int stableID, int horseID);
    // A horse at home whose look was lost (reset with the protected values) gets its base look.
    void GiveLostLooksBack();
    void CheckQuests() const;
    void StoreLevels() const;
    void StoreOccupants() const;
    // Stores a timer's end, now plus the minutes, in the slot's entry of that array.
    TimerEventArgs StoreTimerEnd(std::vector<std::string>& ends, const char* key, int stableID, float minutes);
    void ClearTimerEnd(std::vector<std::string>& ends, const char* key, int stableID);
    void StoreNames() const;

    engine::Ref<OversightModel> oversightModel;
    engine::Runtime& runtime;
    engine::prefs::Stores& stores;
    std::shared_ptr<XPandLevelBank> xpBank;
    std::shared_ptr<QuillmoorGames::Stallwend::CurrencyBank> currencyBank;
    std::shared_ptr<QuillmoorGames::Stallwend::EnergyBank> energyBank;

    int boughtStables = 0;
    int ownedStables = 0;
    std::vector<int> stableBuyCosts;
    std::array<int, 8> stableUnlockAtLevelCurve{};
    std::vector<int> stableLevels;
    std::vector<float> stableLevelUpgradeTime;
    std::vector<int> stableLevelUpgradeCost;
    std::vector<std::string> stableUpgradeFinishTimes;
    std::vector<int> stableOccupiedBy;
    std::vector<std::string> horseNames;
    std::vector<std::string> addHorseFinishTimes;
};

}
