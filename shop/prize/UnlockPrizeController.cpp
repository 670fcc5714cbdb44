/*
 * Builds the grid of prizes a horse can still win, takes gems for raised chances and horse levels,
 * and draws the prize. SpawnLockedPrizesForHorse starts a round by noting the horse and its
 * model's looks and rebuilding the grid. The cells then hold the odds: IncreaseChance changes them
 * through UpdateOdds, and UnlockRandomPrize reads them back. Gems paid for raises are counted both
 * in gemsSpentToIncreaseChance and in OwedCredits until a draw uses them or ReturnUnusedSpentGems
 * pays them back.
 */
#include "shop/prize/UnlockPrizeController.h"

#include "core/banks/CurrencyBank.h"
#include "core/banks/OwedCredits.h"
#include "core/banks/XPandLevelBank.h"
#include "core/common/RandomUtility.h"
#include "core/flow/ProfileReset.h"
#include "core/hub/OversightModel.h"
#include "core/hub/StableSlots.h"
#include "core/sound/SoundManager.h"
#include "horses/bodies/AccessoryLook.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "mainscene/levelup/HorseLevelUpDue.h"
#include "quests/log/QuestsUI.h"
#include "shop/common/Color255.h"
#include "shop/prize/PrizeItemPanel.h"
#include "shop/prize/PrizeUI.h"
#include "shop/prize/ShownChances.h"
#include "ui/UIFramework.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RequiredReferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

#include <algorithm>

