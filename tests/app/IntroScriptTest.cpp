#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/flow/SaveRecoveryNotice.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/PlainStore.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using test::ListedPref;
using test::ScriptScreens;

constexpr const char* kWelcome = "label StoryCaptionText: Welcome to Stallwend";
constexpr const char* kHome = "label StoryCaptionText: This valley is home";
constexpr const char* kFree = "label StoryCaptionText: A land of the free";

// How many screens in a row, from the first that has it, show the text.
int RunOf(const std::vector<std::string>& screens, const std::string& text, std::size_t* first = nullptr) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!test::ScreenHas(screens[i], text)) continue;
        if (first) *first = i;
        int n = 0;
        while (i < screens.size() && test::ScreenHas(screens[i], text)) ++n, ++i;
        return n;
    }
    return 0;
}

// A fresh data folder: a new player.
class IntroScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        NewFolder();
        seed = 3;
    }
};

// A new player on a fresh data folder: the intro's three captions, each for its full time, the
// finger's drag gesture, the skip control and the title; then the profile screen, where the
// player picks language, age and name, and the main scene without the intro.
TEST_F(IntroScript, ANewPlayerSeesTheIntroThenPicksAProfile) {
    std::string script;
    for (int i = 0; i < 55; ++i) script += "wait 1\n";
    script += "tap LanguageGo\ntap AgeGo\ntap FixedNameGo\nwait 8\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 60u) << run.out;

    std::size_t welcome = 0, home = 0, free = 0;
    // 7 s, 5 s and 5 s on screen: at least that many whole seconds less one, counted in
    // one-second screens.
    EXPECT_GE(RunOf(screens, kWelcome, &welcome), 6) << run.out;
    EXPECT_GE(RunOf(screens, kHome, &home), 4) << run.out;
    EXPECT_GE(RunOf(screens, kFree, &free), 4) << run.out;
    EXPECT_LT(welcome, home);
    EXPECT_LT(home, free);
    std::size_t finger = 0, skip = 0, title = 0;
    EXPECT_GT(RunOf(screens, "arrow: drag gesture", &finger), 0);
    EXPECT_LE(finger, welcome + 1);
    EXPECT_GT(RunOf(screens, "button StorySkipButton: Skip", &skip), 0);
    EXPECT_GE(skip, welcome);
    EXPECT_GT(RunOf(screens, "label StoryTitleText: Stallwend", &title), 0);
    EXPECT_GT(title, free);

    const std::string& profile = screens[54];
    EXPECT_TRUE(test::ScreenHas(profile, "scene: Start")) << profile;
    EXPECT_TRUE(test::ScreenHas(profile, "Choose your language")) << profile;
    EXPECT_TRUE(test::ScreenHas(screens[55], "button AgeGo")) << screens[55];
    EXPECT_TRUE(test::ScreenHas(screens[56], "button FixedNameGo")) << screens[56];

    const std::string& main = screens[58];
    EXPECT_TRUE(test::ScreenHas(main, "scene: MainScene")) << main;
    EXPECT_FALSE(test::ScreenHas(main, "StoryCaptionText")) << main;
    EXPECT_FALSE(test::ScreenHas(main, "StorySkipButton")) << main;
    const std::string& prefs = screens[59];
    EXPECT_EQ(ListedPref(prefs, "storyboard_isComplete"), "1") << prefs;
    EXPECT_EQ(ListedPref(prefs, "PlayerNameSet"), "1") << prefs;
    EXPECT_EQ(ListedPref(prefs, "TutorialIsDirty"), "1") << prefs;
}

// The names of the buttons a screen lists.
std::vector<std::string> ButtonsOn(const std::string& screen) {
    static const std::regex button(R"(#[0-9]+ button ([^:]+):)");
    std::vector<std::string> names;
    for (std::sregex_iterator it(screen.begin(), screen.end(), button), end; it != end; ++it) names.push_back((*it)[1]);
    return names;
}

