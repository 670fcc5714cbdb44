#include "tests/support/RawTerms.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>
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

// The arrow lines of a screen that point at nothing or at a widget the screen does not show.
std::vector<std::string> ArrowsAtNothing(const std::string& screen) {
    static const std::regex pointing(R"(^  arrow: points at (.*)$)");
    std::vector<std::string> wrong;
    std::istringstream lines(screen);
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, pointing)) continue;
        const std::string target = match[1];
        const bool shown = target != "nothing" && (ScreenHas(screen, " button " + target + ":") ||
                                                   ScreenHas(screen, "  label " + target + ":") ||
                                                   ScreenHas(screen, "  label " + target + "/"));
        if (!shown) wrong.push_back(line);
    }
    return wrong;
}

// Where the screen draws the player's own horse, in pixels; none when it is not in view.
std::optional<std::pair<int, int>> OwnHorseOnScreen(const std::string& screen) {
    static const std::regex horse(R"(\(your horse, on the ground at \([^)]*\)\) at \((-?\d+), (-?\d+)\))");
    std::smatch match;
    if (!std::regex_search(screen, match, horse)) return std::nullopt;
    return std::make_pair(std::stoi(match[1]), std::stoi(match[2]));
}

// The first launch step by step: what a new player taps on the step's screen that the step does
// not ask for (a window's close, another tab, the other buys, claims and shares, the world beside
// the ride), then what the step asks for and the wait for its next screen.
struct PlayedStep {
    std::vector<std::string> foreign;
    std::string play;
};
const PlayedStep kFirstLaunch[] = {
    {{}, "wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap FixedNameGo\nwait 6\n"},
    {{"tap MenuButton", "tap QuestsButton"}, "tapworld 640 500\nwait 3\n"},  // the welcome's touch
    // The ride's touch; the step waits for the horse (10 s at most), then the energy bar.
    {{"tap StablesButton"}, "tapworld 640 500\nwait 12\n"},
    {{"tap MenuButton"}, "tapworld 640 500\nwait 4\n"},
    {{"tap ShopButton", "tapworld Farm_Level1(Clone)"}, "tap QuestsButton\nwait 3\n"},
    {{"tap CloseQuestsButton", "tap StoryTabButton", "tap #3"}, "tap #4\nwait 5\n"},  // the farming quest's go
    {{"tap FarmCloseButton", "tap UpgradeFarmButton", "tap AddSlotButton(Clone)"},
     "drag FarmFood_Apple AvailSlot1(Clone)\nwait 3\n"},
    {{"tap FarmCloseButton", "tap UpgradeFarmButton", "tap SkipButton"}, "wait 60\n"},  // the apple grows
    {{"tap FarmCloseButton", "tap UpgradeFarmButton"}, "tap CollectButton\nwait 3\n"},
    // The farming quest's notice opens the quest log.
    {{"tap QuestAchievedLaterButton"}, "tap QuestAchievedClaimButton\nwait 3\n"},
    {{"tap CloseQuestsButton", "tap StoryTabButton", "tap ClaimButton"}, "tap #3\nwait 4\n"},  // the feeding quest's go
    {{"tap FeedRaceButton", "tap Rear"}, "drag FeedFood_Apple FeedDropZone\nwait 4\n"},
    {{"tap QuestAchievedLaterButton"}, "tap QuestAchievedClaimButton\nwait 3\n"},
    // Both claims in the arrow's order, then the level-up.
    {{"tap CloseQuestsButton", "tap StoryTabButton", "tap #3"}, "tap #4\nwait 4\n"},
    // The level-up's OK answers once the step's arrow points at it, after the celebration.
    {{"tap CloseQuestsButton", "tap StoryTabButton"}, "tap #3\nwait 7\n"},
    {{"tap LevelUpShareButton"}, "tap LevelUpOkButton\nwait 4\n"},
    {{"tap MenuButton", "tap QuestsButton"}, "tap PlayerXPBar\nwait 3\n"},  // the next levels' unlocks
    {{}, "tap CloseLevelProgress\nwait 3\n"},                               // the shop button's step
    {{"tap StablesButton", "tap EventsButton"}, "tap ShopButton\nwait 3\n"},  // the first card's buy button
    {{"tap CloseShop", "tap Buy 1", "tap FlyingHorsePreviewButton(Clone)"}, "tap Buy 0\nwait 3\nprefs\n"},
    {{}, "tap SkipButton\nwait 3\n"},  // brought at once, for a gem
    // Two horses: the quest's claim opens the log, and the last word before the race stands over it.
    {{"tap QuestAchievedLaterButton"}, "tap QuestAchievedClaimButton\nwait 3\n"},
    {{"tap CloseQuestsButton"}, "tapworld 640 500\nwait 3\nwait 1\nwait 4\n"},
    {{"tap CloseQuestsButton", "tap StoryTabButton", "tap #3"}, "tap #5\nwait 5\n"},  // the race quest's go
    {{"tap Home", "tap ShopButton", "tap BuyGemsButton", "tap ChatOpen"}, "tap Button_StartRace\nwait 6\n"},
    {{"tap Button", "tap Home"}, "tap JumpArea\nwait 2\n"},  // the first obstacle, the game at a stop
    {{"tap Home"}, "wait 28\nwait 8\n"},  // the finish, the board and its claim
    {{"tap QuestAchievedLaterButton", "tap Home"}, "tap QuestAchievedClaimButton\n"},
    // The claim takes the player home: nothing of the race answers on the way.
    {{"frames 2", "tap ShopButton", "tap Home", "tap QuestAchievedClaimButton"}, "wait 8\nprefs\n"},
};

