#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

// A returning player at level 3, past the tutorial, with a horse in slot 0.
class StoryScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[2]);
        });
    }
};

// Where the main camera sees an object on a screen's world line.
std::optional<std::pair<int, int>> SeenAt(const std::string& screen, const std::string& name) {
    const std::regex at(name + R"( at \((-?[0-9]+), (-?[0-9]+)\))");
    std::smatch m;
    if (!std::regex_search(screen, m, at)) return std::nullopt;
    return std::make_pair(std::stoi(m[1]), std::stoi(m[2]));
}

// Where the world line says the own horse stands on the ground.
std::string RiderOnTheGround(const std::string& screen) {
    const std::regex at(R"(your horse, on the ground at \(([-0-9.]+, [-0-9.]+)\))");
    std::smatch m;
    return std::regex_search(screen, m, at) ? m[1].str() : std::string("nowhere");
}

// A returning player's first story quest, as a new player would play it: go on the story
// tab's first row puts Fiona at her point with the start text, which a touch closes (that
// touch goes nowhere else); riding to her makes her follow; leading her to the big lake shows
// the end text with the horse's 20 XP already paid, before any touch, and the touch that
// closes it brings the completion banner; the tab then offers redo on the first quest and go
// on the second.
TEST_F(StoryScript, FionaIsLedToTheLakeAndTheStoryTabMovesOn) {
    const test::GameRun run = Run(
        "wait 12\ntap QuestsButton\nwait 1\ntap StoryTabButton\nwait 1\ntap StoryGoButton\nwait 2\n"
        "tapworld 640 360\nwait 1\n"  // the touch that closes the start text, and only that
        "tapworld StoryHorse_3\nwait 4\nwait 2\ntapworld StoryDestinationMarker(Clone)\nwait 8\nprefs\n"
        "tapworld 640 360\nwait 1\n"  // the end text's
        "tap QuestsButton\nwait 1\ntap StoryTabButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 21u) << run.out;

    const std::string& tab = screens[4];
    EXPECT_TRUE(ScreenHas(tab, "label QuestName: Take Fiona to the Lake")) << tab;
    EXPECT_TRUE(ScreenHas(tab, "button StoryGoButton: Go")) << tab;
    EXPECT_FALSE(ScreenHas(tab, "button StoryRedoButton")) << tab;

    const std::string& started = screens[6];
    EXPECT_TRUE(ScreenHas(started, "label titleLabel: Take Fiona to the Lake")) << started;
    EXPECT_TRUE(ScreenHas(started, "label dialogueLabel: Fiona has wandered off.")) << started;
    EXPECT_TRUE(ScreenHas(screens[5], "label FollowLabel_Fiona/Label: Fiona")) << screens[5];
    EXPECT_TRUE(SeenAt(started, "StoryHorse_3")) << started;
    EXPECT_TRUE(SeenAt(started, R"(StoryDestinationMarker\(Clone\))")) << started;
    EXPECT_FALSE(ScreenHas(tab, "StoryHorse_3")) << "she stands there only once the quest is on";

    EXPECT_FALSE(ScreenHas(screens[8], "label titleLabel")) << "the touch closed the text\n" << screens[8];
    EXPECT_EQ(RiderOnTheGround(screens[8]), RiderOnTheGround(started)) << "and sent the rider nowhere\n" << screens[8];

    // Beside her, the rider stands still while she comes round behind it.
    const auto beside = SeenAt(screens[10], "StoryHorse_3"), later = SeenAt(screens[11], "StoryHorse_3");
    ASSERT_TRUE(beside && later) << screens[10] << screens[11];
    EXPECT_NE(*beside, *later) << "she follows";

    const std::string& arrived = screens[13];
    EXPECT_TRUE(ScreenHas(arrived, "label dialogueLabel: Fiona is happy at the big lake. Well done!")) << arrived;
    const auto rider = SeenAt(arrived, R"(\(your horse, on the ground at \([-0-9.]+, [-0-9.]+\)\))");
    const auto fiona = SeenAt(arrived, "StoryHorse_3");
    ASSERT_TRUE(rider && fiona) << arrived;
    EXPECT_LT(std::abs(fiona->first - rider->first) + std::abs(fiona->second - rider->second), 200)
        << "she came along\n" << arrived;
    const std::string& stored = screens[14];
    EXPECT_TRUE(ScreenHas(stored, "array HorseXP (int[]) = [20,")) << "paid before any touch\n" << stored;
    EXPECT_TRUE(ScreenHas(stored, "protected UnlockedStoryID (int) = 1")) << stored;
    EXPECT_TRUE(ScreenHas(stored, "protected CurrentStoryIndex (int) = -1")) << stored;

    EXPECT_TRUE(ScreenHas(screens[16], "label TreasureProgress: Take Fiona to the Lake complete!")) << screens[16];
    const std::string& after = screens[20];
    const std::size_t first = after.find("label QuestName: Take Fiona to the Lake");
    const std::size_t redo = after.find("button StoryRedoButton: Redo");
    const std::size_t go = after.find("button StoryGoButton: Go");
    ASSERT_NE(redo, std::string::npos) << after;
    ASSERT_NE(go, std::string::npos) << after;
    EXPECT_NE(first, std::string::npos) << after;
    EXPECT_EQ(after.find("button StoryGoButton", go + 1), std::string::npos) << "go on the second quest only\n" << after;
    EXPECT_EQ(after.find("button StoryRedoButton", redo + 1), std::string::npos) << after;
}


// A chapter left running comes back after a relaunch with its horse at its point; riding to her
// makes her follow the rider (no patrolling horse leads her off), and leading her to the lake
// finishes the chapter: the touch that closes the end text brings the banner and sends the
// rider nowhere.
TEST_F(StoryScript, AFollowChapterLeftRunningIsFinishedAfterARelaunch) {
    const test::GameRun first = Run("wait 12\ntap QuestsButton\nwait 1\ntap StoryTabButton\nwait 1\ntap StoryGoButton\n"
                                    "wait 2\ntapworld 640 360\nwait 1\nprefs\n");
    ASSERT_EQ(first.status, 0) << first.all();
    ASSERT_TRUE(ScreenHas(ScriptScreens(first.out).back(), "protected CurrentStoryIndex (int) = 0")) << first.out;

    const test::GameRun again = Run("wait 12\ntapworld StoryHorse_3\nwait 6\nwait 2\ntapworld StoryDestinationMarker(Clone)\n"
                                    "wait 8\ntapworld 640 500\nwait 1\nprefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto screens = ScriptScreens(again.out);
    ASSERT_EQ(screens.size(), 9u) << again.out;
    EXPECT_TRUE(SeenAt(screens[0], "StoryHorse_3")) << "back at her point\n" << screens[0];
    const auto rider = SeenAt(screens[3], R"(\(your horse, on the ground at \([-0-9.]+, [-0-9.]+\)\))");
    const auto fiona = SeenAt(screens[3], "StoryHorse_3");
    ASSERT_TRUE(rider && fiona) << screens[3];
    EXPECT_LT(std::abs(fiona->first - rider->first) + std::abs(fiona->second - rider->second), 200)
        << "she keeps to the rider\n" << screens[3];
    EXPECT_TRUE(ScreenHas(screens[5], "label dialogueLabel: Fiona is happy at the big lake. Well done!")) << screens[5];
    EXPECT_EQ(RiderOnTheGround(screens[7]), RiderOnTheGround(screens[5])) << screens[7];
    EXPECT_TRUE(ScreenHas(screens[7], "label TreasureProgress: Take Fiona to the Lake complete!")) << screens[7];
    EXPECT_TRUE(ScreenHas(screens[8], "protected UnlockedStoryID (int) = 1")) << screens[8];
    EXPECT_TRUE(ScreenHas(screens[8], "protected CurrentStoryIndex (int) = -1")) << screens[8];
}
// A story quest's start text waits for a touch of the screen with every control under it disabled:
// once a touch is taken, a line under the text says so, and the touch closes the text and the line.
TEST_F(StoryScript, TheStartTextSaysThatATouchGoesOn) {
    const test::GameRun run = Run("wait 12\ntap QuestsButton\nwait 1\ntap StoryTabButton\nwait 1\ntap StoryGoButton\n"
                                  "frames 30\nwait 2\nwait 30\ntapworld 640 360\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    const std::size_t go = test::ScreenOf(screens, "tap StoryGoButton");
    ASSERT_LT(go + 5, screens.size()) << run.out;
    const char* hint = "label touchHintLabel: Tap the screen to go on\n";
    EXPECT_TRUE(ScreenHas(screens[go + 1], "label titleLabel: Take Fiona to the Lake\n")) << screens[go + 1];
    EXPECT_FALSE(ScreenHas(screens[go + 1], hint)) << "no touch is taken in the text's first second\n" << screens[go + 1];
    for (const std::size_t waiting : {go + 2, go + 3}) {
        EXPECT_TRUE(ScreenHas(screens[waiting], "label titleLabel: Take Fiona to the Lake\n")) << screens[waiting];
        EXPECT_TRUE(ScreenHas(screens[waiting], hint)) << screens[waiting];
        EXPECT_TRUE(ScreenHas(screens[waiting], "button MenuButton: Menu (disabled)\n")) << screens[waiting];
    }
    const std::string& touched = screens[go + 5];
    EXPECT_FALSE(ScreenHas(touched, "titleLabel")) << touched;
    EXPECT_FALSE(ScreenHas(touched, "touchHintLabel")) << touched;
    EXPECT_TRUE(ScreenHas(touched, "button MenuButton: Menu\n")) << touched;
}

}
