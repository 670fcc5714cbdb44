#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The screens a script printed, one per command that ran the game, each from its "> " line.
std::vector<std::string> Screens(const std::string& printed) {
    std::vector<std::string> screens;
    const std::string out = "\n" + printed;
    std::size_t at = 0;
    while ((at = out.find("\n> ", at)) != std::string::npos) {
        const std::size_t next = out.find("\n> ", at + 1);
        screens.push_back(out.substr(at + 1, (next == std::string::npos ? out.size() : next) - at - 1));
        at = next == std::string::npos ? out.size() : next;
    }
    return screens;
}

bool Has(const std::string& screen, const std::string& part) { return screen.find(part) != std::string::npos; }

std::optional<std::string> Pref(const std::string& screen, const std::string& key) {
    const std::size_t at = screen.find(" " + key + " (");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t eq = screen.find(" = ", at);
    return screen.substr(eq + 3, screen.find('\n', eq) - eq - 3);
}

// The first screen at or after from whose command line starts with the text.
std::size_t ScreenOf(const std::vector<std::string>& screens, const std::string& command, std::size_t from = 0) {
    for (std::size_t i = from; i < screens.size(); ++i)
        if (screens[i].rfind("> " + command, 0) == 0) return i;
    return screens.size();
}

class TutorialScript : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-tutorial-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(data);
        fs::create_directories(data);
    }
    void TearDown() override { fs::remove_all(data); }

    test::GameRun Run(const std::string& script) {
        const fs::path path = data / "script.txt";
        std::ofstream(path) << script;
        return test::RunGame("--data-dir " + data.string() + " --seed 3 --script " + path.string());
    }

    fs::path data;
};