// While the intro plays only its own control (and the developer build's tools) is on the screen:
// the map's buttons, the chat, the riding panel and the more-games button wait for the game, and
// a tap on one of them finds nothing.
TEST_F(IntroScript, WhileTheIntroPlaysOnlyItsOwnControlsAnswer) {
    std::string script = "wait 1\nwait 5\nwait 8\n";
    for (const char* button : {"MoreGames", "OfflineRace", "Rear", "ChatHide", "ChatOpen", "MenuButton"})
        script += std::string("tap ") + button + "\n";
    script += "wait 1\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 2) << "the taps find nothing\n" << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 10u) << run.out;
    const std::set<std::string> allowed = {"StorySkipButton", "ConsoleOpener", "FoodHackButton"};
    for (const std::string& screen : screens) {
        if (!test::ScreenHas(screen, "scene: ")) {
            EXPECT_TRUE(test::ScreenHas(screen, "can be tapped")) << "a refused tap prints no screen: " << screen;
            continue;
        }
        for (const std::string& name : ButtonsOn(screen)) EXPECT_TRUE(allowed.count(name)) << name << "\n" << screen;
    }
    EXPECT_TRUE(test::ScreenHas(screens[1], "scene: MainScene")) << screens[1];
    EXPECT_TRUE(test::ScreenHas(screens[2], "button StorySkipButton: Skip")) << screens[2];
    EXPECT_NE(run.all().find("no button 'MoreGames' can be tapped"), std::string::npos) << run.all();
    EXPECT_FALSE(test::ScreenHas(run.out, "Reach the next level")) << "no race is refused in the intro";
}

// The intro's skip control ends the story at once: the stage moves to "Tutorial" and the
// profile screen follows.
TEST_F(IntroScript, TheSkipControlOpensTheProfileScreen) {
    std::string script;
    for (int i = 0; i < 20; ++i) script += "wait 1\n";
    script += "tap StorySkipButton\nwait 3\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 23u) << run.out;
    EXPECT_TRUE(test::ScreenHas(screens[19], "button StorySkipButton: Skip")) << screens[19];
    EXPECT_TRUE(test::ScreenHas(screens[21], "scene: Start")) << screens[21];
    EXPECT_TRUE(test::ScreenHas(screens[21], "Choose your language")) << screens[21];
    EXPECT_EQ(ListedPref(screens[22], "Mode"), "Tutorial") << screens[22];
    EXPECT_EQ(ListedPref(screens[22], "storyboard_isComplete"), "1") << screens[22];
}

