#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using test::ListedPref;
using test::ScreenHas;
using test::ScreenOf;
using test::ScriptScreens;

// A fresh data folder: a new player.
class TutorialScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        NewFolder();
        seed = 3;
    }
};

// A new player on a fresh data folder: past the intro and the profile screen, the tutorial
// welcomes, the skip button shows right after, the player rides out on the first horse, hears of
// the energy bar, opens the quest log at the arrow, is led to the farming quest and the farm,
// plants an apple, waits for it and collects it, feeds it to the horse, claims both quests and is
// shown the level-up and taps the level bar, opens the shop and buys the first card's horse,
// brings it at once, and follows the race quest into the first race: the game eases to a stop at
// the first obstacle until a tap, and the claim after the finish brings the player home with the
// first run over. A relaunch shows no intro or tutorial, and the quest guide points at the quest
// button.
TEST_F(TutorialScript, ANewPlayerFollowsEveryStepIntoTheFirstRaceAndARelaunchShowsTheQuestHint) {
    std::string script = "wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap FixedNameGo\n";
    script += "wait 6\n";             // the main scene and the welcome
    script += "tapworld 640 500\n";   // the touch the welcome waits for
    script += "wait 3\n";             // the skip button, the walk-around's message and marker arrow
    script += "tapworld 640 500\n";   // the touch; the step waits for the horse (10 s at most)
    script += "wait 12\n";            // the energy bar
    script += "tapworld 640 500\n";
    script += "wait 4\n";             // the quest button's arrow and message
    script += "tap QuestsButton\n";
    script += "wait 3\n";            // the farming quest's go button
    script += "tap #5\nwait 5\n";    // the glide to the farm, whose panel opens
    script += "drag FarmFood_Apple AvailSlot1(Clone)\nwait 3\n";
    script += "wait 60\n";           // the apple grows
    script += "tap ReadyFood_Apple(Clone)\nwait 3\n";
    script += "tap QuestAchievedClaimButton\nwait 3\n";   // the farming quest's popup opens the quest log
    script += "tap #4\nwait 4\n";                          // the feeding quest's go button
    script += "drag FeedFood_Apple FeedDropZone\nwait 4\n";
    script += "tap QuestAchievedClaimButton\nwait 3\n";
    script += "tap #4\nwait 4\ntap #4\nwait 4\n";          // both claims, then the level-up
    script += "tap LevelUpOkButton\nwait 4\n";
    script += "tap PlayerXPBar\nwait 3\n";         // the next levels' unlocks
    script += "tap CloseLevelProgress\nwait 3\n";   // the shop button's step
    script += "tap ShopButton\nwait 3\n";           // the first card's buy button
    script += "tap Buy 0\nwait 3\nprefs\n";
    script += "tap SkipButton\nwait 3\n";                 // brought at once, for a gem
    script += "tap QuestAchievedClaimButton\nwait 3\n";   // two horses: the claim opens the log
    script += "tapworld 640 500\nwait 3\n";               // the last word before the race
    script += "tap QuestsButton\nwait 5\n";
    script += "tap #6\nwait 5\n";                         // the race quest's go button
    script += "tap Button_StartRace\nwait 6\n";           // the countdown and the first obstacle
    script += "tap JumpArea\nwait 2\n";
    script += "wait 28\n";                                 // the finish and its claim
    script += "tap QuestAchievedClaimButton\nwait 8\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);

    const std::size_t welcome = ScreenOf(screens, "wait 6");
    ASSERT_LT(welcome, screens.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[welcome], "scene: MainScene")) << screens[welcome];
    EXPECT_TRUE(ScreenHas(screens[welcome], "Welcome to Stallwend!")) << screens[welcome];
    EXPECT_FALSE(ScreenHas(screens[welcome], "TutorialSkipButton")) << "not before the welcome ends";

    const std::size_t walk = ScreenOf(screens, "wait 3", welcome);
    ASSERT_LT(walk, screens.size());
    EXPECT_TRUE(ScreenHas(screens[walk], "button TutorialSkipButton")) << screens[walk];
    EXPECT_TRUE(ScreenHas(screens[walk], "Go for a ride")) << screens[walk];
    EXPECT_TRUE(ScreenHas(screens[walk], "arrow: over TutorialMarker")) << screens[walk];
    EXPECT_TRUE(ScreenHas(screens[walk], "(your horse, on the ground")) << "the tutorial starts with the first horse";

    const std::size_t energy = ScreenOf(screens, "wait 12", walk);
    ASSERT_LT(energy, screens.size());
    EXPECT_TRUE(ScreenHas(screens[energy], "This bar shows your horse's energy")) << screens[energy];

    const std::size_t quests = ScreenOf(screens, "wait 4", energy);
    ASSERT_LT(quests, screens.size());
    EXPECT_TRUE(ScreenHas(screens[quests], "Quests give you experience")) << screens[quests];
    EXPECT_TRUE(ScreenHas(screens[quests], "arrow: points at QuestsButton")) << screens[quests];

    const std::size_t farm = ScreenOf(screens, "wait 3", quests);
    ASSERT_LT(farm, screens.size());
    EXPECT_TRUE(ScreenHas(screens[farm], "Tap Go on the farming quest")) << screens[farm];
    EXPECT_TRUE(ScreenHas(screens[farm], "#4 button GoButton: Go (disabled)")) << "only the farming quest's go button";
    EXPECT_TRUE(ScreenHas(screens[farm], "#5 button GoButton: Go\n")) << screens[farm];

    const std::size_t plant = ScreenOf(screens, "wait 5", farm);
    ASSERT_LT(plant, screens.size());
    EXPECT_TRUE(ScreenHas(screens[plant], "label FarmHeader: Farm level 1")) << screens[plant];
    EXPECT_TRUE(ScreenHas(screens[plant], "Drag the apple onto an empty slot")) << screens[plant];
    EXPECT_TRUE(ScreenHas(screens[plant], "arrow: drag gesture")) << screens[plant];
    EXPECT_TRUE(ScreenHas(screens[plant], "AddSlotButton(Clone): 10 + (disabled)")) << screens[plant];

    const std::size_t growing = ScreenOf(screens, "wait 3", plant);
    ASSERT_LT(growing, screens.size());
    EXPECT_TRUE(ScreenHas(screens[growing], "The apple is growing")) << screens[growing];
    EXPECT_TRUE(ScreenHas(screens[growing], "AddSlotButton(Clone): 10 + (disabled)")) << "the remade button stays off";
    const std::size_t ready = ScreenOf(screens, "wait 60", growing);
    ASSERT_LT(ready, screens.size());
    EXPECT_TRUE(ScreenHas(screens[ready], "Your apple is ready")) << screens[ready];
    const std::size_t collected = ScreenOf(screens, "wait 3", ready);
    ASSERT_LT(collected, screens.size());
    EXPECT_TRUE(ScreenHas(screens[collected], "Close the farm and open the quest log")) << screens[collected];

    const std::size_t feedQuest = ScreenOf(screens, "tap QuestAchievedClaimButton", collected);
    ASSERT_LT(feedQuest + 1, screens.size());
    EXPECT_TRUE(ScreenHas(screens[feedQuest + 1], "Tap Go on the feeding quest")) << screens[feedQuest + 1];
    EXPECT_TRUE(ScreenHas(screens[feedQuest + 1], "#4 button GoButton: Go\n")) << screens[feedQuest + 1];
    const std::size_t feeding = ScreenOf(screens, "wait 4", feedQuest);
    ASSERT_LT(feeding, screens.size());
    EXPECT_TRUE(ScreenHas(screens[feeding], "Drag the apple onto your horse")) << screens[feeding];
    EXPECT_TRUE(ScreenHas(screens[feeding], "arrow: drag gesture")) << screens[feeding];
    const std::size_t fed = ScreenOf(screens, "wait 4", feeding + 1);
    ASSERT_LT(fed, screens.size());
    EXPECT_TRUE(ScreenHas(screens[fed], "Tap Claim to collect your reward")) << screens[fed];
    EXPECT_TRUE(ScreenHas(screens[fed], "arrow: points at QuestAchievedClaimButton")) << screens[fed];
    const std::size_t claims = ScreenOf(screens, "wait 3", fed);
    ASSERT_LT(claims, screens.size());
    EXPECT_TRUE(ScreenHas(screens[claims], "Tap Claim on the finished quest")) << screens[claims];
    EXPECT_TRUE(ScreenHas(screens[claims], "#5 button ClaimButton: Claim\n")) << "both quests can be claimed";
    const std::size_t second = ScreenOf(screens, "wait 4", claims);
    ASSERT_LT(second, screens.size());
    // The level bar came in with the first claim's reward and left as the log came back; the two
    // claims' 12 XP make the level-up below.
    EXPECT_FALSE(ScreenHas(screens[second], "PlayerXPBar")) << screens[second];
    EXPECT_TRUE(ScreenHas(screens[second], "arrow: points at ClaimButton")) << "the second claim's arrow";
    const std::size_t levelUp = ScreenOf(screens, "wait 4", second + 1);
    ASSERT_LT(levelUp, screens.size());
    EXPECT_TRUE(ScreenHas(screens[levelUp], "label NewPlayerLevel: Level 2")) << screens[levelUp];
    const std::size_t level = ScreenOf(screens, "wait 4", levelUp + 1);
    ASSERT_LT(level, screens.size());
    EXPECT_TRUE(ScreenHas(screens[level], "Tap your level to see what the next one brings")) << screens[level];
    EXPECT_TRUE(ScreenHas(screens[level], "arrow: points at PlayerXPBar")) << screens[level];
    const std::size_t shop = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap CloseLevelProgress", level));
    ASSERT_LT(shop, screens.size());
    EXPECT_TRUE(ScreenHas(screens[shop], "Tap the shop")) << screens[shop];
    EXPECT_TRUE(ScreenHas(screens[shop], "arrow: points at ShopButton")) << screens[shop];
    const std::size_t purchase = ScreenOf(screens, "wait 3", shop + 1);
    ASSERT_LT(purchase, screens.size());
    EXPECT_TRUE(ScreenHas(screens[purchase], "button Buy 0: 500")) << screens[purchase];
    EXPECT_TRUE(ScreenHas(screens[purchase], "arrow: points at Buy 0")) << screens[purchase];
    const std::size_t delivery = ScreenOf(screens, "wait 3", purchase + 1);
    ASSERT_LT(delivery, screens.size());
    EXPECT_TRUE(ScreenHas(screens[delivery], "Your horse is on its way")) << screens[delivery];
    EXPECT_TRUE(ScreenHas(screens[delivery], "arrow: points at SkipButton")) << screens[delivery];
    const std::string& midway = screens[delivery + 1];
    EXPECT_EQ(ListedPref(midway, "Mode"), "Tutorial") << midway;
    EXPECT_EQ(ListedPref(midway, "TutorialPartiallyComplete"), "1") << midway;

    const std::size_t arrived = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap SkipButton", delivery));
    ASSERT_LT(arrived, screens.size());
    EXPECT_TRUE(ScreenHas(screens[arrived], "Your horse has arrived")) << screens[arrived];
    EXPECT_TRUE(ScreenHas(screens[arrived], "arrow: points at StablesReturn")) << screens[arrived];
    const std::size_t last = ScreenOf(screens, "wait 3", arrived + 1);
    ASSERT_LT(last, screens.size());
    EXPECT_TRUE(ScreenHas(screens[last], "One more thing: your first race")) << screens[last];
    const std::size_t raceQuest = ScreenOf(screens, "wait 5", last + 1);
    ASSERT_LT(raceQuest, screens.size());
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "Tap Go on the racing quest")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "label Description: Finish 1 races")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#7 button GoButton: Go\n")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "arrow: points at GoButton")) << screens[raceQuest];

    const std::size_t lobby = ScreenOf(screens, "wait 5", raceQuest + 1);
    ASSERT_LT(lobby, screens.size());
    EXPECT_TRUE(ScreenHas(screens[lobby], "scene: RacingScene")) << screens[lobby];
    EXPECT_TRUE(ScreenHas(screens[lobby], "Tap Start when you are ready")) << screens[lobby];
    EXPECT_TRUE(ScreenHas(screens[lobby], "arrow: points at Button_StartRace")) << screens[lobby];
    const std::size_t obstacle = ScreenOf(screens, "wait 6", lobby);
    ASSERT_LT(obstacle, screens.size());
    EXPECT_TRUE(ScreenHas(screens[obstacle], "time scale: 0 |")) << "eased to a stop: " << screens[obstacle];
    EXPECT_TRUE(ScreenHas(screens[obstacle], "Tap now to jump")) << screens[obstacle];
    EXPECT_TRUE(ScreenHas(screens[obstacle], "arrow: over ObstacleJumpIndicator(Clone) in the world")) << screens[obstacle];
    const std::size_t running = ScreenOf(screens, "wait 2", obstacle);
    ASSERT_LT(running, screens.size());
    EXPECT_TRUE(ScreenHas(screens[running], "time scale: 1 |")) << "the tap lets it run: " << screens[running];
    EXPECT_FALSE(ScreenHas(screens[running], "Tap now to jump")) << screens[running];
    const std::size_t finish = ScreenOf(screens, "wait 28", running);
    ASSERT_LT(finish, screens.size());
    EXPECT_TRUE(ScreenHas(screens[finish], "Place!")) << screens[finish];
    EXPECT_TRUE(ScreenHas(screens[finish], "button QuestAchievedClaimButton: Claim\n")) << screens[finish];
    EXPECT_TRUE(ScreenHas(screens[finish], "arrow: points at QuestAchievedClaimButton")) << screens[finish];
    const std::size_t home = ScreenOf(screens, "wait 8", finish);
    ASSERT_LT(home + 1, screens.size());
    EXPECT_TRUE(ScreenHas(screens[home], "scene: MainScene")) << screens[home];
    EXPECT_TRUE(ScreenHas(screens[home], "label QuestsTitle: Quests")) << "the claim opens the quest log at home";
    EXPECT_FALSE(ScreenHas(screens[home], "TutorialSkipButton")) << screens[home];
    const std::string& over = screens.back();
    EXPECT_EQ(ListedPref(over, "Mode"), "Game") << over;
    EXPECT_EQ(ListedPref(over, "RacingTutorialIsDirty"), "1") << over;

    // The next launch: no intro, no tutorial; past the day's events window the quest guide points.
    const test::GameRun again = Run("wait 4\ntap CloseEvents\nwait 3\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    ASSERT_EQ(later.size(), 4u) << again.out;
    EXPECT_TRUE(ScreenHas(later[0], "scene: MainScene")) << later[0];
    for (const std::string& screen : later) {
        EXPECT_FALSE(ScreenHas(screen, "StoryCaptionText")) << screen;
        EXPECT_FALSE(ScreenHas(screen, "titleLabel")) << "no tutorial message: " << screen;
    }
    EXPECT_TRUE(ScreenHas(later[2], "button QuestsButton: Quests\n")) << later[2];
    EXPECT_TRUE(ScreenHas(later[2], "arrow: points at QuestsButton")) << "the quest guide";
    EXPECT_EQ(ListedPref(later[3], "Mode"), "Game") << later[3];
}