namespace QuillmoorGames::Stallwend::MainScene {

namespace {

using DC = DifficultyCurves;

// The top of a cell's gradient by the prize's kind, in AccessoryType order.
const engine::Color kKindTints[NumAccessoryTypes] = {
    Color255(255, 176, 176, 255), Color255(136, 245, 255, 255),
    Color255(211, 109, 240, 255), Color255(255, 255, 255, 255),
    Color255(255, 154, 137, 255), Color255(174, 159, 205, 255),
    Color255(0, 0, 0, 255),       Color255(255, 255, 255, 255),
};

// An index into the children of the cell template, so reordering them moves the gradient to
// another child. Tint leaves a cell with fewer than four children as it is.
constexpr int kTintedChild = 3;

void Tint(engine::GameObject& cell, AccessoryType type) {
    const int kind = static_cast<int>(type);
    if (kind < 0 || kind >= NumAccessoryTypes || cell.transform().childCount() <= kTintedChild) return;
    if (auto* sprite = cell.transform().GetChild(kTintedChild)->GetComponent<engine::ui::UISprite>()) {
        sprite->applyGradient = true;
        sprite->gradientTop = kKindTints[kind];
    }
}

}

void UnlockPrizeController::Awake() {
    prizeUI = FindObjectOfType<PrizeUI>();
    oversightModel = FindObjectOfType<OversightModel>();
}

void UnlockPrizeController::Start() {
    // Without a hub both banks stay null: the level queries then answer 1, no draw counts as
    // pending and no level can be bought.
    if (auto* hub = oversightModel.Get()) {
        gemBank = hub->SharedCurrencyBank();
        levelBank = hub->SharedXpAndLevelBank();
    }
    // Gems of the old profile are not paid into the wiped one.
    Listen(runtime().Single<ProfileReset>().Wiped, [this] { gemsSpentToIncreaseChance = 0; });
}

// The scene may end with the screen open (a race started from elsewhere, the app sent away).
void UnlockPrizeController::OnDestroy() { ReturnUnusedSpentGems(); }

int UnlockPrizeController::HorseLevel() const { return levelBank ? levelBank->CalcHorseLevel(currentHorseID) : 1; }

int UnlockPrizeController::PlayerLevel() const { return levelBank ? levelBank->PlayerLevel() : 1; }

// The price follows the number of raises made in this round, not the cell: the first raise costs
// entry 0, the second entry 1. The clamp keeps the refresh after the last raise inside the table.
int UnlockPrizeController::RaiseCost() const {
    const int last = static_cast<int>(DC::IncreaseChanceCosts.size()) - 1;
    return DC::IncreaseChanceCosts[static_cast<std::size_t>(std::clamp(currentChanceIncreases, 0, last))];
}

// Each horse level above 1 is worth one draw. Items open for all horses are subtracted, as they
// used up none of this horse's draws. At level 3 with one win of its own, 1 + 1 < 3 and a draw is
// due; after the second win 2 + 1 < 3 fails.
bool UnlockPrizeController::CheckForPendingAccessories(int horseID) {
    if (!IsStableSlot(horseID) || !levelBank) return false;
    const auto& holder = UnlockedAccessoryHolder::Instance();
    if (holder.GetNumLockedItems(horseID) <= 0) return false;
    const int wonForItself = holder.GetNumUnlockedItems(horseID) - holder.GetNumUnlockedItemsForAll();
    return wonForItself + 1 < levelBank->CalcHorseLevel(horseID);
}

void UnlockPrizeController::SpawnLockedPrizesForHorse(int stableID, HorseBody* previewHorse) {
    // The horse's draw is open: a level-up's claim that asked for it has it.
    HorseLevelUpDue(runtime().GetPrefs()).PrizeShown(stableID);
    currentHorseID = stableID;
    currentPreviewHorse = previewHorse;
    // Emptied first, so that without a model or its record no looks of the horse shown before
    // remain. The looks have to be read before any preview changes the model.
    originalAccessories.fill(0);
    if (previewHorse && previewHorse->GetHorseData())
        for (int kind = 0; kind < NumAccessoryTypes; ++kind)
            originalAccessories[static_cast<std::size_t>(kind)] =
                AccessoryLook::Worn(*previewHorse->GetHorseData(), static_cast<AccessoryType>(kind));
    InitialisePrizeGrid();
}

// Forgets the raises of the earlier grid but leaves gemsSpentToIncreaseChance alone, so gems not
// yet returned can still be paid back at the close.
void UnlockPrizeController::InitialisePrizeGrid() {
    if (auto* grid = prizeGrid.Get()) QuestsUI::ClearGrid(*grid);
    prizeItemPanels.clear();
    chanceChanges.clear();
    currentChanceIncreases = 0;

    const auto prizes = UnlockedAccessoryHolder::Instance().GetItemsForHorse(currentHorseID, false, PlayerLevel());
    // Equal shares: eight prizes start at 0.125 each. An empty list takes 0 to avoid dividing by
    // zero.
    const float chance = prizes.empty() ? 0.0f : 1.0f / static_cast<float>(prizes.size());
    engine::GameObject* column = nullptr;
    for (std::size_t i = 0; i < prizes.size(); ++i) {
        // Two prizes go to a column: 0 and 1 fill the first, 2 and 3 the second, and an odd last
        // prize has a column to itself.
        if (i % 2 == 0) column = SpawnPrizeColumn();
        PrizeItemPanel* cell = column ? SpawnPrizeItemPanel(*column) : nullptr;
        if (!cell) continue;
        prizeItemPanels.emplace_back(cell);
        Tint(cell->gameObject(), prizes[i].Type);
        engine::Ref<UnlockPrizeController> self(this);
        engine::Ref<PrizeItemPanel> target(cell);
        // Has to be added before SetItem adds its own handler: run the other way round, the reset
        // would take off the item just put on. The handlers test their Refs, so a tap after the
        // controller or cell is gone does nothing.
        if (auto* preview = cell->previewButton.Get()) preview->onClick.Add([self] {
            if (self) self->ResetAccessories();
        });
        if (auto* raise = cell->increaseChanceButton.Get()) raise->onClick.Add([self, target] {
            if (self && target) self->IncreaseChance(*target);
        });
        cell->SetItem(prizes[i], currentPreviewHorse.Get());
        cell->SetChance(chance);
        cell->SetCost(RaiseCost());
        if (i % 2 == 1)
            if (auto* layout = column->GetComponent<engine::ui::UIGrid>()) layout->Reposition();
    }
    // Needed when the number of prizes is odd, as the loop lays out a column only after its second
    // cell.
    if (column)
        if (auto* layout = column->GetComponent<engine::ui::UIGrid>()) layout->Reposition();
    if (auto* grid = prizeGrid.Get()) grid->Reposition();
    ShowChances();
    if (ReachedMaxChanceIncreases()) HideIncreaseChanceButtons();
    ShowLevelUpOrWinButton();
}

engine::GameObject* UnlockPrizeController::SpawnPrizeColumn() {
    auto* grid = prizeGrid.Get();
    if (!grid) return nullptr;
    return runtime().GetTemplates().Instantiate(prizeColumnPrefab, &grid->transform());
}

PrizeItemPanel* UnlockPrizeController::SpawnPrizeItemPanel(engine::GameObject& column) {
    engine::GameObject* cell = runtime().GetTemplates().Instantiate(prizeItemPrefab, &column.transform());
    if (!cell) return nullptr;
    cell->transform().SetLocalPosition(engine::Vector3::zero);
    auto* panel = cell->GetComponent<PrizeItemPanel>();
    if (!panel) engine::Log::Error("UnlockPrizeController: the template " + prizeItemPrefab + " has no PrizeItemPanel");
    return panel;
}

// Four or more cells allow three raises, two or three allow one. With a single cell there is
// nothing to raise, as it already has the whole chance.
bool UnlockPrizeController::ReachedMaxChanceIncreases() const {
    const std::size_t cells = prizeItemPanels.size();
    if (cells >= 4) return currentChanceIncreases >= 3;
    if (cells >= 2) return currentChanceIncreases >= 1;
    return true;
}

// The pointer leads into chanceChanges and is good only until that list gains an entry or is
// cleared. Null means the prize was never raised in this round.
const float* UnlockPrizeController::RaisedChance(const Accessory& prize) const {
    for (const auto& [raised, chance] : chanceChanges)
        if (raised == prize) return &chance;
    return nullptr;
}

void UnlockPrizeController::IncreaseChance(PrizeItemPanel& cell) {
    OversightModel* hub = oversightModel.Get();
    if (!hub || ReachedMaxChanceIncreases()) return;
    const int cost = RaiseCost();
    // A true answer means the gems are taken, so the tests that can refuse a raise come before it.
    if (!hub->UseGems(cost)) {
        hub->ShowInfo(RAISE_SHORT_TERM);
        return;
    }
    // Owed back from the step that took them, until a draw uses them: a game killed before the
    // close gets them back at its next start.
    OwedCredits(runtime().GetProtectedPrefs()).Owe(OwedCredits::GEMS, cost);
    gemsSpentToIncreaseChance += cost;
    // Builds on the chance the cell has now, which other raises may have lowered. A prize raised
    // again has its entry replaced, since UpdateOdds adds up the entries and a second one would
    // count it twice.
    const float raised = cell.CurrentChance() + PERCENT_INCREASE;
    auto entry = std::find_if(chanceChanges.begin(), chanceChanges.end(),
                              [&](const auto& change) { return change.first == cell.Accessory(); });
    if (entry != chanceChanges.end())
        entry->second = raised;
    else
        chanceChanges.emplace_back(cell.Accessory(), raised);
    // Counted before UpdateOdds, which writes the price of the next raise into the cells.
    ++currentChanceIncreases;
    UpdateOdds();
    if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
    if (ReachedMaxChanceIncreases()) HideIncreaseChanceButtons();
}

// The share of each unraised prize. With five prizes and one raised to 0.4, the other four get (1
// - 0.4) / 4 = 0.15. A negative result means the raises total more than 1, and UpdateOdds relies
// on that sign.
float UnlockPrizeController::CalculateNewBaseChance(int totalNumPrizes) const {
    float raisedTotal = 0;
    for (const auto& change : chanceChanges) raisedTotal += change.second;
    const int unraised = totalNumPrizes - static_cast<int>(chanceChanges.size());
    return unraised > 0 ? (1.0f - raisedTotal) / static_cast<float>(unraised) : 0.0f;
}

// Raises on two or three different prizes can take more than the whole: the prizes left
// unraised then get nothing and the raised ones are scaled to share it, so every chance
// stays within 0..1 and they total 1.
void UnlockPrizeController::UpdateOdds() {
    float base = CalculateNewBaseChance(static_cast<int>(prizeItemPanels.size()));
    float scale = 1.0f;
    float raisedTotal = 0;
    for (const auto& change : chanceChanges) raisedTotal += change.second;
    const bool allRaised = chanceChanges.size() >= prizeItemPanels.size();
    // Raises of 0.6 and 0.65 total 1.25, so the scale is 0.8 and they become 0.48 and 0.52. A
    // negative base implies a raised total above 1, so the division never meets a zero.
    if (base < 0 || (allRaised && raisedTotal > 0)) {
        base = 0;
        scale = 1.0f / raisedTotal;
    }
    for (auto& change : chanceChanges) change.second = std::clamp(change.second * scale, 0.0f, 1.0f);
    for (const auto& ref : prizeItemPanels) {
        PrizeItemPanel* cell = ref.Get();
        if (!cell) continue;
        const float* raised = RaisedChance(cell->Accessory());
        cell->SetChance(raised ? *raised : base);
        cell->SetCost(RaiseCost());
    }
    ShowChances();
}

// All chances go to Tenths together, because each share depends on the total. Cells that are gone
// are left out of both lists, which keeps the indices matched.
void UnlockPrizeController::ShowChances() {
    std::vector<PrizeItemPanel*> cells;
    std::vector<float> chances;
    for (const auto& ref : prizeItemPanels)
        if (PrizeItemPanel* cell = ref.Get()) {
            cells.push_back(cell);
            chances.push_back(cell->CurrentChance());
        }
    const std::vector<int> tenths = ShownChances::Tenths(chances);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i]->ShowChance(tenths[i]);
}