// A relaunch after the profile screen was left half done (the intro seen, no name chosen): the
// main scene wipes the profile and the boot starts the intro afresh. The scene that wipes is being
// left, out of its room: it plays no intro of its own, so nothing is made over the network outside
// a room.
TEST_F(IntroScript, ARelaunchWithTheProfileScreenLeftHalfDoneStartsTheIntroAfreshAndQuietly) {
    Store([](engine::Runtime& rt) {
        rt.GetPrefs().SetString("Mode", "Tutorial");
        rt.GetArrayPrefs().SetBool("storyboard_isDirty", true);
        rt.GetArrayPrefs().SetBool("storyboard_isComplete", true);
        rt.GetArrayPrefs().SetBool("LanguageSet", true);
    });
    const test::GameRun run = Run("wait 12\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    EXPECT_EQ(run.err.find("net: "), std::string::npos) << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 2u) << run.out;
    EXPECT_TRUE(test::ScreenHas(screens[0], "scene: MainScene")) << screens[0];
    EXPECT_TRUE(test::ScreenHas(screens[0], "realtime: in room (offline mode)")) << screens[0];
    EXPECT_TRUE(test::ScreenHas(screens[0], "world (StoryCamera)")) << screens[0];
    EXPECT_EQ(ListedPref(screens[1], "Mode"), "Story") << screens[1];
    EXPECT_EQ(ListedPref(screens[1], "storyboard_isDirty"), "1") << screens[1];
    EXPECT_EQ(ListedPref(screens[1], "storyboard_isComplete"), std::nullopt) << screens[1];
}

// A quit on the profile screen leaves the profile unfinished: the next launch wipes it, as the
// boot and the main scene do with every first run left half done, and its loading screen says
// why the game starts again, once.
TEST_F(IntroScript, AProfileLeftUnfinishedIsWipedAndTheNextLaunchSaysWhyItStartsAgain) {
    const test::GameRun first = Run("wait 16\ntap StorySkipButton\nwait 3\n");
    ASSERT_EQ(first.status, 0) << first.all();
    ASSERT_TRUE(test::ScreenHas(ScriptScreens(first.out).back(), "scene: Start")) << first.out;

    const char* notice = "label SaveNotice: Your profile was not finished, so it starts again from the beginning\n";
    std::string script;
    for (int i = 0; i < 10; ++i) script += "wait 1\n";
    const test::GameRun again = Run(script + "prefs\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto screens = ScriptScreens(again.out);
    const auto told = std::find_if(screens.begin(), screens.end(), [&](const std::string& screen) {
        return test::ScreenHas(screen, notice);
    });
    ASSERT_NE(told, screens.end()) << again.out;
    EXPECT_TRUE(test::ScreenHas(*told, "scene: Trans")) << "the loading screen\n" << *told;
    EXPECT_TRUE(test::ScreenHas(screens[screens.size() - 2], "world (StoryCamera)")) << "the intro again\n"
                                                                                     << screens[screens.size() - 2];
    EXPECT_EQ(ListedPref(screens.back(), "Mode"), "Story") << screens.back();
    EXPECT_EQ(ListedPref(screens.back(), "ProfileRestartedUntold"), std::nullopt) << "told once\n" << screens.back();
}

// The relaunch after a quit on the profile screen says so before anything else: the loading
// screen's notice comes first, as after a quit at the tutorial's welcome, and the map (of the
// profile that is to be wiped) never shows; the intro starts again after it.
TEST_F(IntroScript, AQuitOnTheProfileScreenIsToldAtOnceAtTheNextLaunch) {
    const test::GameRun first = Run("wait 16\ntap StorySkipButton\nwait 3\n");
    ASSERT_TRUE(test::ScreenHas(ScriptScreens(first.out).back(), "scene: Start")) << first.out;
    std::string script;
    for (int i = 0; i < 60; ++i) script += "frames 10\n";
    const test::GameRun again = Run(script);
    ASSERT_EQ(again.status, 0) << again.all();
    const auto screens = ScriptScreens(again.out);
    const auto told = std::find_if(screens.begin(), screens.end(), [](const std::string& screen) {
        return test::ScreenHas(screen, "label SaveNotice: Your profile was not finished, so it starts again from the "
                                       "beginning\n");
    });
    ASSERT_NE(told, screens.end()) << again.out;
    for (auto screen = screens.begin(); screen != told; ++screen)
        EXPECT_FALSE(test::ScreenHas(*screen, "scene: MainScene")) << "the map before the notice\n" << *screen;
    EXPECT_TRUE(test::ScreenHas(screens.back(), "world (StoryCamera)")) << "the intro again\n" << screens.back();
}

// A quit at the tutorial's welcome leaves the first run unfinished: the next launch wipes it, says
// so on the loading screen and on standard error. A quit from the ride to the marker on (here at
// "Growing") keeps the tutorial done: the next launch plays on, in free play, and says nothing.
TEST_F(IntroScript, AQuitAtTheTutorialsWelcomeIsWipedAndOneAtGrowingKeepsTheTutorialDone) {
    const std::string toWelcome = "wait 16\ntap StorySkipButton\nwait 3\ntap LanguageGo\ntap AgeGo\ntap FixedNameGo\nwait 6\n";
    const std::string toGrowing = toWelcome + "tapworld 640 500\nwait 3\ntapworld 640 500\nwait 12\ntapworld 640 500\n"
                                              "wait 4\ntap QuestsButton\nwait 3\ntap #4\nwait 5\n"
                                              "drag FarmFood_Apple AvailSlot1(Clone)\nwait 3\n";
    const std::string relaunch = "wait 1\nwait 4\nwait 8\n";
    const std::string wiped = "warning: " + std::string(QuillmoorGames::Stallwend::SaveRecoveryNotice::PROFILE_RESTARTED_LOG_LINE);
    const test::GameRun welcome = Run(toWelcome);
    ASSERT_TRUE(test::ScreenHas(welcome.out, "label titleLabel: Welcome to Stallwend!")) << welcome.out;
    const test::GameRun wipedRun = Run(relaunch);
    ASSERT_EQ(wipedRun.status, 0) << wipedRun.all();
    auto screens = ScriptScreens(wipedRun.out);
    ASSERT_EQ(screens.size(), 3u) << wipedRun.out;
    EXPECT_TRUE(test::ScreenHas(screens[1], "label SaveNotice: Your profile was not finished, so it starts again from "
                                            "the beginning\n")) << screens[1];
    EXPECT_TRUE(test::ScreenHas(screens[2], "world (StoryCamera)")) << "the intro again\n" << screens[2];
    EXPECT_NE(wipedRun.err.find(wiped + "\n"), std::string::npos) << wipedRun.err;

    TearDown();
    NewFolder();
    const test::GameRun growing = Run(toGrowing);
    ASSERT_TRUE(test::ScreenHas(ScriptScreens(growing.out).back(), "label titleLabel: Growing\n")) << growing.out;
    const test::GameRun kept = Run(relaunch);
    ASSERT_EQ(kept.status, 0) << kept.all();
    screens = ScriptScreens(kept.out);
    ASSERT_EQ(screens.size(), 3u) << kept.out;
    for (const std::string& screen : screens) EXPECT_FALSE(test::ScreenHas(screen, "SaveNotice")) << screen;
    EXPECT_TRUE(test::ScreenHas(screens[2], "label FreePlayBadge/Text: Free play\n")) << screens[2];
    EXPECT_EQ(kept.err.find("profile: "), std::string::npos) << kept.err;
}

}
