/*
 * Owns the player's banks and the registered models, and turns game events into payments, scene
 * requests and screens. Awake builds the banks and models in a fixed order, since later ones may
 * use earlier ones, and finds the scene's toast, collect flights and shop, any of which may be
 * absent. Rewards paid over time sit in pendingRewards, shared with the coroutine that pays them,
 * so that OnDestroy can settle the rest and Wipe can drop it. A negative selectedHorse means that
 * no horse is chosen.
 */
#include "core/hub/OversightModel.h"

#include "core/banks/OwedCredits.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "core/tables/DifficultyCurves.h"
#include "core/hub/FarmLevelUp.h"
#include "core/hub/PlayerLevelReward.h"
#include "core/hub/QuestRunCounter.h"
#include "core/hub/ShopGridFlags.h"
#include "core/hub/StablesLevelUp.h"
#include "core/hub/StablesRefresher.h"
#include "core/hub/TimedEventStageGate.h"
#include "core/flow/ProfileReset.h"
#include "core/flow/SaveRecoveryNotice.h"
#include "core/sound/SoundManager.h"
#include "core/flow/TransDDOL.h"
#include "engine/core/Log.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/NumberText.h"
#include "engine/ui/UIInputField.h"
#include "engine/ui/UILabel.h"

#include <charconv>
#include <string>