void UnlockPrizeController::HideIncreaseChanceButtons() {
    if (auto* screen = prizeUI.Get()) screen->HideIncreaseChanceButtons(prizeItemPanels);
}

// The order of the cases matters: a draw already due comes before the offer of another level. If a
// draw is due but the grid is empty, a message takes the place of a button that could do nothing.
void UnlockPrizeController::ShowLevelUpOrWinButton() {
    PrizeUI* screen = prizeUI.Get();
    if (!screen) return;
    if (CheckForPendingAccessories(currentHorseID)) {
        if (prizeItemPanels.empty())
            screen->ShowNoButtonLabel(NEED_PLAYER_LEVEL_TERM);
        else
            screen->ShowWinPrizeButton();
        return;
    }
    if (UnlockedAccessoryHolder::Instance().GetNumLockedItems(currentHorseID) <= 0) {
        screen->ShowNoButtonLabel(ALL_WON_TERM);
        return;
    }
    const int level = HorseLevel();
    if (level >= TOP_HORSE_LEVEL) {
        screen->ShowNoButtonLabel(TOP_LEVEL_TERM);
        return;
    }
    // The price is indexed by the level held: level 1 reads entry 0, the step to level 2. The max
    // keeps a level below 1 from giving a negative index; LevelUpHorse reads the same entry, so
    // the price shown is the price taken.
    screen->ShowLevelUpButton(level + 1, DC::HorseLevelUpCosts[static_cast<std::size_t>(std::max(level, 1) - 1)]);
}

