// The riding panel as a returning player meets it on the map.
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

class RidingScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare([](engine::Runtime& rt) { test::StoreSettledOnTheMap(rt); }); }
};

// Where the world line puts the player's own horse on the ground; empty when it is not in view.
std::string OwnHorseAt(const std::string& screen) {
    static const std::regex horse(R"(\(your horse, on the ground at (\([^)]*\))\))");
    std::smatch match;
    return std::regex_search(screen, match, horse) ? match[1].str() : std::string();
}

// The lie-down button says what a tap will do. A tap while the horse is still getting up is not
// lost: the horse lies down again once it stands, so it stays put when the ground is tapped, and
// the next tap stands it up; standing, it rides where the ground is tapped.
TEST_F(RidingScript, TheLieDownButtonSaysWhatItWillDoAndNoTapIsLost) {
    const std::vector<std::string> commands = {
        "wait 8",                                // 0 standing on the map
        "tap LieDown", "wait 3",                 // 2 lying
        "tap LieDown",                           // 3 getting up
        "tap LieDown", "wait 4",                 // 5 up, and down again
        "tapworld 900 500", "wait 2",            // 7 a lying horse stays put
        "tap LieDown", "wait 3",                 // 9 standing
        "tapworld 900 500", "wait 2",            // 11 and off it rides
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    const char* lieDown = "button LieDown: Lie down\n";
    const char* standUp = "button LieDown: Stand up\n";
    const struct {
        std::size_t screen;
        const char* button;
    } expected[] = {{0, lieDown}, {1, standUp}, {2, standUp}, {3, lieDown}, {4, standUp},
                    {5, standUp}, {7, standUp}, {8, lieDown}, {9, lieDown}};
    for (const auto& e : expected) EXPECT_TRUE(ScreenHas(screens[e.screen], e.button)) << screens[e.screen];

    const std::string lying = OwnHorseAt(screens[5]);
    ASSERT_FALSE(lying.empty()) << screens[5];
    EXPECT_EQ(OwnHorseAt(screens[7]), lying) << "the horse lay down again\n" << screens[7];
    const std::string standing = OwnHorseAt(screens[9]);
    ASSERT_FALSE(standing.empty()) << screens[9];
    EXPECT_NE(OwnHorseAt(screens[11]), standing) << "a standing horse rides off\n" << screens[11];
}

}
