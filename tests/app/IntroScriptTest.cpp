#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

constexpr const char* kWelcome = "label StoryCaptionText: Welcome to Stallwend";
constexpr const char* kHome = "label StoryCaptionText: This valley is home";
constexpr const char* kFree = "label StoryCaptionText: A land of the free";

// How many screens in a row, from the first that has it, show the text.
int RunOf(const std::vector<std::string>& screens, const std::string& text, std::size_t* first = nullptr) {
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (!Has(screens[i], text)) continue;
        if (first) *first = i;
        int n = 0;
        while (i < screens.size() && Has(screens[i], text)) ++n, ++i;
        return n;
    }
    return 0;
}

class IntroScript : public ::testing::Test {
protected:
    void SetUp() override {
        data = fs::temp_directory_path() / ("stallwend-intro-" + std::to_string(::getpid()) + "-" +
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

// A new player on a fresh data folder: the intro's three captions, each for its full time, the
// finger's drag gesture, the skip control and the title; then the profile screen, where the
// player picks language, age and name, and the main scene without the intro.
TEST_F(IntroScript, ANewPlayerSeesTheIntroThenPicksAProfile) {
    std::string script;
    for (int i = 0; i < 55; ++i) script += "wait 1\n";
    script += "tap LanguageGo\ntap AgeGo\ntap FixedNameGo\nwait 8\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);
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
    EXPECT_TRUE(Has(profile, "scene: Start")) << profile;
    EXPECT_TRUE(Has(profile, "Choose your language")) << profile;
    EXPECT_TRUE(Has(screens[55], "How old are you?")) << screens[55];
    EXPECT_TRUE(Has(screens[56], "Choose your name")) << screens[56];

    const std::string& main = screens[58];
    EXPECT_TRUE(Has(main, "scene: MainScene")) << main;
    EXPECT_FALSE(Has(main, "StoryCaptionText")) << main;
    EXPECT_FALSE(Has(main, "StorySkipButton")) << main;
    const std::string& prefs = screens[59];
    EXPECT_EQ(Pref(prefs, "storyboard_isComplete"), "1") << prefs;
    EXPECT_EQ(Pref(prefs, "PlayerNameSet"), "1") << prefs;
    EXPECT_EQ(Pref(prefs, "TutorialIsDirty"), "1") << prefs;
}

// The intro's skip control ends the story at once: the stage moves to "Tutorial" and the
// profile screen follows.
TEST_F(IntroScript, TheSkipControlOpensTheProfileScreen) {
    std::string script;
    for (int i = 0; i < 20; ++i) script += "wait 1\n";
    script += "tap StorySkipButton\nwait 3\nprefs\n";
    const test::GameRun run = Run(script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);
    ASSERT_EQ(screens.size(), 23u) << run.out;
    EXPECT_TRUE(Has(screens[19], "button StorySkipButton: Skip")) << screens[19];
    EXPECT_TRUE(Has(screens[21], "scene: Start")) << screens[21];
    EXPECT_TRUE(Has(screens[21], "Choose your language")) << screens[21];
    EXPECT_EQ(Pref(screens[22], "Mode"), "Tutorial") << screens[22];
    EXPECT_EQ(Pref(screens[22], "storyboard_isComplete"), "1") << screens[22];
}

}
