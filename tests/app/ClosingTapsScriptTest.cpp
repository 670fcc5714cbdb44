// Nothing answers from the tap that closes a window: a player whose finger is still moving taps a
// control of the window they just closed (or of the view they just left) a frame or thirty later,
// and the tap is refused, with nothing bought, sold or paid, while what stood under it answers
// again once it is back.
#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::Answers;
using test::ListedPref;
using test::ScreenHas;
using test::ScriptScreens;

bool Refused(const std::string& screen, const std::string& button) {
    return ScreenHas(screen, "error: no button '" + button + "' can be tapped on this screen");
}

// Every screen of the late tap refuses it; there is one such screen for each try.
void ExpectEveryLateTapRefused(const std::vector<std::string>& screens, const std::string& button, std::size_t tries) {
    std::size_t seen = 0;
    for (std::size_t at = test::ScreenOf(screens, "tap " + button); at < screens.size();
         at = test::ScreenOf(screens, "tap " + button, at + 1)) {
        ++seen;
        EXPECT_TRUE(Refused(screens[at], button)) << screens[at];
    }
    EXPECT_EQ(seen, tries);
}

// The stores each pair of listings shows (the first and the second, the third and the fourth, and so
// on) are the same: nothing between the two was paid, bought or sold.
void ExpectUnchanged(const std::vector<std::string>& screens, const std::vector<std::string>& keys) {
    std::size_t pairs = 0;
    for (std::size_t before = test::ScreenOf(screens, "prefs"); before < screens.size();) {
        const std::size_t after = test::ScreenOf(screens, "prefs", before + 1);
        ASSERT_LT(after, screens.size());
        ++pairs;
        for (const std::string& key : keys) {
            const auto was = ListedPref(screens[before], key);
            ASSERT_TRUE(was) << key << "\n" << screens[before];
            EXPECT_EQ(ListedPref(screens[after], key), was) << key << " (listing " << pairs << ")";
        }
        before = test::ScreenOf(screens, "prefs", after + 1);
    }
    EXPECT_GT(pairs, 0u);
}

class ClosingTapScript : public test::ScriptFolder {};

// The offer panel: its buy, tapped 1, 5 or 12 frames after its close, buys nothing (before, a
// real-money purchase went through after Close).
TEST_F(ClosingTapScript, TheOffersBuyAfterItsCloseBuysNothing) {
    Prepare([](engine::Runtime& rt) {
        rt.GetProtectedPrefs().SetBool("TutorialIsComplete", true);
        rt.GetProtectedPrefs().SetInt("OfferTest", 1);
    });
    std::vector<std::string> commands = {"wait 12", "prefs"};
    for (const char* gap : {"frames 1", "frames 5", "frames 12"})
        commands.insert(commands.end(), {"tap OfferClose", gap, "tap OfferBuy", "wait 2", "tap OfferButton(Clone)",
                                         "wait 2"});
    commands.insert(commands.end(), {"tap OfferClose", "wait 2", "prefs"});
    const test::GameRun run = Run(commands);
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    ASSERT_TRUE(Answers(screens[0], "OfferBuy")) << screens[0];
    ExpectEveryLateTapRefused(screens, "OfferBuy", 3);
    EXPECT_FALSE(ScreenHas(run.out, "Purchase successful")) << run.out;
    ExpectUnchanged(screens, {"Gems", "Horseshoes", "StableOccupiedBy"});
    EXPECT_TRUE(Answers(screens[screens.size() - 2], "MenuButton")) << "the map is back\n" << screens[screens.size() - 2];
}

// The gem store a short-gem finish of the events window opened: a pack tapped 8 frames after the
// store's close is not bought, whichever of the six (before, each pack was).
TEST_F(ClosingTapScript, TheCurrencyStoresPacksAfterItsCloseBuyNothing) {
    Prepare();
    std::vector<std::string> commands = {"wait 12", "prefs"};
    for (int pack = 1; pack <= 6; ++pack)
        commands.insert(commands.end(), {"tap EventsButton", "wait 1", "tap Stage1Gems", "wait 1", "tap CloseStore",
                                         "frames 8", "tap BuyGemPack" + std::to_string(pack), "wait 2"});
    commands.push_back("prefs");
    const test::GameRun run = Run(commands);
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const std::size_t store = test::ScreenOf(screens, "tap CloseStore") - 1;
    ASSERT_TRUE(Answers(screens[store], "BuyGemPack1")) << screens[store];
    for (int pack = 1; pack <= 6; ++pack) ExpectEveryLateTapRefused(screens, "BuyGemPack" + std::to_string(pack), 1);
    ExpectUnchanged(screens, {"Gems"});
}