namespace QuillmoorGames::Stallwend {

using engine::l10n::Parameter;
using DC = DifficultyCurves;

namespace {
std::string FloatText(float value) { return engine::NumberText::Default(value); }

// A whole number and nothing else, as typed into the readout.
std::optional<int> ParseWhole(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "12" gives 12. "12a" stops before the end and gives none, as do an empty text and a number
    // too large for an int.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}
}

OversightModel::~OversightModel() = default;

void OversightModel::Awake() {
    const auto& secure = runtime().GetProtectedPrefs();
    selectedHorse = secure.GetInt(SELECTED_HORSE_KEY, 0);
    coinDoubler = secure.GetBool(COIN_DOUBLER_KEY, false);

    auto& stores = runtime().GetStores();
    const auto& factories = runtime().Single<HubModels>();
    auto build = [&](HubModels::Slot slot) {
        // A slot without a registered factory is skipped, so code that asks for such a model has
        // to cope with getting none.
        if (const auto& make = factories.Get(slot)) models.push_back(make(*this, stores));
    };
    // The energy bank holds on to this bank, so this one must exist first. Factories receive the
    // hub while it is still being built: the one for the food stock runs before there is an energy
    // bank.
    xpAndLevelBank = std::make_shared<XPandLevelBank>(stores);
    currencyBank = std::make_shared<QuillmoorGames::Stallwend::CurrencyBank>(stores.Protected());
    build(HubModels::Slot::FoodBank);
    energyBank = std::make_shared<QuillmoorGames::Stallwend::EnergyBank>(stores.Arrays(), *xpAndLevelBank);
    build(HubModels::Slot::FarmModel);
    build(HubModels::Slot::StablesModel);
    build(HubModels::Slot::QuestsModel);
    build(HubModels::Slot::TimedEventModel);
    build(HubModels::Slot::RaceQualifier);

    uiFramework_ = engine::Object::FindObjectOfType<InfoToast>();
    collectController_ = engine::Object::FindObjectOfType<CollectFlights>();
    mainUI_ = engine::Object::FindObjectOfType<MainViewShop>();
}

void OversightModel::Start() {
    if (auto* input = inputBuy.Get()) input->SetValue("0");
    UpdateTimeAndMoneyUI();
}

void OversightModel::OnDestroy() {
    // Earned value is never lost to a scene change: what is still counting up or waiting is
    // paid in now, while the banks still exist.
    tearingDown = true;
    // The list is moved out before the loop, so nothing that a payment does to pendingRewards can
    // disturb the iteration. With tearingDown already set, a level reached through these payments
    // is paid at once instead of starting a new wait.
    auto pending = std::move(pendingRewards);
    for (const auto& p : pending) {
        if (p->levelReward)
            PayLevelReward(*p);
        else
            PayRest(*p);
    }
}

void OversightModel::Forget(const std::shared_ptr<Pending>& pending) { pendingRewards.remove(pending); }

// The slot is saved immediately, and Awake reads it back in the next scene.
void OversightModel::SetSelectedHorse(int stableSlot) {
    selectedHorse = stableSlot;
    runtime().GetProtectedPrefs().SetInt(SELECTED_HORSE_KEY, stableSlot);
}

void OversightModel::GiveReward(int horseshoesToAdd, int gemsToAdd, int globalXpToAdd, int horseXpToAdd,
                                int energyToAdd) {
    currencyBank->AddHorseshoes(horseshoesToAdd);
    currencyBank->AddGems(gemsToAdd);
    xpAndLevelBank->AddPlayerXP(globalXpToAdd);
    // Without a selected horse there is nobody to give horse XP or energy to.
    if (selectedHorse < 0) return;
    xpAndLevelBank->AddHorseXP(selectedHorse, horseXpToAdd);
    energyBank->AddEnergy(selectedHorse, energyToAdd);
}

void OversightModel::GiveRewardGradually(int horseshoes, int gems, int playerXP, int horseXP, int energy) {
    if (auto* sound = SoundManager::Instance()) sound->PlayCounterIncrement(true);
    // The list and the coroutine share one entry. Each tick lowers its amounts, so at any moment
    // it holds exactly what has not been paid yet.
    auto pending = std::make_shared<Pending>(Pending{horseshoes, gems, playerXP, horseXP, energy});
    pendingRewards.push_back(pending);
    StartCoroutine(CountUp(pending));
}

// Pays a reward one unit of each kind per tick, so it lasts as many ticks as its largest amount.
// With 3 horseshoes and 1 gem the total starts at 4, falls to 2 after the first tick, then to 1
// and 0.
engine::Routine OversightModel::CountUp(std::shared_ptr<Pending> pending) {
    // Negative amounts count as zero. If they were summed, 3 horseshoes and -2 gems would give a
    // total of 1, and the loop would stop after one horseshoe.
    auto positive = [](int v) { return v > 0 ? v : 0; };
    int total = positive(pending->horseshoes) + positive(pending->gems) + positive(pending->playerXP) +
                positive(pending->horseXP) + positive(pending->energy);
    if (auto* sound = SoundManager::Instance()) sound->ToggleCounterLoop(true);
    while (total > 0) {
        if (pending->horseshoes > 0) {
            // Credit and decrement happen with no suspension between them, so a teardown between
            // ticks neither pays a unit twice nor loses one.
            currencyBank->AddHorseshoes(1);
            --pending->horseshoes;
            --total;
        }
        if (pending->gems > 0) {
            currencyBank->AddGems(1);
            --pending->gems;
            --total;
        }
        if (pending->playerXP > 0) {
            xpAndLevelBank->AddPlayerXP(1);
            --pending->playerXP;
            --total;
        }
        if (pending->horseXP > 0) {
            // Without a selected horse the unit is dropped, but it is still counted off below;
            // otherwise the loop would never end.
            if (selectedHorse >= 0) xpAndLevelBank->AddHorseXP(selectedHorse, 1);
            --pending->horseXP;
            --total;
        }
        if (pending->energy > 0) {
            if (selectedHorse >= 0) energyBank->AddEnergy(selectedHorse, 1);
            --pending->energy;
            --total;
        }
        co_await engine::WaitForSeconds{rewardIntervalTime};
    }
    if (auto* sound = SoundManager::Instance()) sound->ToggleCounterLoop(false);
    // Once everything is paid, the entry leaves the list, so OnDestroy has nothing left to settle
    // for it.
    Forget(pending);
}

// Pays in one go what CountUp had not reached yet, then empties the entry so that a second call
// would pay nothing.
void OversightModel::PayRest(Pending& p) {
    GiveReward(p.horseshoes > 0 ? p.horseshoes : 0, p.gems > 0 ? p.gems : 0, p.playerXP > 0 ? p.playerXP : 0,
               p.horseXP > 0 ? p.horseXP : 0, p.energy > 0 ? p.energy : 0);
    p = Pending{};
}

// Hands the reward to the scene's collect flights; the hub credits nothing itself here, so in a
// scene without them only the warning remains.
void OversightModel::AddResourcesToBankFromReward(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                                  int numGlobalXP) {
    if (auto* flights = collectController_.Get())
        flights->AddResourcesToBankFromReward(numHorseshoes, numGems, numEnergy, numHorseXP, numGlobalXP);
    else
        engine::Log::Warning("OversightModel: no collect flights in this scene");
}

void OversightModel::AddResourcesToBankFromWorld(int numHorseshoes, int numGems, int numEnergy, int numHorseXP,
                                                 int numGlobalXP, engine::Vector3 worldPos) {
    if (auto* flights = collectController_.Get())
        flights->AddResourcesToBankFromWorld(numHorseshoes, numGems, numEnergy, numHorseXP, numGlobalXP, worldPos);
    else
        engine::Log::Warning("OversightModel: no collect flights in this scene");
}

void OversightModel::AddEnergyToHorse(int horseID, int energyToAdd) { energyBank->AddEnergy(horseID, energyToAdd); }

void OversightModel::RemoveEnergy(int energy) {
    if (selectedHorse < 0) return;
    energyBank->UseEnergy(selectedHorse, energy);
}

// Adds the whole maximum for the player's level, not just the part the horse is missing.
void OversightModel::GiveMaxEnergyToCurrentHorse() {
    if (selectedHorse < 0) return;
    energyBank->AddEnergy(selectedHorse, GetMaxEnergy());
}

int OversightModel::GetMaxEnergy() const { return energyBank->GetMaxEnergy(xpAndLevelBank->PlayerLevel()); }

int OversightModel::EnergyRequiredToRace() const {
    // Levels beyond the table use its last entry: with ten entries, level 12 would read index 9.
    const int level = std::clamp(xpAndLevelBank->PlayerLevel(), 0, static_cast<int>(DC::RequiredEnergyToRace.size()) - 1);
    return DC::RequiredEnergyToRace[level];
}

int OversightModel::GetCurrentHorseLevel() const { return xpAndLevelBank->CalcHorseLevel(selectedHorse); }

// No selected horse reads as zero energy, so the checks before a race and in the readout need no
// separate case for it.
int OversightModel::SelectedEnergy() const { return selectedHorse < 0 ? 0 : energyBank->GetHorseEnergy(selectedHorse); }

// The result may be null, for which a warning is logged here; callers only have to skip the load.
TransDDOL* OversightModel::Router() const {
    auto* router = TransDDOL::Instance();
    if (!router) engine::Log::Warning("OversightModel: no scene router to load the scene");
    return router;
}

// Energy is only checked here, not spent. When it falls short, the toast names the required amount
// and no scene change is requested.
void OversightModel::RaceOnline() {
    const int required = EnergyRequiredToRace();
    if (SelectedEnergy() < required) {
        ShowInfo(Parameter{"RequiredEnergy", std::to_string(required)}, "InfoLabel_RaceEnergyReq");
        return;
    }
    if (auto* router = Router()) router->LoadRaceOnlineScene();
}

bool OversightModel::RaceOffline() {
    // The same requirement as for an online race; the caller also learns whether the change was
    // accepted.
    const int required = EnergyRequiredToRace();
    if (SelectedEnergy() < required) {
        ShowInfo(Parameter{"RequiredEnergy", std::to_string(required)}, "InfoLabel_RaceEnergyReq");
        return false;
    }
    auto* router = Router();
    // Only a load the router took is announced; the race scene itself comes after the loading scene.
    if (!router || !router->LoadRaceOfflineScene()) return false;
    GoingToRaceScene.Raise();
    return true;
}

bool OversightModel::FreeRun() {
    // A free run asks for a full energy bar at the player's level, not for the smaller check
    // against the race table.
    const int full = GetMaxEnergy();
    if (SelectedEnergy() < full) {
        ShowInfo(Parameter{"RequiredEnergy", std::to_string(full)}, "InfoLabel_FreeRunEnergyReq");
        return false;
    }
    auto* router = Router();
    return router && router->LoadFreeRunScene();
}

// True means the gems were taken. Otherwise the gem shop is opened where the scene has one, and
// the caller must not hand over what was to be bought.
bool OversightModel::UseGems(int gems) {
    if (currencyBank->UseGems(gems)) return true;
    ShowGemIAP();
    return false;
}

bool OversightModel::UseHorseshoes(int horseshoes) {
    if (currencyBank->UseHorseshoes(horseshoes)) return true;
    ShowHorseshoeIAP();
    return false;
}

void OversightModel::ShowGemIAP() {
    if (auto* main = mainUI_.Get()) main->ShowGemIAP();
}

void OversightModel::ShowHorseshoeIAP() {
    if (auto* main = mainUI_.Get()) main->ShowHorseshoeIAP();
}

void OversightModel::ShowInfo(std::string_view infoTerm) {
    // Where the scene has no toast, the message is dropped silently; the other two overloads do
    // the same.
    if (auto* toast = uiFramework_.Get()) toast->ShowInfo(std::string(infoTerm));
}

void OversightModel::ShowInfo(const std::vector<Parameter>& paramValues, std::string_view infoTerm) {
    if (auto* toast = uiFramework_.Get()) toast->ShowInfo(paramValues, infoTerm);
}

void OversightModel::ShowInfo(const Parameter& paramValue, std::string_view infoTerm) {
    if (auto* toast = uiFramework_.Get()) toast->ShowInfo(paramValue, infoTerm);
}

// Starts a level's reward: the upgrades and the record of the debt come first, the currency after
// a wait. Levels outside 1 to MAX_PLAYER_LEVEL are refused, because the level is used to index the
// reward table.
void OversightModel::GrantLevelUpRewards(int newPlayerLevel) {
    if (newPlayerLevel < 1 || newPlayerLevel > PlayerLevelReward::MAX_PLAYER_LEVEL) {
        engine::Log::Warning("OversightModel: no level reward for level " + std::to_string(newPlayerLevel));
        return;
    }
    if (tearingDown || IsDestroyed()) {
        // A level reached while the scene goes (a claim paid late) has no 5 s left to wait.
        Pending pending;
        pending.level = newPlayerLevel;
        // Both halves run back to back on a local entry, which never enters pendingRewards and
        // needs no coroutine.
        GrantLevelUpgrades(pending);
        PayLevelReward(pending);
        return;
    }
    if (auto* stables = GetComponent<StablesRefresher>()) stables->RefreshStables();
    if (auto* shop = GetComponent<ShopGridFlags>()) shop->SetNormalPanelsRequireUpdating();
    auto pending = std::make_shared<Pending>();
    // Tells OnDestroy to settle this entry through PayLevelReward. PayRest would credit the
    // currency without taking it off the owed record.
    pending->levelReward = true;
    pending->level = newPlayerLevel;
    pendingRewards.push_back(pending);
    StartCoroutine(LevelReward(pending));
}

engine::Routine OversightModel::LevelReward(std::shared_ptr<Pending> pending) {
    GrantLevelUpgrades(*pending);
    co_await engine::WaitForSeconds{LEVEL_REWARD_WAIT};
    // The entry leaves the list before it is paid, so a teardown set off by the payment cannot pay
    // it again.
    Forget(pending);
    PayLevelReward(*pending);
}

void OversightModel::GrantLevelUpgrades(Pending& pending) {
    // Level 1 is element 0 of the table, hence the subtraction; GrantLevelUpRewards has already
    // checked the range.
    const PlayerLevelReward& reward = PlayerLevelReward::GetPlayerLevelRewards()[pending.level - 1];
    pending.horseshoes = reward.Horseshoes();
    pending.gems = reward.Gems();
    // Owed with the level itself, so that a kill during the wait loses none of it.
    OwedCredits owed(runtime().GetProtectedPrefs());
    owed.Owe(OwedCredits::HORSESHOES, pending.horseshoes);
    owed.Owe(OwedCredits::GEMS, pending.gems);
    if (reward.StableUpgraded())
        if (auto* stables = Model<StablesLevelUp>()) stables->UpgradeStableViaLevelUp();
    if (reward.FarmUpgraded())
        if (auto* farms = Model<FarmLevelUp>()) farms->UpgradeFarmViaLevelUp();
}

// Pays the currency part of a level reward, either after the wait or early at teardown, and
// settles it against the record that GrantLevelUpgrades wrote.
void OversightModel::PayLevelReward(Pending& pending) {
    auto* stage = Model<TimedEventStageGate>();
    auto stageAtThisLevel = [&] {
        // With no stage model the answer is false, which also guards the calls through the stage
        // pointer below.
        if (!stage) return false;
        const auto requirement = stage->CurrentStageLevelRequirement();
        return requirement && *requirement == xpAndLevelBank->PlayerLevel();
    };
    // Only what is still owed is paid: a wiped profile is owed nothing.
    OwedCredits owed(runtime().GetProtectedPrefs());
    // Take is given this entry's amount and returns what may be paid, so the bank is credited with
    // that result and not with the pending figure.
    const int horseshoes = owed.Take(OwedCredits::HORSESHOES, pending.horseshoes);
    const int gems = owed.Take(OwedCredits::GEMS, pending.gems);
    // These horseshoes must not count toward a stage that collects horseshoes.
    if (stageAtThisLevel()) stage->SetIgnoreHorseshoeReward(true);
    currencyBank->AddHorseshoes(horseshoes);
    currencyBank->AddGems(gems);
    if (stageAtThisLevel()) stage->SetIgnoreHorseshoeReward(false);
    // The entry is emptied, so paying it again would ask for nothing.
    pending = Pending{};
}

// The draw of the horse whose level the prize raised waits its turn with the other windows that
// open by themselves (a social panel that granted it closes first).
void OversightModel::GrantPrize() {
    // The level goes up whether or not a main view is there to show the draw.
    xpAndLevelBank->IncreaseHorseLevel(selectedHorse);
    if (auto* main = mainUI_.Get()) main->ShowPrizeUIWhenFree(selectedHorse);
}

int OversightModel::GetCurrentNumOfFarms() const {
    // Level 7 and above gives four farms. At level 6 or below it takes the saved unlock flag to
    // get four; otherwise there are two.
    if (xpAndLevelBank->PlayerLevel() > 6 || runtime().GetProtectedPrefs().GetBool(HIGH_GROUND_UNLOCKED_KEY, false))
        return 4;
    return 2;
}

// The flag is saved as well as set, since Awake restores it from the protected store. The price
// goes into the readout's money total.
void OversightModel::EnableCoinDoubler() {
    moneySpent += 3.99f;
    coinDoubler = true;
    runtime().GetProtectedPrefs().SetBool(COIN_DOUBLER_KEY, true);
    UpdateTimeAndMoneyUI();
}

void OversightModel::ClearPlayerPrefs() { Wipe(false); }

void OversightModel::RestartUnfinishedProfile() { Wipe(true); }

void OversightModel::Wipe(bool unfinished) {
    // Nothing still on its way may be paid into the wiped profile.
    pendingRewards.clear();
    // Entries alone are not enough: a coroutine keeps its own share of its entry and would go on
    // paying after the list is cleared.
    StopAllCoroutines();
    runtime().Single<ProfileReset>().Run();
    // Written after the reset, so that the wipe cannot remove it.
    runtime().GetArrayPrefs().SetBool(ProfileReset::TUTORIAL_ENABLED_KEY, true);
    if (unfinished) SaveRecoveryNotice::NoteProfileRestarted(runtime());
    // Goes straight to the first scene without passing through Trans. A change that is already
    // running makes the router refuse this one.
    if (auto* router = Router()) router->LoadSceneDirect(INIT_SCENE);
}

void OversightModel::UpdateTimeAndMoneyUI() {
    // The time is kept in minutes and converted for display: 90 minutes show as 1.5 hours and
    // 0.0625 days.
    if (auto* label = timeReport.Get())
        label->SetTextFromTerm({{"MINUTES", FloatText(timePlayed_min)},
                                {"HOURS", FloatText(timePlayed_min / 60)},
                                {"DAYS", FloatText(timePlayed_min / 60 / 24)}},
                               TIME_PLAYED_TERM);
    if (auto* label = moneySpentCurrent.Get()) label->SetText("$" + FloatText(moneySpent));
}

// Credits the typed amount and adds its price to the money total: 1000 gems add 54.5, 1000
// horseshoes add 1.7. A missing field or a text that is not a whole number changes nothing.
void OversightModel::Buy(bool gems) {
    auto* input = inputBuy.Get();
    if (!input) return;
    const auto amount = ParseWhole(input->value());
    if (!amount) return;
    if (gems) {
        currencyBank->AddGems(*amount);
        moneySpent += static_cast<float>(*amount) * 0.0545f;
    } else {
        currencyBank->AddHorseshoes(*amount);
        moneySpent += static_cast<float>(*amount) * 0.0017f;
    }
    UpdateTimeAndMoneyUI();
}

void OversightModel::BuyCoins() { Buy(false); }
void OversightModel::BuyGems() { Buy(true); }
// Only the total changes here; the label follows at the next UpdateTimeAndMoneyUI.
void OversightModel::AddTime(float minutes) { timePlayed_min += minutes; }

// Simulates a free run for the readout: it pays the level's race gains, uses a full bar's worth of
// energy and counts a run of distance 0. The coin doubler applies to the horseshoes only, so a
// gain of 50 becomes 100 while the XP stays the same.
void OversightModel::Train() {
    if (selectedHorse < 0 || SelectedEnergy() <= 0) return;
    const int level = xpAndLevelBank->PlayerLevel();
    xpAndLevelBank->AddHorseXP(selectedHorse, DC::XPGainPerRace[level]);
    currencyBank->AddHorseshoes(DC::HSGainPerRace[level] * (coinDoubler ? 2 : 1));
    energyBank->UseEnergy(selectedHorse, DC::MaxEnergyPerPlayerLevel[level]);
    UpdateTimeAndMoneyUI();
    if (auto* quests = Model<QuestRunCounter>()) quests->IncrementFreeRunsCompleteCount(0, false);
}

// The race counterpart of Train: the same gains, but it uses the energy a race requires and counts
// as a race won.
void OversightModel::SimulateRace() {
    if (selectedHorse < 0 || SelectedEnergy() <= 0) return;
    const int level = xpAndLevelBank->PlayerLevel();
    xpAndLevelBank->AddHorseXP(selectedHorse, DC::XPGainPerRace[level]);
    currencyBank->AddHorseshoes(DC::HSGainPerRace[level] * (coinDoubler ? 2 : 1));
    energyBank->UseEnergy(selectedHorse, EnergyRequiredToRace());
    UpdateTimeAndMoneyUI();
    if (auto* quests = Model<QuestRunCounter>()) quests->IncrementRacesCompleteCount(true, false);
}

}
