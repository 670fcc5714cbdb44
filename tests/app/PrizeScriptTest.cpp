#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <algorithm>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::ScreenHas;

// A returning player at level 6, offline, past the story, the tutorial and the day's popups, with
// 20 gems and a level-2 horse in slot 0 (one prize draw in hand).
class PrizeScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[5]);
            rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[1]));
        });
    }
};

// Buying the rest of level 6 in the quest log reaches level 7: the level-up panel comes in with
// the level's horseshoes, gems and unlocks, the Jump Arena first.
TEST_F(PrizeScript, ABoughtLevelUpShowsTheLevelUpPanelWithItsUnlocks) {
    const test::GameRun run = Run("wait 12\ntap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\ntap LevelUpOkButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 7u) << run.out;
    const std::string& panel = screens[4];
    EXPECT_TRUE(ScreenHas(panel, "label NewPlayerLevel: Level 7")) << panel;
    EXPECT_TRUE(ScreenHas(panel, "label HorseshoesAdded: + 375")) << panel;
    EXPECT_TRUE(ScreenHas(panel, "label GemsAdded: + 1")) << panel;
    EXPECT_TRUE(ScreenHas(panel, "label Heading: Level 7 unlocks:")) << panel;
    EXPECT_TRUE(ScreenHas(panel, "label RewardSpriteEntry(Clone)/Label: Jump Arena unlocked")) << panel;
    EXPECT_TRUE(ScreenHas(panel, "label RewardAccessoryEntry(Clone)/Label: Prize available: ")) << panel;
    EXPECT_TRUE(ScreenHas(panel, "button LevelUpOkButton: OK")) << panel;
    EXPECT_FALSE(ScreenHas(screens[6], "label NewPlayerLevel")) << screens[6];
}

// The menu's accessories entry opens the prize screen of the horse; its draw reveals the item won.
TEST_F(PrizeScript, TheMenusAccessoriesEntryOpensThePrizeScreenAndADrawRevealsTheItem) {
    const test::GameRun run = Run("wait 12\ntap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuAccessories\nwait 2\n"
                                  "tap WinPrizeButton\nwait 3\ntap WonItemOkButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 11u) << run.out;
    const std::string& prize = screens[6];
    EXPECT_TRUE(ScreenHas(prize, "label PrizeTitle: Win an accessory")) << prize;
    EXPECT_TRUE(ScreenHas(prize, "WinPrizeButton: Win a prize!")) << prize;
    EXPECT_TRUE(ScreenHas(prize, "label PrizeItemPanel(Clone)/Name: White Mask")) << prize;
    EXPECT_TRUE(ScreenHas(prize, "button IncreaseChanceButton: Raise")) << prize;
    EXPECT_TRUE(ScreenHas(prize, "label Chance: 6.3%\n      Chance\n")) << "the line break is a line break: " << prize;
    const std::string& won = screens[8];
    EXPECT_TRUE(ScreenHas(won, "label WonItemName: You won ")) << won;
    EXPECT_FALSE(ScreenHas(won, "label PrizeTitle")) << won;
    EXPECT_FALSE(ScreenHas(screens[10], "label WonItemName")) << screens[10];
    EXPECT_TRUE(ScreenHas(screens[10], "button MenuButton: Menu")) << "the map view is back\n" << screens[10];
}

// The menu's next-level entry lists what levels 7 to 16 unlock, the next level first.
TEST_F(PrizeScript, TheMenusNextLevelEntryListsTheComingLevels) {
    const test::GameRun run = Run("wait 12\ntap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuNextLevel\nwait 2\n"
                                  "tap CloseLevelProgress\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 9u) << run.out;
    const std::string& list = screens[6];
    EXPECT_TRUE(ScreenHas(list, "label Heading: Next level unlocks:")) << list;
    EXPECT_TRUE(ScreenHas(list, "label RewardSpriteEntry(Clone)/Label: Jump Arena unlocked")) << list;
    EXPECT_TRUE(ScreenHas(list, "label Heading: Level 16 unlocks:")) << list;
    EXPECT_FALSE(ScreenHas(list, "label Heading: Level 17 unlocks:")) << list;
    EXPECT_FALSE(ScreenHas(screens[8], "label Heading:")) << screens[8];
    EXPECT_TRUE(ScreenHas(screens[8], "button MenuButton: Menu")) << screens[8];
}

// The chances the prize screen shows, in tenths of a percent, in grid order.
std::vector<int> ShownChanceTenths(const std::string& screen) {
    static const std::regex chance(R"(label Chance: ([0-9]+)(?:\.([0-9]))?%\n)");
    std::vector<int> tenths;
    for (std::sregex_iterator it(screen.begin(), screen.end(), chance), end; it != end; ++it)
        tenths.push_back(std::stoi((*it)[1]) * 10 + ((*it)[2].matched ? std::stoi((*it)[2]) : 0));
    return tenths;
}

// The prize screen's sixteen equal chances, and the chances after a raise of the first prize, add
// up to 100 % as shown; equal chances differ by a tenth at the most, and the raised prize leads.
TEST_F(PrizeScript, TheShownChancesAddUpToAHundredPercentBeforeAndAfterARaise) {
    const std::vector<std::string> commands = {"wait 12", "tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1",
                                               "tap MenuAccessories", "wait 2", "tap IncreaseChanceButton", "wait 1"};
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const auto total = [](const std::vector<int>& tenths) { return std::accumulate(tenths.begin(), tenths.end(), 0); };

    const std::vector<int> even = ShownChanceTenths(screens[6]);
    ASSERT_EQ(even.size(), 16u) << screens[6];
    EXPECT_EQ(total(even), 1000) << screens[6];
    const auto [low, high] = std::minmax_element(even.begin(), even.end());
    EXPECT_LE(*high - *low, 1) << screens[6];

    const std::vector<int> raised = ShownChanceTenths(screens[8]);
    ASSERT_EQ(raised.size(), 16u) << screens[8];
    EXPECT_EQ(total(raised), 1000) << screens[8];
    EXPECT_EQ(raised.front(), 312) << "a sixteenth and a quarter\n" << screens[8];
    EXPECT_LE(*std::max_element(raised.begin() + 1, raised.end()), 46) << screens[8];
}

}