// The stables' sale: its Yes tapped 1 to 6 frames after its No or its Close sells nothing (before,
// the horse was sold and its stable emptied, and nothing said so).
TEST_F(ClosingTapScript, TheSalesYesAfterItsNoOrCloseSellsNothing) {
    Prepare();
    std::vector<std::string> commands = {"wait 8", "prefs", "tap StablesButton", "wait 3"};
    for (const char* way : {"tap Button2", "tap CloseButton"})
        for (const char* gap : {"frames 1", "frames 6"})
            commands.insert(commands.end(), {"tap SellButton", "wait 2", way, gap, "tap Button1", "wait 2"});
    commands.push_back("prefs");
    const test::GameRun run = Run(commands);
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const std::size_t dialog = test::ScreenOf(screens, "tap Button2") - 1;
    ASSERT_TRUE(Answers(screens[dialog], "Button1")) << screens[dialog];
    ExpectEveryLateTapRefused(screens, "Button1", 4);
    ExpectUnchanged(screens, {"Horseshoes", "StableOccupiedBy"});
    EXPECT_TRUE(Answers(screens[screens.size() - 2], "SellButton")) << "the stables are back\n" << screens[screens.size() - 2];
}

// The stables' return: their upgrade tapped 1 to 6 frames after it costs nothing (before, 600
// horseshoes went, and nothing on the map said so).
TEST_F(ClosingTapScript, TheStablesUpgradeAfterTheirReturnCostsNothing) {
    Prepare([](engine::Runtime& rt) { rt.GetProtectedPrefs().SetInt("Horseshoes", 5000); });
    std::vector<std::string> commands = {"wait 8", "prefs"};
    for (const char* gap : {"frames 1", "frames 3", "frames 6"})
        commands.insert(commands.end(), {"tap StablesButton", "wait 3", "tap StablesReturn", gap, "tap UpgradeButton",
                                         "wait 2"});
    commands.push_back("prefs");
    const test::GameRun run = Run(commands);
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const std::size_t stables = test::ScreenOf(screens, "tap StablesReturn") - 1;
    ASSERT_TRUE(Answers(screens[stables], "UpgradeButton")) << screens[stables];
    ExpectEveryLateTapRefused(screens, "UpgradeButton", 3);
    ExpectUnchanged(screens, {"Horseshoes"});
    EXPECT_TRUE(Answers(screens[screens.size() - 2], "StablesButton")) << "the map is back\n" << screens[screens.size() - 2];
}

// A player who may race against computer horses, past the race's tutorial: level 2, a horse in
// slot 0 with the energy a race asks, far enough into a horse level that one race does not end it.
void StoreRacer(engine::Runtime& rt) {
    rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
    rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
    rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[1]);
    rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(DifficultyCurves::RequiredEnergyToRace[2]));
    rt.GetArrayPrefs().SetIntArray("HorseXP", test::InFirstSlot(DifficultyCurves::HorseXPandLevelCurve[35]));
}

// The race's quest notice: its Claim tapped right after its Later, or a frame after, is refused, so
// the player is not taken home with the quest claimed after saying later (before, both were taken).
TEST_F(ClosingTapScript, TheRaceNoticesClaimAfterItsLaterIsRefused) {
    for (const char* gap : {"", "frames 1\n"}) {
        SCOPED_TRACE(*gap ? gap : "at once");
        Prepare(StoreRacer);
        std::string script = "wait 7\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 10\ntap Button_StartRace\nwait 4\n";
        for (int i = 0; i < 30; ++i) script += "tapworld 640 360\nwait 1.5\n";
        script += "wait 20\nscreen\ntap QuestAchievedLaterButton\n" + std::string(gap) +
                  "tap QuestAchievedClaimButton\nwait 3\n";
        const test::GameRun run = Run(script);
        const auto screens = ScriptScreens(run.out);
        const std::size_t notice = test::ScreenOf(screens, "screen");
        ASSERT_LT(notice, screens.size()) << run.out;
        ASSERT_TRUE(ScreenHas(screens[notice], "scene: RacingScene")) << screens[notice];
        ASSERT_TRUE(Answers(screens[notice], "QuestAchievedClaimButton")) << screens[notice];
        ExpectEveryLateTapRefused(screens, "QuestAchievedClaimButton", 1);
        EXPECT_TRUE(ScreenHas(screens.back(), "scene: RacingScene")) << "not taken home\n" << screens.back();
    }
}

