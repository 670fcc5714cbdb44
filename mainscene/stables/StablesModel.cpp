/*
 * Loads the stable slots from the stores, repairs what it reads, and then applies each rule in
 * memory, in the store and through events. The state lies in parallel arrays indexed by slot, and
 * the owned slots are the first ownedStables of them. A paid action checks everything it can
 * refuse for, then charges, then stores a timer end and raises its events. The timers are ended
 * from outside through FinishStableUpgrade and FinishAddingHorse. Events go out after the change
 * they report is stored, so a listener can query the model at once.
 */
#include "mainscene/stables/StablesModel.h"

#include "core/flow/ProfileMode.h"
#include "core/banks/CurrencyBank.h"
#include "core/banks/EnergyBank.h"
#include "core/banks/XPandLevelBank.h"
#include "core/hub/OversightModel.h"
#include "core/hub/QuestProgressCheck.h"
#include "core/hub/StableSlots.h"
#include "core/sound/SoundManager.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"
#include "core/text/ProfanityCheck.h"
#include "core/time/TimeProvider.h"
#include "horses/records/BaseHorseDataContainer.h"
#include "horses/records/HorseDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <algorithm>
#include <cctype>

namespace QuillmoorGames::Stallwend::MainScene {

using DC = DifficultyCurves;

namespace {

constexpr std::size_t kSlots = StablesModel::MAX_NUM_OF_STABLES;
const std::string kNoTimer;

std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

// Empty text counts as blank too, since all_of is true for an empty range. The character is taken
// as unsigned because isspace is undefined for negative values.
bool Blank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}

StablesModel::StablesModel(OversightModel& hub, engine::prefs::Stores& stores)
    : oversightModel(&hub), runtime(hub.runtime()), stores(stores), xpBank(hub.SharedXpAndLevelBank()),
      currencyBank(hub.SharedCurrencyBank()), energyBank(hub.SharedEnergyBank()) {
    // Read onto what the tables allow: a damaged store must not index past them.
    boughtStables = std::clamp(stores.Protected().GetInt(BOUGHT_STABLES_KEY, 0), 0,
                               static_cast<int>(DC::StableBuyCosts.size()));
    stableBuyCosts.assign(DC::StableBuyCosts.begin(), DC::StableBuyCosts.end());
    // The curve has to be in place before RefreshOwnedStables, which counts the thresholds in it.
    stableUnlockAtLevelCurve = DC::StableUnlockAtLevelCurve(stores.Protected());
    RefreshOwnedStables();

    auto& arrays = stores.Arrays();
    // Slots 0 to 19 are indexed without a size check from here on, so each of these arrays must
    // have an entry for every slot.
    stableLevels = PadArray(arrays.GetIntArray(STABLE_LEVEL_KEY, 1, MAX_NUM_OF_STABLES), kSlots, 1);
    // Level - 1 is used as an index into the cost and time tables and into the counts of
    // GetStablesOfEachLevel. A stored 0 becomes 1 and a stored 14 becomes 10.
    for (int& level : stableLevels) level = std::clamp(level, 1, TOP_LEVEL);
    stableLevelUpgradeCost.assign(DC::StableUpgradeCosts.begin(), DC::StableUpgradeCosts.end());
    stableLevelUpgradeTime.assign(DC::StableUpgradeTimes.begin(), DC::StableUpgradeTimes.end());
    stableUpgradeFinishTimes =
        PadArray(arrays.GetStringArray(STABLE_UPGRADE_FINISH_TIMES, "", MAX_NUM_OF_STABLES), kSlots, kNoTimer);
    stableOccupiedBy = PadArray(arrays.GetIntArray(STABLE_HORSES_KEY, STABLE_EMPTY, MAX_NUM_OF_STABLES), kSlots,
                                STABLE_EMPTY);
    // A negative value becomes the one empty marker, so -7 turns into -1. An id too high for the
    // catalogue is kept; Row finds nothing for it.
    for (int& occupant : stableOccupiedBy) occupant = std::max(occupant, STABLE_EMPTY);
    horseNames = PadArray(arrays.GetStringArray(HORSE_NAMES, DEFAULT_HORSE_NAME, MAX_NUM_OF_STABLES), kSlots,
                          std::string(DEFAULT_HORSE_NAME));
    addHorseFinishTimes =
        PadArray(arrays.GetStringArray(ADD_HORSE_FINISH_TIMES, "", MAX_NUM_OF_STABLES), kSlots, kNoTimer);

    // The tutorial teaches riding and feeding before any horse can be bought, so it starts with the first one too.
    const std::optional<ProfileMode> mode = ProfileModeKey::Read(stores.Plain());
    // Without a stored mode the optional equals neither value and no horse is given. The occupants
    // and delivery ends must be loaded by now, because the check for a first horse reads both.
    if (mode == ProfileMode::Game || mode == ProfileMode::Tutorial) AddFirstHorseIfStarting();
    GiveLostLooksBack();
}

// The looks are protected values: when they could not be checked at launch (a lost device key)
// they were reset, and a horse at home without a look would stand in its stable unseen. It
// wears its base look again.
void StablesModel::GiveLostLooksBack() {
    auto& records = runtime.Single<HorseDataManager>();
    // Goes through all twenty slots, not just the owned ones. A horse still on its way is passed
    // over, since it has no look yet.
    for (int s = 0; s < MAX_NUM_OF_STABLES; ++s)
        if (HasHorseAtHome(s) && !records.HasHorseDataAt(s)) GiveBaseLook(s);
}

// --- queries ---

void StablesModel::RefreshOwnedStables() {
    // Counts the thresholds the player's level has reached and adds the bought stables. With five
    // of the eight reached and three bought, slots 0 to 7 are owned.
    const int level = xpBank->PlayerLevel();
    const auto opened = std::count_if(stableUnlockAtLevelCurve.begin(), stableUnlockAtLevelCurve.end(),
                                      [level](int e) { return level >= e; });
    ownedStables = std::min(static_cast<int>(opened) + boughtStables, MAX_NUM_OF_STABLES);
}

// Counts again first, because the player's level may have risen. IsOwned and the loops over owned
// slots use the last count, so a newly unlocked stable appears there only after a recount.
int StablesModel::GetOwnedStablesCount() {
    RefreshOwnedStables();
    return ownedStables;
}

int StablesModel::GetHorseInStable(int stableID) {
    return IsStableSlot(stableID) ? stableOccupiedBy[At(stableID)] : STABLE_EMPTY;
}

int StablesModel::GetStableLevel(int stableID) const { return IsStableSlot(stableID) ? stableLevels[At(stableID)] : 0; }

// The entry at level - 1 is the price of leaving that level: a level 3 stable reads entry 2. A
// slot out of range has level 0 and so costs 0.
int StablesModel::GetStableLevelUpCost(int stableID) const {
    const int level = GetStableLevel(stableID);
    if (level < 1 || level >= TOP_LEVEL) return 0;
    return stableLevelUpgradeCost[At(level - 1)];
}

// The number already bought is also the index of the next price: after two purchases entry 2 holds
// the price of the third.
int StablesModel::GetBuyStableCost() const {
    return boughtStables < static_cast<int>(stableBuyCosts.size()) ? stableBuyCosts[At(boughtStables)] : 0;
}

std::string StablesModel::GetHorseName(int stableID) const {
    return IsStableSlot(stableID) ? horseNames[At(stableID)] : std::string();
}

// A cost of 99 gives 19.8 and so a price of 19.
int StablesModel::GetHorseSellPrice(int horseID) const {
    const HorseCurveData* row = Row(horseID);
    return row ? SellValueOf(row->Cost) : 0;
}

std::string StablesModel::GetHorseKind(int horseID) const {
    const HorseCurveData* row = Row(horseID);
    return row ? row->Name : std::string();
}

bool StablesModel::StableIsUpgrading(int stableID) const {
    return IsStableSlot(stableID) && !stableUpgradeFinishTimes[At(stableID)].empty();
}

bool StablesModel::IsHorseBeingAdded(int stableID) {
    return IsStableSlot(stableID) && !addHorseFinishTimes[At(stableID)].empty();
}

bool StablesModel::IsDelivering(int stableID) const {
    return IsStableSlot(stableID) && stableOccupiedBy[At(stableID)] >= 0 && !addHorseFinishTimes[At(stableID)].empty();
}

// For an occupied slot exactly one of this and IsDelivering is true, as they differ only in the
// test of the delivery end. Clearing that text is all it takes to bring a horse home.
bool StablesModel::HasHorseAtHome(int stableID) const {
    return IsStableSlot(stableID) && stableOccupiedBy[At(stableID)] >= 0 && addHorseFinishTimes[At(stableID)].empty();
}

int StablesModel::GetNumberOfHorses() const {
    int horses = 0;
    for (int s = 0; s < ownedStables; ++s)
        if (HasHorseAtHome(s)) ++horses;
    return horses;
}

// A stable being upgraded does not count as free, which matches the choice of slot in
// StartAddingHorseToStable. The level a horse needs is not considered here.
int StablesModel::GetNumOfFreeStables() const {
    int free = 0;
    for (int s = 0; s < ownedStables; ++s)
        if (stableOccupiedBy[At(s)] == STABLE_EMPTY && !StableIsUpgrading(s)) ++free;
    return free;
}

// Returns a slot, not a catalogue id, and -1 when no owned slot has a horse at home.
int StablesModel::GetFirstHorse() const {
    for (int s = 0; s < ownedStables; ++s)
        if (HasHorseAtHome(s)) return s;
    return -1;
}

template <class Skip>
int StablesModel::LowestLevelStable(Skip skip) const {
    int lowest = -1;
    for (int s = 0; s < ownedStables; ++s) {
        const int level = stableLevels[At(s)];
        if (level >= TOP_LEVEL || skip(s)) continue;
        // The strict comparison keeps the earlier slot on a tie: levels 4, 2, 2 give slot 1.
        if (lowest < 0 || level < stableLevels[At(lowest)]) lowest = s;
    }
    return lowest;
}

int StablesModel::GetLowestLevelStable() const {
    return LowestLevelStable([](int) { return false; });
}

std::vector<int> StablesModel::GetStablesOfEachLevel() const {
    std::vector<int> counts(static_cast<std::size_t>(TOP_LEVEL), 0);
    for (int s = 0; s < ownedStables; ++s) ++counts[At(stableLevels[At(s)] - 1)];
    return counts;
}

std::vector<int> StablesModel::GetHorsesOfEachLevel() const {
    // Entry 0 counts the empty stables, along with any horse whose level comes out as 0. The last
    // entry is the level reached after every level-up cost is paid, and higher results are clamped
    // to it. A horse on its way counts as an occupant.
    std::vector<int> counts(DC::HorseLevelUpCosts.size() + 1, 0);
    const int top = static_cast<int>(counts.size()) - 1;
    for (int s = 0; s < ownedStables; ++s) {
        const int level = stableOccupiedBy[At(s)] == STABLE_EMPTY ? 0 : std::clamp(xpBank->CalcHorseLevel(s), 0, top);
        ++counts[At(level)];
    }
    return counts;
}

// --- stables ---

bool StablesModel::BuyStable() {
    if (boughtStables >= static_cast<int>(stableBuyCosts.size())) return false;
    OversightModel* hub = oversightModel.Get();
    if (!hub) return false;
    // The gems are gone before AddStable runs, and AddStable can still refuse. The two limits must
    // therefore agree: twelve prices, and room for 20 - 8 = 12 bought stables.
    if (!hub->UseGems(stableBuyCosts[At(boughtStables)])) {
        hub->ShowInfo(NOT_ENOUGH_GEMS_TERM);
        return false;
    }
    return AddStable();
}

// Keeps a slot back for each level unlock, including those not reached yet, so bought stables
// cannot use them up. With eleven bought, one more is accepted and two are not.
bool StablesModel::CanAddStables(int count) const {
    return boughtStables + count <= MAX_NUM_OF_STABLES - static_cast<int>(stableUnlockAtLevelCurve.size());
}

bool StablesModel::AddStable() {
    if (!CanAddStables(1)) return false;
    ++boughtStables;
    stores.Protected().SetInt(BOUGHT_STABLES_KEY, boughtStables);
    // Recounted before the event, so that listeners already see the new stable as owned.
    RefreshOwnedStables();
    OnStableCountChanged.Raise(*this, EventArgs{});
    return true;
}

bool StablesModel::AddStableWithHorse(int horseID) {
    // The id is checked first, so an unknown horse does not leave an added stable behind.
    if (!Row(horseID) || !AddStable()) return false;
    // AddStable has just recounted, so this is the last owned slot. OnStableCountChanged has
    // already gone out, before the level and the horse are set.
    const int s = ownedStables - 1;
    stableLevels[At(s)] = TOP_LEVEL;
    StoreLevels();
    // PutHorse raises no event itself; the one below reports level and horse together.
    PutHorse(s, horseID);
    OnStableChanged.Raise(*this, IntIdEventArgs(s));
    return true;
}

// --- upgrades ---

bool StablesModel::StartUpgradingStable(int stableID) {
    if (!IsOwned(stableID)) return false;
    const int level = stableLevels[At(stableID)];
    if (level >= TOP_LEVEL) return false;
    OversightModel* hub = oversightModel.Get();
    if (!hub) return false;
    // Charged after the other checks, so a refusal costs nothing. Cost and time both go by the
    // level the stable is leaving.
    if (!hub->UseHorseshoes(stableLevelUpgradeCost[At(level - 1)])) {
        hub->ShowInfo(NOT_ENOUGH_HORSESHOES_TERM);
        return false;
    }
    // The end is stored before the events, so StableIsUpgrading is already true for their
    // listeners.
    const TimerEventArgs args =
        StoreTimerEnd(stableUpgradeFinishTimes, STABLE_UPGRADE_FINISH_TIMES, stableID, UpgradeMinutes(level));
    OnUpgradeStarted.Raise(*this, args);
    OnStableChanged.Raise(*this, args);
    return true;
}

void StablesModel::FinishStableUpgrade(int stableID) {
    if (!IsStableSlot(stableID)) return;
    // The timer is cleared before the level rises, so a listener to OnStableChanged no longer
    // finds an upgrade running. Quests are checked last, against the new level.
    ClearTimerEnd(stableUpgradeFinishTimes, STABLE_UPGRADE_FINISH_TIMES, stableID);
    UpgradeStable(stableID);
    CheckQuests();
}

void StablesModel::UpgradeStable(int stableID) {
    if (!IsStableSlot(stableID) || stableLevels[At(stableID)] >= TOP_LEVEL) return;
    ++stableLevels[At(stableID)];
    StoreLevels();
    OnStableChanged.Raise(*this, IntIdEventArgs(stableID));
}

void StablesModel::UpgradeStableViaLevelUp() {
    // A level 8 stable under upgrade is not passed over: it rises to 9 now, and its running
    // upgrade still has level 10 to give.
    const int s = LowestLevelStable(
        [this](int slot) { return stableLevels[At(slot)] == TOP_LEVEL - 1 && StableIsUpgrading(slot); });
    if (s >= 0) UpgradeStable(s);
}

// Picks the stable closest below the required level and raises it by one. For level 5, stables of
// level 3, 4 and 7 give the second, which reaches 5. Nothing happens when no owned stable is below
// it.
void StablesModel::UpgradeStableViaCompleter(int requiredLevel) {
    int chosen = -1;
    for (int s = 0; s < ownedStables; ++s) {
        const int level = stableLevels[At(s)];
        if (level < requiredLevel && (chosen < 0 || level > stableLevels[At(chosen)])) chosen = s;
    }
    if (chosen >= 0) UpgradeStable(chosen);
}

// --- horses ---

int StablesModel::StartAddingHorseToStable(int horseID) {
    const HorseCurveData* row = Row(horseID);
    OversightModel* hub = oversightModel.Get();
    if (!row || !hub) return -1;
    int s = -1;
    // Takes the first slot that fits, not the closest match: a horse needing level 3 goes to the
    // second of stables with levels 2, 5 and 3.
    for (int slot = 0; slot < ownedStables && s < 0; ++slot)
        if (stableOccupiedBy[At(slot)] == STABLE_EMPTY && !StableIsUpgrading(slot) &&
            stableLevels[At(slot)] >= row->StableLevelReq)
            s = slot;
    if (s < 0) {
        hub->ShowInfo(engine::l10n::Parameter{STABLE_LEVEL_PARAM, std::to_string(row->StableLevelReq)},
                      NEED_HIGHER_LEVEL_TERM);
        return -1;
    }
    // The shop checked the price when the horse was bought; what counts is what is held now.
    if (!hub->UseHorseshoes(row->Cost)) return -1;
    hub->UpdateTimeAndMoneyUI();
    if (auto* sound = SoundManager::Instance()) sound->PlaySpendHorseshoes();
    // The end is written before the occupant. An occupant without a delivery end would read as a
    // horse at home, and one without a look.
    const TimerEventArgs args = StoreTimerEnd(addHorseFinishTimes, ADD_HORSE_FINISH_TIMES, s, row->AddTimeDelay);
    stableOccupiedBy[At(s)] = horseID;
    StoreOccupants();
    OnAddHorseStarted.Raise(*this, args);
    OnStableChanged.Raise(*this, args);
    return s;
}

// The occupant was set when the delivery began, so only the timer goes. No look is recorded here;
// GiveBaseLook is a separate call.
void StablesModel::FinishAddingHorse(int stableID) {
    if (!IsStableSlot(stableID)) return;
    ClearTimerEnd(addHorseFinishTimes, ADD_HORSE_FINISH_TIMES, stableID);
    OnStableChanged.Raise(*this, IntIdEventArgs(stableID));
}

// Uses the first empty owned slot whatever its level, with no price and no delivery time. It
// raises no event, and does nothing when all owned slots are taken.
void StablesModel::AddHorseViaCompleter(int horseID) {
    if (!Row(horseID)) return;
    for (int s = 0; s < ownedStables; ++s) {
        if (stableOccupiedBy[At(s)] != STABLE_EMPTY) continue;
        PutHorse(s, horseID);
        return;
    }
}

void StablesModel::AddFirstHorseIfStarting() {
    // A horse already on its way to slot 0 is the player's and keeps its place.
    if (GetNumberOfHorses() > 0 || stableOccupiedBy[0] != STABLE_EMPTY) return;
    // The first 0 is the slot, the second the catalogue id.
    PutHorse(0, 0);
}

// The occupant must be set before GiveBaseLook, which reads the horse's id back from the slot.
void StablesModel::PutHorse(int stableID, int horseID) {
    stableOccupiedBy[At(stableID)] = horseID;
    StoreOccupants();
    GiveBaseLook(stableID);
}

void StablesModel::GiveBaseLook(int stableID) {
    const int horseID = GetHorseInStable(stableID);
    if (horseID == STABLE_EMPTY) return;
    auto& records = runtime.Single<HorseDataManager>();
    if (records.HasHorseDataAt(stableID)) {
        engine::Log::Warning("StablesModel: slot " + std::to_string(stableID) +
                             " still held a look; the horse placed there wears its own");
        // Looks are kept by slot, not by horse, so a record left here belongs to an earlier
        // occupant and has to go before the new one is added.
        records.RemoveHorseData(stableID);
    }
    records.AddNewHorseData(stableID, std::make_shared<HorseData>(runtime.Single<BaseHorseDataContainer>().GetBaseHorseData(horseID)));
}

bool StablesModel::SellHorseInStable(int stableID) {
    OversightModel* hub = oversightModel.Get();
    if (!hub) return false;
    // Counts horses at home only, so the last one cannot be sold even while another is on its way.
    // This comes before the slot check: with a single horse, choosing an empty stable gives this
    // message too.
    if (GetNumberOfHorses() == 1) {
        hub->ShowInfo(CANT_SELL_TERM);
        return false;
    }
    // Only a horse at home can be sold: one on its way has no look yet and was paid for.
    if (!IsOwned(stableID) || !HasHorseAtHome(stableID)) {
        hub->ShowInfo(NO_HORSE_TERM);
        return false;
    }
    const int horseID = stableOccupiedBy[At(stableID)];
    currencyBank->AddHorseshoes(GetHorseSellPrice(horseID));
    stableOccupiedBy[At(stableID)] = STABLE_EMPTY;
    StoreOccupants();
    // Energy and experience belong to the slot, so without these resets the next horse placed here
    // would inherit them.
    energyBank->ResetEnergy(stableID);
    xpBank->ResetHorseXP(stableID);
    OnStableChanged.Raise(*this, IntIdEventArgs(stableID));
    return true;
}

bool StablesModel::ChangeHorseName(int stableID, std::string_view name) {
    if (!IsStableSlot(stableID)) return false;
    // Profanity is refused with a message, a blank name silently. An accepted name is stored as
    // given, surrounding spaces included, and no event is raised.
    if (ProfanityCheck::CheckForProfanityHeavy(name)) {
        if (OversightModel* hub = oversightModel.Get()) hub->ShowInfo(NAME_PROFANITY_TERM);
        return false;
    }
    if (Blank(name)) return false;
    horseNames[At(stableID)] = std::string(name);
    StoreNames();
    return true;
}

void StablesModel::ResetHorseName(int stableID) {
    if (!IsStableSlot(stableID)) return;
    horseNames[At(stableID)] = DEFAULT_HORSE_NAME;
    StoreNames();
}

void StablesModel::CheckForExistingProgress() {
    // A stored end that cannot be read counts as due: the scene ends the timer at once, so
    // what was paid for is not held back by a damaged date.
    auto finish = [](const std::string& text) {
        return engine::DateText::FromStorage(text).value_or(engine::DateTime::MinValue);
    };
    // Changes nothing stored and only raises events, so the listeners must be subscribed before
    // the call.
    for (int s = 0; s < ownedStables; ++s) {
        if (StableIsUpgrading(s)) {
            // The minutes are the full length of the upgrade, not what is left of it. The stored
            // level has not risen yet, so it still leads to the right entry.
            OnUpgradeStarted.Raise(*this, TimerEventArgs(s, finish(stableUpgradeFinishTimes[At(s)]),
                                                         UpgradeMinutes(stableLevels[At(s)])));
        } else if (IsDelivering(s)) {
            const HorseCurveData* row = Row(stableOccupiedBy[At(s)]);
            OnAddHorseStarted.Raise(*this, TimerEventArgs(s, finish(addHorseFinishTimes[At(s)]),
                                                          row ? row->AddTimeDelay : 0.0f));
        }
    }
}

// --- helpers ---

const HorseCurveData* StablesModel::Row(int horseID) const { return DC::FindHorseCurveData(horseID).get(); }

float StablesModel::UpgradeMinutes(int level) const {
    return level >= 1 && level < TOP_LEVEL ? stableLevelUpgradeTime[At(level - 1)] : 0.0f;
}

void StablesModel::CheckQuests() const {
    if (OversightModel* hub = oversightModel.Get())
        if (auto* quests = hub->Model<QuestProgressCheck>()) quests->CheckCurrentQuests();
}

void StablesModel::StoreLevels() const { stores.Arrays().SetIntArray(STABLE_LEVEL_KEY, stableLevels); }
void StablesModel::StoreOccupants() const { stores.Arrays().SetIntArray(STABLE_HORSES_KEY, stableOccupiedBy); }

TimerEventArgs StablesModel::StoreTimerEnd(std::vector<std::string>& ends, const char* key, int stableID, float minutes) {
    // The end is a point in time, not a remaining span, so the wait runs on while the game is
    // closed. The whole array is written for one changed slot.
    const engine::DateTime finish = TimeProvider::Now().AddMinutes(minutes);
    ends[At(stableID)] = engine::DateText::ToStorage(finish);
    stores.Arrays().SetStringArray(key, ends);
    return TimerEventArgs(stableID, finish, minutes);
}

void StablesModel::ClearTimerEnd(std::vector<std::string>& ends, const char* key, int stableID) {
    ends[At(stableID)].clear();
    stores.Arrays().SetStringArray(key, ends);
}
void StablesModel::StoreNames() const { stores.Arrays().SetStringArray(HORSE_NAMES, horseNames); }

}
