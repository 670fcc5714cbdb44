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

// The settings tab's login reward says what its number is and where it is had; a player under 13,
// whom that entry refuses, is not offered it.
TEST_F(ScreenTextsScript, TheSettingsTabSaysWhatItsLoginRewardIsAndOffersItOnlyToThoseWhoMayTakeIt) {
    const char* offered = "  label LoginRewardAmount: 500\n  label LoginRewardHint: horseshoes for your first log-in to a "
                          "social network (Go to, Free prizes)\n";
    for (const bool over13 : {true, false}) {
        SCOPED_TRACE(over13 ? "13 or over" : "under 13");
        Prepare([over13](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetArrayPrefs().SetBool("PlayerOver13", over13);
        });
        const test::GameRun run = Run({"wait 8", "tap MenuButton", "wait 1", "tap MenuTabsTab3", "wait 1"});
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 5u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[4], "button SoundSwitch: ")) << "the settings tab\n" << screens[4];
        EXPECT_EQ(ScreenHas(screens[4], offered), over13) << screens[4];
        EXPECT_EQ(ScreenHas(screens[4], "LoginReward"), over13) << screens[4];
    }
}

// The menu's balance tab tells the time played in a sentence, not as a readout of figures.
TEST_F(ScreenTextsScript, TheBalanceTabTellsTheTimePlayedInASentence) {
    const test::GameRun run = Run({"wait 8", "tap MenuButton", "wait 1", "tap MenuTabsTab4", "wait 1"});
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[4], "label TimeReport: You have played for 0 minutes, that is 0 hours or 0 days.\n"))
        << screens[4];
    EXPECT_FALSE(ScreenHas(screens[4], "mins = (Hours:")) << screens[4];
}

// A player under 13 who taps the follow view's share button, or the menu's free prizes, is told in
// one wording that it is not for them, on the screen of the tap itself (the harness fails any term
// shown without a text).
TEST_F(ScreenTextsScript, APlayerUnder13WhoSharesOrAsksForFreePrizesIsToldAtOnceItIsNotForThem) {
    Store([](engine::Runtime& rt) { rt.GetArrayPrefs().SetBool("PlayerOver13", false); });
    const char* refusal = "label InfoLabel: This is not available for players under 13\n";
    const struct {
        const char* name;
        std::vector<std::string> commands;
    } cases[] = {
        {"share", {"wait 8", "tap CloseUpButton", "wait 3", "tap ShareScreenshotButton", "wait 1"}},
        {"free prizes", {"wait 8", "tap MenuButton", "wait 1", "tap MenuTabsTab2", "wait 1", "tap MenuFreePrize", "wait 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const test::GameRun run = Run(c.commands);
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), c.commands.size()) << run.out;
        const std::string& tapped = screens[c.commands.size() - 2];
        EXPECT_TRUE(ScreenHas(tapped, refusal)) << tapped;
        EXPECT_TRUE(ScreenHas(screens.back(), refusal)) << screens.back();
        EXPECT_FALSE(ScreenHas(run.out, "thirteens")) << run.out;
    }
}

}
