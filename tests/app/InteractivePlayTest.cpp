#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using test::ScreenHas;

// The built game played as a player plays it, typing at its prompt (standard input, not a
// script) while the game runs in real time, and typing only names that its screen shows.
class InteractivePlay : public test::ScriptFolder {
protected:
    std::string Args() const { return "--data-dir " + data.string() + " --seed " + std::to_string(seed); }

    // Types a command and returns what it printed.
    std::string Typed(test::GameProcess& game, const std::string& command) {
        const std::size_t from = game.output().size();
        const std::string printed = game.Command(command);
        EXPECT_FALSE(printed.empty()) << command << "\n" << game.output().substr(from);
        return printed;
    }

    // Waits a second at a time, at most limit seconds, until the screen shows the text; the last screen.
    std::string WaitUntilShown(test::GameProcess& game, const std::string& text, int limit = 30) {
        std::string screen;
        for (int i = 0; i < limit && !ScreenHas(screen, text); ++i) screen = Typed(game, "wait 1");
        EXPECT_TRUE(ScreenHas(screen, text)) << text << "\n" << screen;
        return screen;
    }

    // The name a screen line of this kind shows ("drag item", "drop zone", "input"), first match.
    static std::optional<std::string> Named(const std::string& screen, const std::string& kind, const std::string& like) {
        std::smatch found;
        if (!std::regex_search(screen, found, std::regex("\n  " + kind + " (" + like + ")[:\n ]"))) return std::nullopt;
        return found[1].str();
    }

    static std::optional<std::string> Pref(const std::string& listing, const std::string& key) {
        return test::ListedPref(listing, key);
    }
};

// A typed wait moves the device clock with its frames: an apple planted by the names the farm's
// screen gives for the drag is ripe after a typed minute, though the run took seconds.
TEST_F(InteractivePlay, AnAppleDraggedByTheScreensNamesRipensInATypedMinute) {
    NewFolder();
    // A new player past the intro story: the map opens at the farms.
    Store([](engine::Runtime& rt) { rt.GetArrayPrefs().SetBool("storyboard_isComplete", true); });
    test::GameProcess game(Args());
    ASSERT_TRUE(game.WaitFor("type 'help' for the commands")) << game.output();
    WaitUntilShown(game, "Farm_Level1(Clone) at (");
    Typed(game, "tapworld Farm_Level1(Clone)");
    const std::string farm = WaitUntilShown(game, "label FarmHeader");
    const auto item = Named(farm, "drag item", "FarmFood_Apple");
    const auto zone = Named(farm, "drop zone", R"([^\s:]+)");
    ASSERT_TRUE(item && zone) << farm;
    const std::string planted = Typed(game, "drag " + *item + " " + *zone);
    EXPECT_FALSE(ScreenHas(planted, "error:")) << planted;
    // Closed, the farm no longer covers the plot's icon.
    EXPECT_FALSE(ScreenHas(Typed(game, "tap FarmCloseButton"), "error:"));
    const std::string growing = Typed(game, "wait 2");
    EXPECT_TRUE(ScreenHas(growing, "label GrowingFood: Growing\n")) << growing;
    const auto started = std::chrono::steady_clock::now();
    const std::string ripe = Typed(game, "wait 60");
    EXPECT_LT(std::chrono::steady_clock::now() - started, 55s) << "the minute ran ahead of the wall clock";
    EXPECT_TRUE(ScreenHas(ripe, "button ReadyFood_Apple(Clone)")) << "the stored timer came due\n" << ripe;
    EXPECT_FALSE(ScreenHas(ripe, "GrowingFood")) << ripe;
    game.Type("quit\n");
    EXPECT_EQ(game.Finish().status, 0);
}