// Asks again what ShowLevelUpOrWinButton asked, so a tap that arrives after the group has changed
// buys nothing.
bool UnlockPrizeController::CanLevelUpHorse() {
    return IsStableSlot(currentHorseID) && !CheckForPendingAccessories(currentHorseID) &&
           UnlockedAccessoryHolder::Instance().GetNumLockedItems(currentHorseID) > 0 && HorseLevel() < TOP_HORSE_LEVEL;
}

bool UnlockPrizeController::CanWinPrize() {
    return !prizeItemPanels.empty() && CheckForPendingAccessories(currentHorseID);
}

void UnlockPrizeController::LevelUpHorse() {
    OversightModel* hub = oversightModel.Get();
    if (!hub || !levelBank || !CanLevelUpHorse()) return;
    const int level = std::max(HorseLevel(), 1);
    if (!hub->UseGems(DC::HorseLevelUpCosts[static_cast<std::size_t>(level - 1)])) {
        hub->ShowInfo(LEVEL_UP_SHORT_TERM);
        return;
    }
    levelBank->IncreaseHorseLevel(currentHorseID);
    // The new level can make a draw due, so the button group is chosen again. The grid and its
    // raised chances stay as they are.
    ShowLevelUpOrWinButton();
    if (auto* sound = SoundManager::Instance()) sound->PlaySpendGems();
}

