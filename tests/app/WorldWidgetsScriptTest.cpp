#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ScreenHas;

// A returning player settled on the map, in the offer-test sample 1: the locked areas' overlays
// stand over the map with their unlock buttons, and the player has 20 gems, short of every area.
class WorldWidgetsScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetInt("OfferTest", 1);
        });
    }
};

bool ShowsTheAreaOverlays(const std::string& screen) {
    return ScreenHas(screen, "label AreaName: Merevale Cove\n") &&
           ScreenHas(screen, "button UnlockAreaButton: Unlock Merevale Cove for 190 gems\n");
}

bool ShowsAnyWorldWidget(const std::string& screen) {
    return ScreenHas(screen, "AreaName") || ScreenHas(screen, "UnlockAreaButton") || ScreenHas(screen, "GrowingFood") ||
           ScreenHas(screen, "ReadyFood_");
}

// What stands over the world (the areas' overlays with their price buttons, the farm plot's icon)
// is neither drawn nor tapped through a panel over the map: the quest log, the menu, the farm
// panel and the quest-complete notice; a tap on a price button there is refused and opens no gem
// store. Each panel closed, the overlays are back where they were. A price button names the area
// it buys and the price in gems.
TEST_F(WorldWidgetsScript, NothingPlacedInTheWorldIsDrawnOrTappedThroughAPanel) {
    const std::vector<std::string> commands = {
        "wait 12",                                                     // 0 the map
        "tap QuestsButton", "wait 1",                                  // 2 the quest log
        "tap UnlockAreaButton", "wait 1",                              // 4
        "tap CloseQuestsButton", "wait 1",                             // 6 the map
        "tap MenuButton", "wait 1",                                    // 8 the menu
        "tap MenuTabsTab2", "wait 1", "tap MenuFarming", "wait 4",     // 12 the farm panel
        "drag FarmFood_Apple AvailSlot1(Clone)", "wait 2",             // 14 an apple growing
        "tap UnlockAreaButton", "wait 1",                              // 16
        "tap FarmCloseButton", "wait 1",                               // 18 the map
        "wait 60", "tap ReadyFood_Apple(Clone)", "wait 1", "wait 1",   // 22 the quest-complete notice
        "tap UnlockAreaButton", "wait 1",                              // 24
        "tap QuestAchievedLaterButton", "wait 1",                      // 26 the map
    };
    const test::GameRun run = Run(commands);
    EXPECT_EQ(run.status, 2) << "only the three taps through the panels fail\n" << run.all();
    const auto screens = test::ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    std::size_t refused = 0;
    const std::string refusal = "error: no button 'UnlockAreaButton' can be tapped on this screen";
    for (std::size_t at = run.out.find(refusal); at != std::string::npos; at = run.out.find(refusal, at + 1)) ++refused;
    EXPECT_EQ(refused, 3u) << run.out;

    for (std::size_t map : {0u, 6u, 18u, 26u}) {
        SCOPED_TRACE("the map, screen " + std::to_string(map));
        EXPECT_TRUE(ShowsTheAreaOverlays(screens[map])) << screens[map];
    }
    struct Panel {
        std::size_t screen;
        const char* shows;
    };
    const char* log = "label QuestsTitle";
    const char* farm = "label FarmHeader: Farm level 1";
    const char* notice = "button QuestAchievedLaterButton: Later";
    const Panel panels[] = {{2, log},   {4, log},   {8, "button CloseMenu: Close"}, {12, farm},
                            {14, farm}, {16, farm}, {22, notice},                   {24, notice}};
    for (const Panel& panel : panels) {
        SCOPED_TRACE("screen " + std::to_string(panel.screen));
        const std::string& screen = screens[panel.screen];
        EXPECT_TRUE(ScreenHas(screen, panel.shows)) << screen;
        EXPECT_FALSE(ShowsAnyWorldWidget(screen)) << screen;
        EXPECT_FALSE(ScreenHas(screen, "GemPacks")) << "no tap went through to a price button\n" << screen;
    }
    EXPECT_TRUE(ScreenHas(screens[18], "label GrowingFood: Growing\n")) << "the plot's icon is back\n" << screens[18];
}

}
