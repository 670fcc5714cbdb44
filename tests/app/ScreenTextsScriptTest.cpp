// The texts a returning player meets say what is on the screen: titles, dialogs, hints and toasts.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/tables/DifficultyCurves.h"
#include "core/tables/HorseCurveData.h"

#include "engine/prefs/ArrayStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

// A returning player who keeps to the offline main scene, past the story, the tutorial and the
// day's popups, with the horse of catalogue id 0 in slot 0.
class ScreenTextsScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare([](engine::Runtime& rt) { test::StoreSettledOnTheMap(rt); }); }
};

// The title names the view on the screen: the map's leaves with the map, for the stables' own, the
// menu, a farm's panel and the follow view, and comes back with the map.
TEST_F(ScreenTextsScript, TheTitleNamesTheViewOnTheScreen) {
    const std::vector<std::string> commands = {
        "wait 8",                                  // 0 the map
        "tap StablesButton", "wait 2",             // 2 the stables
        "tap StablesReturn", "wait 2",             // 4 the map
        "tap MenuButton", "wait 1",                // 6 the menu
        "tap MenuTabsTab2", "wait 1",
        "tap MenuFarming", "wait 3",               // 10 a farm
        "tap FarmCloseButton", "wait 2",           // 12 the map
        "tap CloseUpButton", "wait 3",             // 14 the follow view
        "tap FollowReturn", "wait 2",              // 16 the map
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const char* map = "label SceneTitle: Main map\n";
    for (const std::size_t onMap : {0u, 4u, 12u, 16u}) EXPECT_TRUE(ScreenHas(screens[onMap], map)) << screens[onMap];
    EXPECT_TRUE(ScreenHas(screens[2], "label SceneTitle: Stables\n")) << screens[2];
    EXPECT_TRUE(ScreenHas(screens[6], "button CloseMenu: Close\n")) << screens[6];
    EXPECT_TRUE(ScreenHas(screens[10], "label FarmHeader: Farm level 1\n")) << screens[10];
    EXPECT_TRUE(ScreenHas(screens[14], "button FollowReturn: Back to the map\n")) << screens[14];
    for (const std::size_t elsewhere : {2u, 6u, 10u, 14u})
        EXPECT_FALSE(ScreenHas(screens[elsewhere], map)) << screens[elsewhere];
    EXPECT_FALSE(ScreenHas(screens[4], "label SceneTitle: Stables\n")) << screens[4];
}

// The sell dialog asks after the horse by its name, or by its kind while it still bears the
// stables' "Name Me".
TEST_F(ScreenTextsScript, TheSellDialogNamesTheHorseOrItsKind) {
    const std::string kind = [] {
        engine::Runtime tables;
        engine::Runtime::Scope scope(tables);
        return QuillmoorGames::Stallwend::DifficultyCurves::FindHorseCurveData(0)->Name;
    }();
    const struct {
        const char* name; // nullptr: never named
        std::string header;
    } cases[] = {
        {nullptr, "label Dialog1(Clone)/Header: Sell this " + kind + "?\n"},
        {"Starlight", "label Dialog1(Clone)/Header: Sell Starlight?\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "unnamed");
        if (c.name) {
            Store([&](engine::Runtime& rt) {
                std::vector<std::string> names(20, "Name Me");
                names[0] = c.name;
                rt.GetArrayPrefs().SetStringArray("HorseNames", names);
            });
        }
        const test::GameRun run = Run({"wait 8", "tap StablesButton", "wait 3", "tap SellButton", "wait 1"});
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 5u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[4], c.header)) << screens[4];
        EXPECT_FALSE(ScreenHas(screens[4], "Sell Name Me?")) << screens[4];
    }
}

// The settings tab's login reward says what its number is and where it is had.
TEST_F(ScreenTextsScript, TheSettingsTabSaysWhatItsLoginRewardIs) {
    const test::GameRun run = Run({"wait 8", "tap MenuButton", "wait 1", "tap MenuTabsTab3", "wait 1"});
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[4], "  label LoginRewardAmount: 500\n  label LoginRewardHint: horseshoes for your "
                                      "first log-in to a social network (Go to, Free prizes)\n"))
        << screens[4];
}

// A player under 13 who taps the follow view's share button is told, in the game's own text, that
// sharing is not for them (the harness fails any term shown without a text).
TEST_F(ScreenTextsScript, APlayerUnder13WhoSharesIsToldItIsNotForThem) {
    Store([](engine::Runtime& rt) { rt.GetArrayPrefs().SetBool("PlayerOver13", false); });
    const test::GameRun run = Run({"wait 8", "tap CloseUpButton", "wait 3", "tap ShareScreenshotButton", "wait 1"});
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[4], "label InfoLabel: This function is not available for under thirteens.\n"))
        << screens[4];
}

}