// A new player names themself in the field the profile screen lists: tapped by its name, typed
// into (a quoted text keeps its leading space, backspace takes back a letter) and confirmed.
TEST_F(InteractivePlay, ANewPlayerTypesTheirNameIntoTheFieldTheScreenLists) {
    NewFolder();
    test::GameProcess game(Args());
    ASSERT_TRUE(game.WaitFor("type 'help' for the commands")) << game.output();
    WaitUntilShown(game, "button StorySkipButton", 40);
    Typed(game, "tap StorySkipButton");
    WaitUntilShown(game, "button LanguageGo");
    Typed(game, "tap LanguageGo");
    WaitUntilShown(game, "button AgeGo");
    Typed(game, "tap AgeGo");
    WaitUntilShown(game, "button CustomName:");
    Typed(game, "tap CustomName");
    const std::string form = WaitUntilShown(game, "button CustomNameGo");
    const auto field = Named(form, "input", R"([^\s:]+)");
    ASSERT_TRUE(field) << "the name field is listed\n" << form;
    EXPECT_TRUE(ScreenHas(form, "input " + *field + ": (Your name)\n")) << form;
    EXPECT_TRUE(ScreenHas(Typed(game, "tap " + *field), "input " + *field + ": (Your name) [typing]\n"));
    Typed(game, "type Dusty");
    Typed(game, "type \" Rosy\"");
    Typed(game, "key backspace");
    const std::string typed = Typed(game, "type e");
    EXPECT_TRUE(ScreenHas(typed, "input " + *field + ": Dusty Rose [typing]\n")) << typed;
    Typed(game, "tap CustomNameGo");
    Typed(game, "wait 1");
    const std::string stored = Typed(game, "prefs");
    EXPECT_EQ(Pref(stored, "PlayerName").value_or("(none)"), "Dusty Rose") << stored;
    game.Type("quit\n");
    EXPECT_EQ(game.Finish().status, 0);
}

// A returning player with two stables renames the first one's horse (the old name is replaced,
// not added to) and drags the stables' row with a finger to reach the second stable.
TEST_F(InteractivePlay, TheStablesHorseIsRenamedAndAWorldDragReachesTheNextStable) {
    Prepare([](engine::Runtime& rt) {
        test::StoreSettledOnTheMap(rt);
        rt.GetProtectedPrefs().SetInt("BoughtStables", 1);
        std::vector<int> levels(20, 1);
        levels[1] = 3;
        rt.GetArrayPrefs().SetIntArray("StableLevels", levels);
    });
    test::GameProcess game(Args());
    ASSERT_TRUE(game.WaitFor("type 'help' for the commands")) << game.output();
    WaitUntilShown(game, "button StablesButton");
    Typed(game, "tap StablesButton");
    const std::string first = WaitUntilShown(game, "input HorseNameInput: Name Me\n");
    EXPECT_TRUE(ScreenHas(first, "label StableLevel: 1\n")) << first;

    EXPECT_TRUE(ScreenHas(Typed(game, "tap HorseNameInput"), "input HorseNameInput: Name Me [typing, all selected]\n"));
    Typed(game, "type Starlight");
    const std::string renamed = Typed(game, "key return");
    EXPECT_TRUE(ScreenHas(renamed, "input HorseNameInput: Starlight\n")) << renamed;
    const std::string stored = Typed(game, "prefs");
    EXPECT_EQ(Pref(stored, "HorseNames").value_or("(none)").rfind("[\"Starlight\",", 0), 0u) << stored;

    // The finger goes right to left over the stables, beside the panels: the row follows it, and
    // the camera settles on the stable to the right, in the middle of the screen.
    const std::string dragged = Typed(game, "dragworld 800 300 160 300");
    EXPECT_FALSE(ScreenHas(dragged, "error:")) << dragged;
    const std::string second = WaitUntilShown(game, "label StableLevel: 3\n", 5);
    std::smatch seen;
    ASSERT_TRUE(std::regex_search(second, seen, std::regex(R"(Stable_Level3\(Clone\) at \(([0-9]+), )"))) << second;
    EXPECT_NEAR(std::stoi(seen[1]), 640, 40) << second;
    EXPECT_FALSE(ScreenHas(second, "HorseNameInput")) << "no horse stands in the second stable\n" << second;
    game.Type("quit\n");
    EXPECT_EQ(game.Finish().status, 0);
}

}