// One window or view, its way out, and a control of it the late tap aims at, tried after each gap.
struct LateTap {
    const char* name;
    // From the settled map: the commands that open it, the tap that leaves it, the control tapped.
    const char* open;
    const char* leave;
    const char* late;
    std::vector<int> gaps;
    // The player's level (at 6 the quest log sells the rest of the level: a level-up at once).
    int level = 1;
    // The stores that must stand as they were from the close on (the level-up's OK pays its own
    // reward as it closes the panel).
    std::vector<std::string> banks = {"Horseshoes", "Gems", "GlobalXP"};
};

void PrintTo(const LateTap& tap, std::ostream* os) { *os << tap.name; }

const LateTap kLateTaps[] = {
    {"FarmsAddSlot", "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuFarming\nwait 8\n", "FarmCloseButton",
     "AddSlotButton(Clone)", {8, 10}},
    {"QuestLogsLevelBuy", "tap QuestsButton\nwait 1\n", "CloseQuestsButton", "BuyLevelUpButton", {15, 30}, 6},
    {"QuestLogsGo", "tap QuestsButton\nwait 1\n", "CloseQuestsButton", "GoButton", {3}},
    {"EventsFinish", "tap EventsButton\nwait 1\n", "CloseEvents", "Stage1Gems", {1, 12}},
    {"LevelUpPanelsShare", "tap QuestsButton\nwait 1\ntap BuyLevelUpButton\nwait 3\n", "LevelUpOkButton",
     "LevelUpShareButton", {3}, 6, {"GlobalXP"}},
    {"ShopsBuy", "tap ShopButton\nwait 2\n", "CloseShop", "Buy 0", {1, 5}},
    {"ChatsSend", "tap ChatOpen\nwait 1\n", "ChatClose", "ChatSend", {1, 5}},
    {"FollowViewsFeed", "tap CloseUpButton\nwait 3\n", "FollowReturn", "FeedRaceButton", {1, 5}},
};

// A named player over 13 past the story and the tutorial, offline, with the day's popups had, at
// the case's level, with horseshoes and gems to spend.
class LateTapScript : public test::ScriptFolder, public ::testing::WithParamInterface<LateTap> {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOver13(rt);
            rt.GetProtectedPrefs().SetString("PlayerName", "Rider");
            rt.GetArrayPrefs().SetBool("PlayerNameSet", true);
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[GetParam().level - 1]);
            rt.GetProtectedPrefs().SetInt("Horseshoes", 5000);
            rt.GetProtectedPrefs().SetInt("Gems", 500);
        });
    }
};

// The control of a window just closed, or of a view just left, answers nothing however soon it is
// tapped, and the view's own buttons are back once it has gone.
TEST_P(LateTapScript, TheClosedWindowsControlAnswersNothing) {
    const LateTap& tap = GetParam();
    std::vector<std::string> commands = {"wait 8"};
    for (const int gap : tap.gaps) {
        commands.push_back(tap.open);
        commands.insert(commands.end(), {"screen", "prefs", std::string("tap ") + tap.leave,
                                         "frames " + std::to_string(gap), std::string("tap ") + tap.late, "wait 2",
                                         "prefs"});
    }
    std::string script;
    for (const std::string& line : commands) script += line.back() == '\n' ? line : line + "\n";
    const test::GameRun run = Run(script);
    const auto screens = ScriptScreens(run.out);
    const std::size_t open = test::ScreenOf(screens, "screen");
    ASSERT_LT(open, screens.size()) << run.out;
    ASSERT_TRUE(Answers(screens[open], tap.late)) << "the control answers while its window stands\n" << screens[open];
    ExpectEveryLateTapRefused(screens, tap.late, tap.gaps.size());
    ExpectUnchanged(screens, tap.banks);
    EXPECT_TRUE(Answers(screens[screens.size() - 2], "MenuButton")) << screens[screens.size() - 2];
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LateTapScript, ::testing::ValuesIn(kLateTaps),
                         [](const ::testing::TestParamInfo<LateTap>& info) { return std::string(info.param.name); });

}
