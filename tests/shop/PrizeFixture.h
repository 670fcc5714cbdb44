#pragma once

#include "tests/mainscene/StablesFixture.h"

#include "core/banks/CurrencyBank.h"
#include "core/flow/ProfileReset.h"
#include "horses/bodies/AccessoryLook.h"
#include "core/labels/DynamicLocalizedUILabel.h"
#include "horses/bodies/HorseBody.h"
#include "horses/records/UnlockedAccessoryHolder.h"
#include "shop/levels/LevelRewardDisplay.h"
#include "shop/levels/LevelRewardsPanel.h"
#include "shop/levels/PlayerLevelProgress.h"
#include "shop/levels/PlayerLevelUpPanel.h"
#include "shop/prize/PrizeItemPanel.h"
#include "shop/prize/PrizeUI.h"
#include "shop/prize/UnlockPrizeController.h"
#include "shop/prize/WonItemPanel.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"

#include <cmath>
#include <numeric>

namespace shoptest {

using namespace stablestest;
using DC = QuillmoorGames::Stallwend::DifficultyCurves;

// The game's main scene with its own shell, level-up panels and prize draw, over stores the
// test prepares: horses at home, the player's level, each slot's horse level.
class RewardsScene : public StablesScene {
protected:
    void SetUp() override {
        StablesScene::SetUp();
        // A returning player's profile: the map view, not the intro.
        Plain().SetString("Mode", "Game");
    }

    // --- before the scene loads ---
    void StoreHorseLevels(std::vector<int> levels) {
        std::vector<int> xp;
        for (int level : levels) xp.push_back(DC::HorseXPandLevelCurve[static_cast<std::size_t>(level - 1)]);
        xp.resize(20, 0);
        Arrays().SetIntArray(XPandLevelBank::HORSE_XP_KEY, xp);
    }

    // --- the scene ---
    MainViewGUICallerScript& MainShell() { return *game.Find<MainViewGUICallerScript>(); }
    PrizeUI& Screen() { return *game.Find<PrizeUI>(); }
    UnlockPrizeController& Rules() { return *game.Find<UnlockPrizeController>(); }
    WonItemPanel& Won() { return *game.Find<WonItemPanel>(); }
    PlayerLevelUpPanel& LevelUp() { return *game.Find<PlayerLevelUpPanel>(); }
    PlayerLevelProgress& Progress() { return *game.Find<PlayerLevelProgress>(); }
    UnlockedAccessoryHolder& Unlocks() { return UnlockedAccessoryHolder::Instance(); }
    int Gems() { return Hub().CurrencyBank().GemsTotal(); }
    void SetGems(int gems) {
        Hub().CurrencyBank().UseGems(Gems());
        Hub().CurrencyBank().AddGems(gems);
    }
    // Leaves exactly n accessories for the horses to win at the player's level: the others
    // are unlocked for all horses, which uses no horse's draws.
    std::vector<Accessory> LeavePrizes(std::size_t n) {
        auto items = Unlocks().GetItemsForHorse(0, false, Hub().XpAndLevelBank().PlayerLevel());
        EXPECT_GE(items.size(), n);
        for (std::size_t i = n; i < items.size(); ++i) Unlocks().UnlockItemForAllHorses(items[i]);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(std::min(n, items.size())), items.end());
        return items;
    }
    // Opens the prize screen of a slot through the main view, and lets it come in.
    void OpenPrizeFor(int slot) {
        MainShell().ShowPrizeUIForHorse(slot);
        game.RunFor(1.0);
    }
    std::vector<PrizeItemPanel*> Cells() {
        std::vector<PrizeItemPanel*> cells;
        for (const auto& cell : Rules().prizeItemPanels) cells.push_back(cell.Get());
        return cells;
    }
    std::vector<std::string> ChanceTexts() {
        std::vector<std::string> texts;
        for (PrizeItemPanel* cell : Cells()) texts.push_back(cell->chanceLabel->text());
        return texts;
    }
    float ChanceTotal() {
        float total = 0;
        for (PrizeItemPanel* cell : Cells()) total += cell->CurrentChance();
        return total;
    }
    bool Raise(std::size_t cell) { return game.Tap(Cells()[cell]->increaseChanceButton->gameObject()); }
    // Whether a group's items are on screen.
    static bool GroupShown(engine::GameObject* group) {
        if (!group) return false;
        for (int i = 0; i < group->transform().childCount(); ++i)
            if (group->transform().GetChild(i)->gameObject().activeInHierarchy()) return true;
        return false;
    }
    bool ScreenShown() { return GroupShown(&Screen().gameObject()); }
    std::string Message() { return Screen().noButtonLabel->UiLabel()->text(); }
};

}