// The script of the first launch, with or without the foreign taps.
std::string Tutorial(bool foreign) {
    std::string script;
    for (const PlayedStep& step : kFirstLaunch) {
        if (foreign)
            for (const std::string& tap : step.foreign) script += tap + "\n";
        script += step.play;
    }
    return script;
}

// What the player owns and the tutorial may pay or spend, as the store lists it: the currencies,
// the food, the horses' energy and experience, the player's experience and the horses owned.
std::string Banks(const std::string& listing) {
    static const std::regex bank(
        R"(^  \w+ (Horseshoes|Gems|FoodStorage|Energy|GlobalXP|HorseXP|HorseData_\d+_HorseBreed|HorseData_\d+_StableID) .*$)");
    std::string banks;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, bank)) banks += line + "\n";
    return banks;
}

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
    const test::GameRun run = Run(Tutorial(false));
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
    EXPECT_TRUE(ScreenHas(screens[farm], "#3 button GoButton: Go (disabled)")) << "only the farming quest's go button";
    EXPECT_TRUE(ScreenHas(screens[farm], "#4 button GoButton: Go (row: Farm ")) << screens[farm];

    const std::size_t plant = ScreenOf(screens, "wait 5", farm);
    ASSERT_LT(plant, screens.size());
    EXPECT_TRUE(ScreenHas(screens[plant], "label FarmHeader: Farm level 1")) << screens[plant];
    EXPECT_TRUE(ScreenHas(screens[plant], "Drag the apple onto an empty slot")) << screens[plant];
    EXPECT_TRUE(ScreenHas(screens[plant], "arrow: drag gesture")) << screens[plant];
    EXPECT_TRUE(ScreenHas(screens[plant], "AddSlotButton(Clone): Add a slot for 10 gems (disabled)")) << screens[plant];

    const std::size_t growing = ScreenOf(screens, "wait 3", plant);
    ASSERT_LT(growing, screens.size());
    EXPECT_TRUE(ScreenHas(screens[growing], "The apple is growing")) << screens[growing];
    EXPECT_TRUE(ScreenHas(screens[growing], "AddSlotButton(Clone): Add a slot for 10 gems (disabled)")) << "the remade button stays off";
    const std::size_t ready = ScreenOf(screens, "wait 60", growing);
    ASSERT_LT(ready, screens.size());
    // The panel covers the apple's icon: the message names the panel's button that collects it.
    EXPECT_TRUE(ScreenHas(screens[ready], "label dialogueLabel: Your apple is ready. Tap Collect to harvest it.\n"))
        << screens[ready];
    EXPECT_TRUE(ScreenHas(screens[ready], "button CollectButton: Collect\n")) << screens[ready];
    const std::size_t collected = ScreenOf(screens, "wait 3", ready);
    ASSERT_LT(collected, screens.size());
    // The farm has closed for the quest's notice: the message and the arrow name its claim, and its
    // later, which would take the claim away, answers nothing.
    EXPECT_TRUE(ScreenHas(screens[collected], "label dialogueLabel: Tap Claim to open your quests: feeding your horse "
                                              "comes next.\n")) << screens[collected];
    EXPECT_TRUE(ScreenHas(screens[collected], "button QuestAchievedClaimButton: Claim\n")) << screens[collected];
    EXPECT_TRUE(ScreenHas(screens[collected], "button QuestAchievedLaterButton: Later (disabled)")) << screens[collected];
    EXPECT_TRUE(ScreenHas(screens[collected], "arrow: points at QuestAchievedClaimButton")) << screens[collected];
    EXPECT_FALSE(ScreenHas(screens[collected], "FarmCloseButton")) << screens[collected];

    const std::size_t feedQuest = ScreenOf(screens, "tap QuestAchievedClaimButton", collected);
    ASSERT_LT(feedQuest + 1, screens.size());
    EXPECT_TRUE(ScreenHas(screens[feedQuest + 1], "Tap Go on the feeding quest")) << screens[feedQuest + 1];
    EXPECT_TRUE(ScreenHas(screens[feedQuest + 1], "#3 button GoButton: Go (row: Feed your horse ")) << screens[feedQuest + 1];
    // The feeding step answers the tap on its quest's Go at once, before the view settles.
    ASSERT_LT(feedQuest + 2, screens.size());
    EXPECT_TRUE(ScreenHas(screens[feedQuest + 2], "> tap #3")) << screens[feedQuest + 2];
    EXPECT_TRUE(ScreenHas(screens[feedQuest + 2], "label dialogueLabel: Drag the apple onto your horse.\n"))
        << screens[feedQuest + 2];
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
    EXPECT_TRUE(ScreenHas(screens[claims], "#4 button ClaimButton: Claim (row: Farm ")) << screens[claims];
    EXPECT_TRUE(ScreenHas(screens[claims], "#3 button ClaimButton: Claim (disabled) (row: Feed ")) << "one claim at a time";
    const std::size_t second = ScreenOf(screens, "wait 4", claims);
    ASSERT_LT(second, screens.size());
    // The level bar came in with the first claim's reward and left as the log came back; the two
    // claims' 12 XP make the level-up below.
    EXPECT_FALSE(ScreenHas(screens[second], "PlayerXPBar")) << screens[second];
    EXPECT_TRUE(ScreenHas(screens[second], "arrow: points at ClaimButton")) << "the second claim's arrow";
    const std::size_t levelUp = ScreenOf(screens, "wait 7", second + 1);
    ASSERT_LT(levelUp, screens.size());
    EXPECT_TRUE(ScreenHas(screens[levelUp], "label NewPlayerLevel: Level 2")) << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens[levelUp], "arrow: points at LevelUpOkButton")) << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens[levelUp], "button LevelUpOkButton: OK\n")) << screens[levelUp];
    EXPECT_TRUE(ScreenHas(screens[levelUp], "button LevelUpShareButton: Share (disabled)")) << "the step asks for OK";
    const std::size_t level = ScreenOf(screens, "wait 4", levelUp + 1);
    ASSERT_LT(level, screens.size());
    EXPECT_TRUE(ScreenHas(screens[level], "Tap your level to see what the next one brings")) << screens[level];
    EXPECT_TRUE(ScreenHas(screens[level], "arrow: points at PlayerXPBar")) << screens[level];
    const std::size_t progress = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap PlayerXPBar", level));
    ASSERT_LT(progress, screens.size());
    EXPECT_TRUE(ScreenHas(screens[progress], "These unlock at the next level. Close the panel to go on.")) << screens[progress];
    EXPECT_TRUE(ScreenHas(screens[progress], "arrow: points at CloseLevelProgress")) << screens[progress];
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
    EXPECT_TRUE(ScreenHas(screens[arrived], "label dialogueLabel: Your horse has arrived, and with two horses a quest is "
                                            "complete. Tap Claim to collect it.\n")) << screens[arrived];
    EXPECT_TRUE(ScreenHas(screens[arrived], "arrow: points at QuestAchievedClaimButton")) << screens[arrived];
    EXPECT_TRUE(ScreenHas(screens[arrived], "button QuestAchievedClaimButton: Claim")) << screens[arrived];
    EXPECT_FALSE(ScreenHas(screens[arrived], "button StablesReturn")) << "the new quest's notice covers it";
    EXPECT_FALSE(ScreenHas(screens[arrived], "arrow: points at StablesReturn")) << "no arrow at a button off the screen";
    const std::size_t last = ScreenOf(screens, "wait 3", arrived + 1);
    ASSERT_LT(last, screens.size());
    EXPECT_TRUE(ScreenHas(screens[last], "One more thing: your first race")) << screens[last];
    // As the log opens: the message, the arrow and the other go buttons switched off, together.
    const std::size_t raceQuest = ScreenOf(screens, "wait 1", last + 1);
    ASSERT_LT(raceQuest, screens.size());
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "Tap Go on the racing quest")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#3 button GoButton: Go (disabled) (row: Farm ")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#6 button GoButton: Go (disabled) (row: Feed ")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "label Description: Finish 1 race\n")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#5 button GoButton: Go (row: Finish ")) << screens[raceQuest];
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
    // The board with the place and the rewards comes in first; the quest's notice comes over it
    // once it has stood, and the board stands while the claim is offered.
    const std::size_t board = ScreenOf(screens, "wait 28", running);
    ASSERT_LT(board, screens.size());
    EXPECT_TRUE(ScreenHas(screens[board], "Place!")) << screens[board];
    EXPECT_FALSE(ScreenHas(screens[board], "QuestAchievedClaimButton")) << screens[board];
    const std::size_t finish = ScreenOf(screens, "wait 8", board);
    ASSERT_LT(finish, screens.size());
    EXPECT_TRUE(ScreenHas(screens[finish], "label Row1: 1. ")) << screens[finish];
    EXPECT_TRUE(ScreenHas(screens[finish], "label BonusHorseshoes: ")) << screens[finish];
    EXPECT_TRUE(ScreenHas(screens[finish], "button QuestAchievedClaimButton: Claim\n")) << screens[finish];
    EXPECT_TRUE(ScreenHas(screens[finish], "arrow: points at QuestAchievedClaimButton")) << screens[finish];
    const std::size_t home = ScreenOf(screens, "wait 8", finish + 1);
    ASSERT_LT(home + 1, screens.size());
    EXPECT_TRUE(ScreenHas(screens[home], "scene: MainScene")) << screens[home];
    EXPECT_TRUE(ScreenHas(screens[home], "label QuestsTitle: Quests")) << "the claim opens the quest log at home";
    EXPECT_FALSE(ScreenHas(screens[home], "TutorialSkipButton")) << screens[home];
    const std::string& over = screens.back();
    EXPECT_EQ(ListedPref(over, "Mode"), "Game") << over;
    EXPECT_EQ(ListedPref(over, "RacingTutorialIsDirty"), "1") << over;

    // The next launch: no intro, no tutorial; the level the first race's reward brought its horse,
    // whose panel waited behind the claim that took the player home, comes first; past it and
    // the day's events window the quest guide points.
    const test::GameRun again = Run("wait 4\ntap CloseLevelUpButton\nwait 3\ntap CloseEvents\nwait 3\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    ASSERT_EQ(later.size(), 6u) << again.out;
    EXPECT_TRUE(ScreenHas(later[0], "scene: MainScene")) << later[0];
    EXPECT_TRUE(ScreenHas(later[0], "label HorseLevelLabel: Your horse reached level 3!")) << later[0];
    for (const std::string& screen : later) {
        EXPECT_FALSE(ScreenHas(screen, "StoryCaptionText")) << screen;
        EXPECT_FALSE(ScreenHas(screen, "titleLabel")) << "no tutorial message: " << screen;
    }
    EXPECT_TRUE(ScreenHas(later[4], "button QuestsButton: Quests\n")) << later[4];
    EXPECT_TRUE(ScreenHas(later[4], "arrow: points at QuestsButton")) << "the quest guide";
    EXPECT_EQ(ListedPref(later[5], "Mode"), "Game") << later[5];
}

