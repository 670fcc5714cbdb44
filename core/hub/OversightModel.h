#pragma once

#include "core/banks/CurrencyBank.h"
#include "core/banks/EnergyBank.h"
#include "core/hub/CollectFlights.h"
#include "core/hub/HubModels.h"
#include "core/hub/InfoToast.h"
#include "core/hub/MainViewShop.h"
#include "core/banks/XPandLevelBank.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/l10n/Localization.h"
#include "engine/math/Vector3.h"

#include <list>
#include <memory>
#include <string_view>
#include <vector>

class DynamicLocalizedUILabel;
namespace engine::ui {
class UIInputField;
class UILabel;
}

namespace QuillmoorGames::Stallwend {

class TransDDOL;

// The game-state hub of a play scene, on its object tagged "GameController": it builds the
// banks and models from the stores in a fixed order, keeps the selected horse, and offers
// the operations many subsystems share (rewards, spending, energy checks, level-up rewards,
// info toasts, the full reset). It dies with its scene; earned value still on its way into
// the banks is paid in at once when it goes.
class OversightModel : public engine::Behaviour {
public:
    static constexpr const char* SELECTED_HORSE_KEY = "HorseSelected";
    static constexpr const char* COIN_DOUBLER_KEY = "CoinDoubler";
    static constexpr const char* HIGH_GROUND_UNLOCKED_KEY = "HighGroundUnlocked";
    static constexpr const char* INIT_SCENE = "Init";
    static constexpr double LEVEL_REWARD_WAIT = 5.0;
    // The balancing readout's time played, in minutes, hours and days.
    static constexpr const char* TIME_PLAYED_TERM = "Balance_TimePlayed";

    ~OversightModel() override;

    // Balancing readout, set on the scene object.
    engine::Ref<DynamicLocalizedUILabel> timeReport;
    float timePlayed_min = 0;
    engine::Ref<engine::ui::UILabel> moneySpentCurrent;
    float moneySpent = 0;
    engine::Ref<engine::ui::UIInputField> inputBuy;
    float rewardIntervalTime = 0.04f;

    XPandLevelBank& XpAndLevelBank() const { return *xpAndLevelBank; }
    QuillmoorGames::Stallwend::CurrencyBank& CurrencyBank() const { return *currencyBank; }
    QuillmoorGames::Stallwend::EnergyBank& EnergyBank() const { return *energyBank; }
    // A model built by a later subsystem's factory: by its type or an interface it serves;
    // nullptr when no factory for it is registered.
    template <class T>
    T* Model() const {
        return SharedModel<T>().get();
    }
    // The same, kept alive by the caller (what is still on its way when the hub goes).
    template <class T>
    std::shared_ptr<T> SharedModel() const {
        for (const auto& built : models)
            if (auto found = built.template Find<T>()) return found;
        return nullptr;
    }
    std::shared_ptr<XPandLevelBank> SharedXpAndLevelBank() const { return xpAndLevelBank; }
    std::shared_ptr<QuillmoorGames::Stallwend::CurrencyBank> SharedCurrencyBank() const { return currencyBank; }
    std::shared_ptr<QuillmoorGames::Stallwend::EnergyBank> SharedEnergyBank() const { return energyBank; }
    int SelectedHorse() const { return selectedHorse; }
    bool coinDoublerEnabled() const { return coinDoubler; }
    InfoToast* uiFramework() const { return uiFramework_.Get(); }
    CollectFlights* collectController() const { return collectController_.Get(); }
    MainViewShop* mainUI() const { return mainUI_.Get(); }

    engine::Event<> GoingToRaceScene;

    void SetSelectedHorse(int stableSlot);
    void GiveReward(int horseshoesToAdd, int gemsToAdd, int globalXpToAdd, int horseXpToAdd, int energyToAdd);
    void GiveRewardGradually(int horseshoes, int gems, int playerXP, int horseXP, int energy);
    void AddResourcesToBankFromReward(int numHorseshoes, int numGems, int numEnergy, int numHorseXP, int numGlobalXP);
    void AddResourcesToBankFromWorld(int numHorseshoes, int numGems, int numEnergy, int numHorseXP, int numGlobalXP,
                                     engine::Vector3 worldPos);
    void AddEnergyToHorse(int horseID, int energyToAdd);
    void RemoveEnergy(int energy);
    void GiveMaxEnergyToCurrentHorse();
    int GetMaxEnergy() const;
    int EnergyRequiredToRace() const;
    int GetCurrentHorseLevel() const;
    void RaceOnline();
    bool RaceOffline();
    bool FreeRun();
    bool UseGems(int gems);
    bool UseHorseshoes(int horseshoes);
    void ShowGemIAP();
    void ShowHorseshoeIAP();
    void ShowInfo(std::string_view infoTerm);
    void ShowInfo(const std::vector<engine::l10n::Parameter>& paramValues, std::string_view infoTerm);
    void ShowInfo(const engine::l10n::Parameter& paramValue, std::string_view infoTerm);
    void ShowHorseLevelInfo() { ShowInfo("InfoLabel_HorseLevelInfo"); }
    void ShowHorseLevelQuestInfo() { ShowInfo("InfoLabel_HorseLevelQuestInfo"); }
    void ShowVipLevelInfo() { ShowInfo("InfoLabel_VipLevelInfo"); }
    void GrantLevelUpRewards(int newPlayerLevel);
    // A free level of the selected horse, and its prize draw when the screen is free.
    void GrantPrize();
    int GetCurrentNumOfFarms() const;
    void EnableCoinDoubler();
    void ClearPlayerPrefs();
    // The wipe of a first run left unfinished (the intro or the tutorial begun and left): the
    // next loading screen says that the profile was not finished and starts again.
    void RestartUnfinishedProfile();

    void UpdateTimeAndMoneyUI();
    void BuyCoins();
    void BuyGems();
    void AddTime(float minutes);
    void Train();
    void SimulateRace();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Wipe(bool unfinished);
    // A counted-up reward or a level reward still on its way; paid in whole when the hub goes.
    struct Pending {
        int horseshoes = 0, gems = 0, playerXP = 0, horseXP = 0, energy = 0;
        bool levelReward = false;
        int level = 0;
    };
    engine::Routine CountUp(std::shared_ptr<Pending> pending);
    engine::Routine LevelReward(std::shared_ptr<Pending> pending);
    // The level's free upgrades at once, and its amounts noted for payment (and owed in the
    // store from this step on).
    void GrantLevelUpgrades(Pending& pending);
    void PayLevelReward(Pending& pending);
    void PayRest(Pending& pending);
    void Forget(const std::shared_ptr<Pending>& pending);
    int SelectedEnergy() const;
    TransDDOL* Router() const;
    void Buy(bool gems);

    std::shared_ptr<XPandLevelBank> xpAndLevelBank;
    std::shared_ptr<QuillmoorGames::Stallwend::CurrencyBank> currencyBank;
    std::shared_ptr<QuillmoorGames::Stallwend::EnergyBank> energyBank;
    std::vector<HubModels::Built> models;
    int selectedHorse = 0;
    bool coinDoubler = false;
    // Set once the scene goes: a level-up after that is rewarded at once.
    bool tearingDown = false;
    engine::Ref<InfoToast> uiFramework_;
    engine::Ref<CollectFlights> collectController_;
    engine::Ref<MainViewShop> mainUI_;
    std::list<std::shared_ptr<Pending>> pendingRewards;
};

}