// A tutorial left past the ride is completed at the next launch rather than played again.
TEST_F(TutorialScript, ATutorialLeftPastTheRideIsCompletedAtTheNextLaunch) {
    const test::GameRun first = Run("wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap FixedNameGo\n"
                                    "wait 6\ntapworld 640 500\nwait 3\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = ScriptScreens(first.out);
    ASSERT_FALSE(screens.empty());
    EXPECT_TRUE(ScreenHas(screens[screens.size() - 2], "Go for a ride")) << screens[screens.size() - 2];
    EXPECT_EQ(ListedPref(screens.back(), "Mode"), "Tutorial") << screens.back();
    EXPECT_EQ(ListedPref(screens.back(), "TutorialPartiallyComplete"), "1") << screens.back();

    const test::GameRun again = Run("wait 4\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    ASSERT_EQ(later.size(), 2u) << again.out;
    EXPECT_TRUE(ScreenHas(later[0], "scene: MainScene")) << later[0];
    EXPECT_FALSE(ScreenHas(later[0], "StoryCaptionText")) << later[0];
    EXPECT_FALSE(ScreenHas(later[0], "Welcome to Stallwend!")) << later[0];
    EXPECT_TRUE(ScreenHas(later[0], "arrow: points at QuestsButton")) << "the quest guide";
    EXPECT_EQ(ListedPref(later[1], "Mode"), "Game") << later[1];
}

}