// A new player on a fresh data folder: past the intro and the profile screen, the tutorial
// welcomes, the skip button shows right after, the player rides out on the first horse, hears of
// the energy bar, opens the quest log at the arrow, is led to the farming quest and the farm,
// plants an apple, waits for it and collects it, feeds it to the horse, claims both quests and is
// shown the level-up and the level bar, opens the shop and buys the first card's horse, which
// starts its delivery. A relaunch after that finds a finished tutorial and the quest guide
// pointing at the quest button.
TEST_F(TutorialScript, ANewPlayerFollowsTheOpeningStepsAndARelaunchShowsTheQuestHint) {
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
    // The level bar is no button: the menu's next-level unlocks open the same panel.
    script += "tap MenuButton\nwait 1\ntap MenuTabsTab2\nwait 1\ntap MenuNextLevel\nwait 3\n";
    script += "tap CloseLevelProgress\nwait 3\n";   // the shop button's step
    script += "tap ShopButton\nwait 3\n";           // the first card's buy button
    script += "tap Buy 0\nwait 3\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);

    const std::size_t welcome = ScreenOf(screens, "wait 6");
    ASSERT_LT(welcome, screens.size()) << run.out;
    EXPECT_TRUE(Has(screens[welcome], "scene: MainScene")) << screens[welcome];
    EXPECT_TRUE(Has(screens[welcome], "Welcome to Stallwend!")) << screens[welcome];
    EXPECT_FALSE(Has(screens[welcome], "TutorialSkipButton")) << "not before the welcome ends";

    const std::size_t walk = ScreenOf(screens, "wait 3", welcome);
    ASSERT_LT(walk, screens.size());
    EXPECT_TRUE(Has(screens[walk], "button TutorialSkipButton")) << screens[walk];
    EXPECT_TRUE(Has(screens[walk], "Go for a ride")) << screens[walk];
    EXPECT_TRUE(Has(screens[walk], "arrow: over TutorialMarker")) << screens[walk];
    EXPECT_TRUE(Has(screens[walk], "(your horse, on the ground")) << "the tutorial starts with the first horse";

    const std::size_t energy = ScreenOf(screens, "wait 12", walk);
    ASSERT_LT(energy, screens.size());
    EXPECT_TRUE(Has(screens[energy], "This bar shows your horse's energy")) << screens[energy];

    const std::size_t quests = ScreenOf(screens, "wait 4", energy);
    ASSERT_LT(quests, screens.size());
    EXPECT_TRUE(Has(screens[quests], "Quests give you experience")) << screens[quests];
    EXPECT_TRUE(Has(screens[quests], "arrow: points at QuestsButton")) << screens[quests];

    const std::size_t farm = ScreenOf(screens, "wait 3", quests);
    ASSERT_LT(farm, screens.size());
    EXPECT_TRUE(Has(screens[farm], "Tap Go on the farming quest")) << screens[farm];
    EXPECT_TRUE(Has(screens[farm], "#4 button GoButton: Go (disabled)")) << "only the farming quest's go button";
    EXPECT_TRUE(Has(screens[farm], "#5 button GoButton: Go\n")) << screens[farm];

    const std::size_t plant = ScreenOf(screens, "wait 5", farm);
    ASSERT_LT(plant, screens.size());
    EXPECT_TRUE(Has(screens[plant], "label FarmHeader: Farm level 1")) << screens[plant];
    EXPECT_TRUE(Has(screens[plant], "Drag the apple onto an empty slot")) << screens[plant];
    EXPECT_TRUE(Has(screens[plant], "arrow: drag gesture")) << screens[plant];
    EXPECT_TRUE(Has(screens[plant], "AddSlotButton(Clone): 10 + (disabled)")) << screens[plant];

    const std::size_t growing = ScreenOf(screens, "wait 3", plant);
    ASSERT_LT(growing, screens.size());
    EXPECT_TRUE(Has(screens[growing], "The apple is growing")) << screens[growing];
    EXPECT_TRUE(Has(screens[growing], "AddSlotButton(Clone): 10 + (disabled)")) << "the remade button stays off";
    const std::size_t ready = ScreenOf(screens, "wait 60", growing);
    ASSERT_LT(ready, screens.size());
    EXPECT_TRUE(Has(screens[ready], "Your apple is ready")) << screens[ready];
    const std::size_t collected = ScreenOf(screens, "wait 3", ready);
    ASSERT_LT(collected, screens.size());
    EXPECT_TRUE(Has(screens[collected], "Close the farm and open the quest log")) << screens[collected];

    const std::size_t feedQuest = ScreenOf(screens, "tap QuestAchievedClaimButton", collected);
    ASSERT_LT(feedQuest + 1, screens.size());
    EXPECT_TRUE(Has(screens[feedQuest + 1], "Tap Go on the feeding quest")) << screens[feedQuest + 1];
    EXPECT_TRUE(Has(screens[feedQuest + 1], "#4 button GoButton: Go\n")) << screens[feedQuest + 1];
    const std::size_t feeding = ScreenOf(screens, "wait 4", feedQuest);
    ASSERT_LT(feeding, screens.size());
    EXPECT_TRUE(Has(screens[feeding], "Drag the apple onto your horse")) << screens[feeding];
    EXPECT_TRUE(Has(screens[feeding], "arrow: drag gesture")) << screens[feeding];
    const std::size_t fed = ScreenOf(screens, "wait 4", feeding + 1);
    ASSERT_LT(fed, screens.size());
    EXPECT_TRUE(Has(screens[fed], "Tap Claim to collect your reward")) << screens[fed];
    EXPECT_TRUE(Has(screens[fed], "arrow: points at QuestAchievedClaimButton")) << screens[fed];
    const std::size_t claims = ScreenOf(screens, "wait 3", fed);
    ASSERT_LT(claims, screens.size());
    EXPECT_TRUE(Has(screens[claims], "Tap Claim on the finished quest")) << screens[claims];
    EXPECT_TRUE(Has(screens[claims], "#5 button ClaimButton: Claim\n")) << "both quests can be claimed";
    const std::size_t second = ScreenOf(screens, "wait 4", claims);
    ASSERT_LT(second, screens.size());
    EXPECT_TRUE(Has(screens[second], "label PlayerXPBar/Fraction: 6/12")) << screens[second];
    EXPECT_TRUE(Has(screens[second], "arrow: points at ClaimButton")) << "the second claim's arrow";
    const std::size_t levelUp = ScreenOf(screens, "wait 4", second + 1);
    ASSERT_LT(levelUp, screens.size());
    EXPECT_TRUE(Has(screens[levelUp], "label NewPlayerLevel: Level 2")) << screens[levelUp];
    const std::size_t level = ScreenOf(screens, "wait 4", levelUp + 1);
    ASSERT_LT(level, screens.size());
    EXPECT_TRUE(Has(screens[level], "Tap your level to see what the next one brings")) << screens[level];
    EXPECT_TRUE(Has(screens[level], "arrow: points at PlayerXPBar")) << screens[level];
    const std::size_t shop = ScreenOf(screens, "wait 3", ScreenOf(screens, "tap CloseLevelProgress", level));
    ASSERT_LT(shop, screens.size());
    EXPECT_TRUE(Has(screens[shop], "Tap the shop")) << screens[shop];
    EXPECT_TRUE(Has(screens[shop], "arrow: points at ShopButton")) << screens[shop];
    const std::size_t purchase = ScreenOf(screens, "wait 3", shop + 1);
    ASSERT_LT(purchase, screens.size());
    EXPECT_TRUE(Has(screens[purchase], "button Buy 0: 500")) << screens[purchase];
    EXPECT_TRUE(Has(screens[purchase], "arrow: points at Buy 0")) << screens[purchase];
    const std::size_t delivery = ScreenOf(screens, "wait 3", purchase + 1);
    ASSERT_LT(delivery, screens.size());
    EXPECT_TRUE(Has(screens[delivery], "Your horse is on its way")) << screens[delivery];
    const std::string& prefs = screens.back();
    EXPECT_EQ(Pref(prefs, "Mode"), "Tutorial") << prefs;
    EXPECT_EQ(Pref(prefs, "TutorialPartiallyComplete"), "1") << prefs;

    // Past the walk-around, a relaunch completes the tutorial at once.
    const test::GameRun again = Run("wait 4\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Screens(again.out);
    ASSERT_EQ(later.size(), 2u) << again.out;
    EXPECT_TRUE(Has(later[0], "scene: MainScene")) << later[0];
    EXPECT_FALSE(Has(later[0], "StoryCaptionText")) << later[0];
    EXPECT_FALSE(Has(later[0], "Welcome to Stallwend!")) << later[0];
    EXPECT_TRUE(Has(later[0], "arrow: points at QuestsButton")) << "the quest guide";
    EXPECT_EQ(Pref(later[1], "Mode"), "Game") << later[1];
}

}
