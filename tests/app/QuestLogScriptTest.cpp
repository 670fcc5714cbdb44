#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/tables/DifficultyCurves.h"
#include "quests/level/QuestType.h"
#include "quests/level/QuestsModel.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

// A fresh data folder: a player past the tutorial, with a horse in slot 0.
class QuestLogScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare(); }
};

// A new player's log: level 1's two quests, feeding and farming an apple, each worth 6 XP with
// an empty bar and a go button; closed and opened again, and after a relaunch, the same.
TEST_F(QuestLogScript, TheFirstLevelsQuestsAreListedWithTheirRewardsAndGoButtons) {
    const test::GameRun run = Run("wait 12\ntap QuestsButton\nwait 1\ntap CloseQuestsButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    const std::string& log = screens[2];
    EXPECT_TRUE(ScreenHas(log, "label Description: Feed your horse 1 apple")) << log;
    EXPECT_TRUE(ScreenHas(log, "label Description: Farm 1 apple")) << log;
    EXPECT_TRUE(ScreenHas(log, "label Progress/Fraction: 0/1")) << log;
    EXPECT_TRUE(ScreenHas(log, "label XP: 6")) << log;
    EXPECT_TRUE(ScreenHas(log, "button GoButton: Go")) << log;
    EXPECT_FALSE(ScreenHas(log, "button ClaimButton")) << log;
    EXPECT_FALSE(ScreenHas(log, "button BuyLevelUpButton")) << log;
    EXPECT_FALSE(ScreenHas(screens[4], "Feed your horse 1 apple")) << screens[4];
}

// Where a screen's world line shows an object named so, nearest the middle of the screen, as
// its distance in pixels from there; none when it is not in view.
std::optional<double> FromMiddle(const std::string& screen, const std::string& name) {
    const std::regex entry(std::regex_replace(name, std::regex(R"([()])"), R"(\$&)") +
                           R"( at \((-?[0-9]+), (-?[0-9]+)\))");
    std::optional<double> nearest;
    for (std::sregex_iterator it(screen.begin(), screen.end(), entry), end; it != end; ++it) {
        const double d = std::hypot(std::stoi((*it)[1]) - 640.0, std::stoi((*it)[2]) - 360.0);
        if (!nearest || d < *nearest) nearest = d;
    }
    return nearest;
}

// The farm quest as a new player plays it: its go button glides the map to the nearest farm and
// opens the farm; an apple planted, ripe a minute later and collected fills its row; the notice
// comes once the farm is closed and the screen has been left alone a second, and its claim opens
// the log; the row's claim shows the reward with the
// player-level bar, the XP is paid and the log lists the feeding quest alone, also after a relaunch.
TEST_F(QuestLogScript, TheFarmQuestIsPlayedFromItsGoButtonToItsClaim) {
    const std::vector<std::string> commands = {
        "wait 12", "tap QuestsButton", "wait 1",                        // 2 the log
        "tap #4", "wait 4",                                             // 4 the farm
        "drag FarmFood_Apple AvailSlot1(Clone)", "wait 2",              // 6 planted
        "wait 60", "tap CollectButton", "wait 1",                       // 9 collected
        "tap FarmCloseButton", "wait 1", "wait 1",                      // 12 the notice
        "tap QuestAchievedClaimButton", "wait 1",                       // 14 the log again
        "tap ClaimButton", "wait 1", "wait 1", "wait 1",                // 18 claimed
        "prefs",                                                        // 19
        "tap CloseQuestsButton", "wait 1",                              // 21 the map
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;

    const std::string& log = screens[2];
    const std::size_t feed = log.find("label Description: Feed your horse 1 apple");
    const std::size_t farm = log.find("label Description: Farm 1 apple");
    ASSERT_NE(feed, std::string::npos) << log;
    ASSERT_NE(farm, std::string::npos) << log;
    ASSERT_LT(feed, farm) << "the farm quest's row comes second\n" << log;
    // Each go button is shown with its row, so its number tells which quest it starts.
    ASSERT_TRUE(ScreenHas(log, "#3 button GoButton: Go (row: Feed your horse ")) << log;
    ASSERT_TRUE(ScreenHas(log, "#4 button GoButton: Go (row: Farm ")) << log;
    EXPECT_FALSE(FromMiddle(log, "Farm_Level1(Clone)").value_or(1e9) < 60) << log;

    const std::string& farmView = screens[4];
    EXPECT_TRUE(ScreenHas(farmView, "label FarmHeader: Farm level 1\n")) << farmView;
    EXPECT_FALSE(ScreenHas(farmView, "QuestsTitle")) << "the go closed the log\n" << farmView;
    EXPECT_LT(FromMiddle(farmView, "Farm_Level1(Clone)").value_or(1e9), 60) << "the map glided to it\n" << farmView;
    EXPECT_TRUE(ScreenHas(screens[6], "label HorseshoeCounter: 3950\n")) << screens[6];

    EXPECT_TRUE(ScreenHas(screens[9], "label FarmCounter_Apple/Count: 1\n")) << screens[9];
    EXPECT_FALSE(ScreenHas(screens[9], "QuestAchievedTitle")) << "the notice waits for the farm to close\n" << screens[9];
    EXPECT_FALSE(ScreenHas(screens[11], "QuestAchievedTitle")) << "and for a second untouched\n" << screens[11];
    EXPECT_TRUE(ScreenHas(screens[12], "button QuestAchievedClaimButton: Claim\n")) << screens[12];

    const std::string& claimable = screens[14];
    EXPECT_TRUE(ScreenHas(claimable, "label Description: Farm 1 apple\n  label Progress/Fraction: 1/1\n")) << claimable;
    EXPECT_TRUE(ScreenHas(claimable, "button ClaimButton: Claim (row: Farm ")) << claimable;
    EXPECT_TRUE(ScreenHas(screens[15], "button ClaimButton: Claim (disabled) (row: Farm ")) << "one payment per claim\n" << screens[15];
    EXPECT_TRUE(ScreenHas(screens[16], "label RewardRow_GlobalXP(Clone)/Amount: 6\n")) << screens[16];
    // The player-level bar left with the map when the log opened; it comes in beside the reward
    // row, counts the XP up once it is paid and leaves again as the log comes back. The log is
    // the window all the while: the bar is shown, and answers no tap.
    EXPECT_FALSE(ScreenHas(claimable, "PlayerXPBar")) << claimable;
    EXPECT_TRUE(ScreenHas(screens[16], "button PlayerXPBar: 0/12 (disabled)\n")) << screens[16];
    EXPECT_TRUE(ScreenHas(screens[17], "button PlayerXPBar: ")) << screens[17];
    EXPECT_FALSE(ScreenHas(screens[17], "button PlayerXPBar: 0/12 (disabled)\n")) << "paid and counting up\n" << screens[17];

    const std::string& after = screens[18];
    EXPECT_TRUE(ScreenHas(after, "label Description: Feed your horse 1 apple\n")) << after;
    EXPECT_FALSE(ScreenHas(after, "Farm 1 apple")) << after;
    EXPECT_FALSE(ScreenHas(after, "PlayerXPBar")) << after;
    EXPECT_TRUE(ScreenHas(screens[21], "button PlayerXPBar: 6/12\n")) << "back on the map\n" << screens[21];
    EXPECT_TRUE(ScreenHas(screens[19], "protected GlobalXP (int) = 6\n")) << screens[19];
    EXPECT_TRUE(ScreenHas(screens[19], "array FoodStorage (int[]) = [1,0,0,0,0]\n")) << screens[19];

    const test::GameRun again = Run("wait 12\ntap QuestsButton\nwait 1\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    ASSERT_EQ(later.size(), 3u) << again.out;
    EXPECT_TRUE(ScreenHas(later[2], "label Description: Feed your horse 1 apple\n")) << later[2];
    EXPECT_FALSE(ScreenHas(later[2], "Farm 1 apple")) << later[2];
    EXPECT_FALSE(ScreenHas(later[2], "ClaimButton")) << later[2];
}

// A player at level 5 whose list holds a horse-level quest: its row, made while the log was
// closed, carries the info button, and a tap on it shows why the quest waits.
TEST_F(QuestLogScript, AHorseLevelQuestsInfoButtonShowsItsToast) {
    using QuillmoorGames::Stallwend::QuestType;
    using QuillmoorGames::Stallwend::QuestsModel;
    Store([](engine::Runtime& rt) {
        test::StoreSettledOnTheMap(rt);
        rt.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[4]);
        const auto list = [](std::vector<int> values) {
            values.resize(7, -1);
            return values;
        };
        rt.GetArrayPrefs().SetIntArray(QuestsModel::CURRENT_QUEST_TYPES,
                                       list({static_cast<int>(QuestType::HORSE_LEVEL), static_cast<int>(QuestType::RACE)}));
        rt.GetArrayPrefs().SetIntArray(QuestsModel::QUEST_REQ_QUANTITY, list({1, 3}));
        rt.GetArrayPrefs().SetIntArray(QuestsModel::QUEST_REQ_LEVEL, list({4, 1}));
    });
    const test::GameRun run = Run("wait 12\ntap QuestsButton\nwait 1\ntap QuestInfoButton(Clone)\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 5u) << run.out;
    const std::string& log = screens[2];
    EXPECT_TRUE(ScreenHas(log, "button QuestInfoButton(Clone): i (row: Own 1 horse at level 4")) << log;
    EXPECT_TRUE(ScreenHas(screens[4], "label InfoLabel: Your horse's level is too low for this quest\n")) << screens[4];
}

}