// "Finish now" at the delivery ends its step, and the delivered horse's step, whose target is the
// stables' return, starts at once, its message and arrow a moment later. The return tapped before
// then, as a quick finger does, answers nothing: the step runs as it would, the two horses' quest
// notice comes over the stables, and the tutorial plays on to its end. (Before, the tap skipped "Your
// new horse", and the next step's message stood over the notice, whose Claim and Later stayed off:
// only the skip led on.)
TEST_F(TutorialScript, AStepsTargetTappedBeforeTheStepPointsAtItAnswersNothingAndTheTutorialGoesOn) {
    const std::string delivery = "tap SkipButton\nwait 3\n";
    std::string script;
    bool quick = false;
    for (const PlayedStep& step : kFirstLaunch) {
        const bool here = step.play == delivery;
        quick = quick || here;
        script += here ? "tap SkipButton\nframes 15\ntap StablesReturn\nframes 30\ntap StablesReturn\nwait 3\n" : step.play;
    }
    ASSERT_TRUE(quick) << "the delivery's step";
    const test::GameRun run = Run(script);
    const auto screens = ScriptScreens(run.out);
    const std::size_t first = ScreenOf(screens, "tap StablesReturn");
    const std::size_t second = ScreenOf(screens, "tap StablesReturn", first + 1);
    ASSERT_LT(second, screens.size()) << run.out;
    for (const std::size_t tap : {first, second})
        EXPECT_TRUE(ScreenHas(screens[tap], "error: no button 'StablesReturn' can be tapped on this screen")) << screens[tap];
    const std::size_t notice = ScreenOf(screens, "wait 3", second);
    ASSERT_LT(notice, screens.size());
    EXPECT_TRUE(ScreenHas(screens[notice], "button QuestAchievedClaimButton: Claim\n")) << screens[notice];
    EXPECT_TRUE(ScreenHas(screens[notice], "arrow: points at QuestAchievedClaimButton")) << screens[notice];
    std::size_t errors = 0;
    for (std::size_t at = run.out.find("error:"); at != std::string::npos; at = run.out.find("error:", at + 1)) ++errors;
    EXPECT_EQ(errors, 2u) << "no line of the plain run but the two quick taps fails\n" << run.out;
    EXPECT_EQ(ListedPref(screens.back(), "Mode"), "Game") << "the tutorial is over\n" << screens.back();
}