// When float error leaves the running total just below the number drawn, the last cell with
// a chance is taken, so a draw always yields a prize.
std::optional<Accessory> UnlockPrizeController::UnlockRandomPrize() {
    // Filled side by side, so the index drawn from the odds also finds its cell when some panels
    // are gone.
    std::vector<float> odds;
    std::vector<PrizeItemPanel*> cells;
    for (const auto& ref : prizeItemPanels)
        if (PrizeItemPanel* cell = ref.Get()) {
            cells.push_back(cell);
            odds.push_back(cell->CurrentChance());
        }
    if (cells.empty()) return std::nullopt;
    int index = RandomUtility::GetRandomChoiceIndex(odds);
    // With odds of 0.48, 0.52 and 0 the search starts at index 2 and steps back to 1, so a prize
    // shown at 0 is not given.
    if (index < 0) {
        index = static_cast<int>(cells.size()) - 1;
        while (index > 0 && odds[static_cast<std::size_t>(index)] <= 0) --index;
    }
    const Accessory prize = cells[static_cast<std::size_t>(index)]->Accessory();
    UnlockedAccessoryHolder::Instance().UnlockItemForHorse(currentHorseID, prize);
    // Raised after the unlock, so listeners that look at the horse's items find the prize already
    // won.
    prizeUnlocked.Raise();
    // The draw used the raises: nothing of them is owed any more.
    OwedCredits(runtime().GetProtectedPrefs()).Take(OwedCredits::GEMS, gemsSpentToIncreaseChance);
    gemsSpentToIncreaseChance = 0;
    return prize;
}

void UnlockPrizeController::ReturnUnusedSpentGems() {
    // What is still owed of them, so that a wiped profile is paid nothing; without the bank it
    // stays owed, for the next start.
    if (gemsSpentToIncreaseChance > 0 && gemBank)
        gemBank->AddGems(OwedCredits(runtime().GetProtectedPrefs()).Take(OwedCredits::GEMS, gemsSpentToIncreaseChance));
    // Cleared whether or not anything was paid, so a second call, such as OnDestroy after the
    // screen was closed, pays nothing more.
    gemsSpentToIncreaseChance = 0;
}

void UnlockPrizeController::ResetAccessories() {
    HorseBody* model = currentPreviewHorse.Get();
    if (!model) return;
    // Goes through every kind, since nothing records which ones a preview has changed.
    for (int kind = 0; kind < NumAccessoryTypes; ++kind)
        AccessoryLook::Wear(*model, static_cast<AccessoryType>(kind), originalAccessories[static_cast<std::size_t>(kind)]);
}

void UnlockPrizeController::DeclareRequiredReferences(engine::RequiredReferences& refs) const {
    refs.Need("prizeGrid", prizeGrid).NeedTemplate("prizeColumnPrefab", prizeColumnPrefab)
        .NeedTemplate("prizeItemPrefab", prizeItemPrefab);
}

}
