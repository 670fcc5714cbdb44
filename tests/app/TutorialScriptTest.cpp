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
// welcomes, the skip button shows right after, the player rides out, hears of the energy bar,
// opens the quest log at the arrow, is led to the farming quest and the farm, plants an apple,
// waits for it and collects it. A relaunch after that
// finds a finished tutorial and the quest guide pointing at the quest button.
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
    script += "tap #8\nwait 5\n";    // the glide to the farm, whose panel opens
    script += "drag FarmFood_Apple AvailSlot1(Clone)\nwait 3\n";
    script += "wait 60\n";           // the apple grows
    script += "tap ReadyFood_Apple(Clone)\nwait 3\nprefs\n";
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
    EXPECT_TRUE(ScreenHas(screens[farm], "#7 button GoButton: Go (disabled)")) << "only the farming quest's go button";
    EXPECT_TRUE(ScreenHas(screens[farm], "#8 button GoButton: Go\n")) << screens[farm];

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
    const std::string& prefs = screens.back();
    EXPECT_EQ(ListedPref(prefs, "Mode"), "Tutorial") << prefs;
    EXPECT_EQ(ListedPref(prefs, "TutorialPartiallyComplete"), "1") << prefs;

    // Past the walk-around, a relaunch completes the tutorial at once.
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