// The whole first launch again with a foreign tap at each step's screen: each is a control the
// screen shows that answers nothing, the world beside the ride answers nothing, and the tutorial
// completes with the banks of the plain run, nothing paid or spent outside its steps. Right after
// the race quest's claim nothing of the race answers on the way home.
TEST_F(TutorialScript, ForeignTapsAtEveryStepAnswerNothingAndTheTutorialEndsWithThePlainRunsBanks) {
    const test::GameRun plain = Run(Tutorial(false));
    ASSERT_EQ(plain.status, 0) << plain.all();
    const auto plainScreens = ScriptScreens(plain.out);
    NewFolder();
    const test::GameRun played = Run(Tutorial(true));
    const auto screens = ScriptScreens(played.out);
    ASSERT_GT(screens.size(), 2u) << played.all();

    std::size_t at = 0, refused = 0;
    for (const PlayedStep& step : kFirstLaunch)
        for (const std::string& tap : step.foreign) {
            at = ScreenOf(screens, tap + "\n", at);
            ASSERT_LT(at, screens.size()) << tap;
            if (tap.rfind("tap ", 0) != 0) continue;
            const std::string name = tap.substr(4);
            const std::string shown = name[0] == '#' ? name + " button " : " button " + name + ":";
            std::size_t before = at - 1;
            while (before > 0 && !ScreenHas(screens[before], "scene: ")) --before;
            EXPECT_TRUE(ScreenHas(screens[before], shown)) << "the screen shows " << name << "\n" << screens[before];
            EXPECT_TRUE(ScreenHas(screens[at], "error: no button '" + name + "' can be tapped on this screen"))
                << screens[at];
            ++refused;
        }
    const auto errors = [](const std::string& out) {
        std::size_t count = 0;
        for (std::size_t at = out.find(": error: "); at != std::string::npos; at = out.find(": error: ", at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(errors(plain.out), 0u) << plain.out;
    EXPECT_EQ(errors(played.out), refused) << "the refused taps, and nothing else, fail";
    EXPECT_NE(played.status, 0);
    const std::size_t home = ScreenOf(screens, "wait 8", ScreenOf(screens, "tap QuestAchievedClaimButton", at - 5));
    ASSERT_LT(home, screens.size());
    EXPECT_TRUE(ScreenHas(screens[home], "scene: MainScene")) << screens[home];
    EXPECT_EQ(ListedPref(screens.back(), "Mode"), "Game") << screens.back();
    EXPECT_EQ(Banks(screens.back()), Banks(plainScreens.back()));
    EXPECT_FALSE(Banks(screens.back()).empty());
}

// A fresh profile's first hour as a new player plays it: the intro skipped by its control, the
// profile screen, every tutorial step (the ride ends at the marker, not on its time-out; the
// delivery is waited out; the quest its horse completes is claimed), the first race and
// home. No screen shows a raw term or an arrow at something it does not show.
TEST_F(TutorialScript, AFreshProfilesFirstHourPlaysThroughWithoutATimeOutOrARawTerm) {
    std::string script = "wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap FixedNameGo\n";
    script += "wait 6\n";                    // the main scene and the welcome
    script += "tapworld 800 383\n";          // the welcome's touch, which also rides the horse a little east
    script += "wait 3\n";                    // the ride's message and the arrow over the marker
    script += "tapworld TutorialMarker\n";   // the ride's touch, on the marker
    script += "wait 5\n";                    // there, well inside the step's 10 s; the energy bar
    script += "tapworld 900 500\nwait 4\n";  // the energy bar's touch; the quest button
    script += "tap QuestsButton\nwait 3\n";
    script += "tap #4\nwait 5\n";            // the farming quest's go: to the farm
    script += "drag FarmFood_Apple AvailSlot1(Clone)\nwait 3\nwait 60\n";
    script += "tap CollectButton\nwait 3\n";
    script += "tap QuestAchievedClaimButton\nwait 3\n";   // the notice opens the quest log
    script += "tap #3\nwait 4\n";                          // the feeding quest's go
    script += "drag FeedFood_Apple FeedDropZone\nwait 4\n";
    script += "tap QuestAchievedClaimButton\nwait 3\n";
    script += "tap #4\nwait 4\ntap #3\nwait 7\n";          // both claims, then the level-up's arrow
    script += "tap LevelUpOkButton\nwait 4\ntap PlayerXPBar\nwait 3\ntap CloseLevelProgress\nwait 3\n";
    script += "tap ShopButton\nwait 3\ntap Buy 0\nwait 3\n";
    script += "wait 58\nwait 3\n";                          // the delivery comes by itself
    script += "tap QuestAchievedClaimButton\nwait 3\n";    // the two horses' quest: its claim opens the log
    script += "tapworld 900 500\nwait 3\n";                 // the last word's touch, over the log
    script += "wait 5\n";
    script += "tap #5\nwait 5\n";                           // the race quest's go
    script += "tap Button_StartRace\nwait 6\ntap JumpArea\nwait 2\nwait 28\nwait 8\n";
    script += "tap QuestAchievedClaimButton\nwait 8\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    EXPECT_EQ(run.err.find("has no method registered"), std::string::npos) << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_GT(screens.size(), 60u) << run.out;

    // The race quest's go ends the tutorial and the race loads in the next frames: the quest
    // guide (a hint, not a tutorial step) starts there while the log still covers its button.
    const std::size_t lastGo = ScreenOf(screens, "tap #5");
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const auto raw = test::KnownTerms::Game().RawOn(screens[i]);
        EXPECT_TRUE(raw.empty()) << "a raw term: " << raw.front() << "\n" << screens[i];
        const auto arrows = ArrowsAtNothing(screens[i]);
        EXPECT_TRUE(i == lastGo || arrows.empty()) << "an arrow at nothing on screen: " << arrows.front() << "\n"
                                                   << screens[i];
    }

    const std::size_t ride = ScreenOf(screens, "wait 3", ScreenOf(screens, "tapworld 800 383"));
    ASSERT_LT(ride, screens.size());
    EXPECT_TRUE(ScreenHas(screens[ride], "Go for a ride")) << screens[ride];
    EXPECT_TRUE(ScreenHas(screens[ride], "arrow: over TutorialMarker in the world")) << screens[ride];
    EXPECT_TRUE(ScreenHas(screens[ride], ", TutorialMarker at (")) << "the main camera sees the marker: " << screens[ride];
    const std::size_t arrived = ScreenOf(screens, "wait 5", ScreenOf(screens, "tapworld TutorialMarker", ride));
    ASSERT_LT(arrived, screens.size());
    EXPECT_TRUE(ScreenHas(screens[arrived], "This bar shows your horse's energy")) << "the ride ended at the marker\n"
                                                                               << screens[arrived];
    EXPECT_FALSE(ScreenHas(screens[arrived], "TutorialMarker")) << screens[arrived];

    const std::size_t farm = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap QuestsButton", arrived));
    ASSERT_LT(farm, screens.size());
    EXPECT_TRUE(ScreenHas(screens[farm], "label Description: Farm 1 apple\n")) << screens[farm];
    EXPECT_TRUE(ScreenHas(screens[farm], "label Description: Feed your horse 1 apple\n")) << screens[farm];

    const std::size_t delivery = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap Buy 0", farm));
    ASSERT_LT(delivery, screens.size());
    EXPECT_TRUE(ScreenHas(screens[delivery], "Your horse is on its way")) << screens[delivery];
    EXPECT_TRUE(ScreenHas(screens[delivery], "label Countdown: 0m 56s\n")) << "short times show their seconds\n"
                                                                          << screens[delivery];
    const std::size_t came = ScreenOf(screens, "wait 3", ScreenOf(screens, "wait 58", delivery));
    ASSERT_LT(came + 2, screens.size());
    EXPECT_TRUE(ScreenHas(screens[came], "Your horse has arrived")) << screens[came];
    EXPECT_TRUE(ScreenHas(screens[came], "label QuestAchievedTitle: Quest complete!")) << screens[came];
    EXPECT_FALSE(ScreenHas(screens[came], "arrow: points at StablesReturn")) << "not while the notice covers it";
    // The way back to the map is the notice's claim, which its later cannot take away.
    EXPECT_TRUE(ScreenHas(screens[came], "arrow: points at QuestAchievedClaimButton")) << screens[came];
    EXPECT_TRUE(ScreenHas(screens[came], "button QuestAchievedLaterButton: Later (disabled)")) << screens[came];
    const std::size_t riding = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap QuestAchievedClaimButton", came));
    ASSERT_LT(riding, screens.size());
    EXPECT_TRUE(ScreenHas(screens[riding], "One more thing: your first race")) << screens[riding];
    EXPECT_TRUE(ScreenHas(screens[riding], "label EnergyBar/Fraction: 5/5\n")) << "the new horse can race\n" << screens[riding];

    const std::size_t raceQuest = ScreenOf(screens, "wait 5", riding);
    ASSERT_LT(raceQuest, screens.size());
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "Tap Go on the racing quest")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "label Description: Finish 1 race\n")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "label Description: Own 2 horses at level 1\n")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#3 button GoButton: Go (disabled) (row: ")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#5 button GoButton: Go (row: Finish 1 race ")) << "only the race quest's go" << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "#6 button GoButton: Go (disabled) (row: ")) << screens[raceQuest];
    EXPECT_TRUE(ScreenHas(screens[raceQuest], "arrow: points at GoButton")) << screens[raceQuest];

    const std::size_t lobby = ScreenOf(screens, "wait 5", raceQuest + 1);
    ASSERT_LT(lobby, screens.size());
    EXPECT_TRUE(ScreenHas(screens[lobby], "scene: RacingScene")) << "the go started the race\n" << screens[lobby];
    const std::size_t finish = ScreenOf(screens, "wait 8", ScreenOf(screens, "wait 28", lobby));
    ASSERT_LT(finish, screens.size());
    EXPECT_TRUE(ScreenHas(screens[finish], "Place!")) << screens[finish];
    const std::size_t home = ScreenOf(screens, "wait 8", finish + 1);
    ASSERT_LT(home + 1, screens.size());
    EXPECT_TRUE(ScreenHas(screens[home], "scene: MainScene")) << screens[home];
    EXPECT_TRUE(ScreenHas(screens[home], "label QuestsTitle: Quests")) << screens[home];
    const auto horse = OwnHorseOnScreen(screens[home]);
    ASSERT_TRUE(horse.has_value()) << "the player's horse is in view at home\n" << screens[home];
    EXPECT_NEAR(horse->first, 640, 40) << screens[home];
    EXPECT_NEAR(horse->second, 383, 40) << "framed, not off the screen's edge\n" << screens[home];
    const std::string& over = screens.back();
    EXPECT_EQ(ListedPref(over, "Mode"), "Game") << over;
    EXPECT_EQ(ListedPref(over, "RacingTutorialIsDirty"), "1") << over;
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
