#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptOutputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

// One object on a screen's world line: its screen point, and for the ridden horse where it
// stands on the ground.
struct Seen {
    int x = 0, y = 0;
    std::optional<std::pair<float, float>> ground;
};

// The screens a script printed, one per command that ran the game, with their world lines.
struct Screen {
    std::string command;
    std::string text;
    std::map<std::string, Seen> world;

    std::optional<std::pair<float, float>> Ridden() const {
        for (const auto& [name, seen] : world)
            if (seen.ground) return seen.ground;
        return std::nullopt;
    }
};

std::vector<Screen> WorldScreens(const std::string& printed) {
    static const std::regex entry(
        R"(([A-Za-z0-9_]+(?:\(Clone\))?) (?:\(your horse, on the ground at \((-?[0-9.]+), (-?[0-9.]+)\)\) )?at \((-?[0-9]+), (-?[0-9]+)\))");
    std::vector<Screen> screens;
    for (auto& [command, text] : test::Outputs(printed)) {
        Screen screen;
        screen.command = std::move(command);
        screen.text = std::move(text);
        const std::size_t world = screen.text.find("world (");
        if (world != std::string::npos) {
            const std::string line = screen.text.substr(world, screen.text.find('\n', world) - world);
            for (std::sregex_iterator it(line.begin(), line.end(), entry), end; it != end; ++it) {
                Seen seen{std::stoi((*it)[4]), std::stoi((*it)[5]), std::nullopt};
                if ((*it)[2].matched) seen.ground = std::make_pair(std::stof((*it)[2]), std::stof((*it)[3]));
                screen.world[(*it)[1]] = seen;
            }
        }
        screens.push_back(std::move(screen));
    }
    return screens;
}

// A returning player: past the tutorial, with a horse in slot 0.
class MainMapScript : public test::ScriptFolder {
protected:
    void SetUp() override { Prepare(); }
};

// The front end rides as a new player would: the main map comes up with the riding panel at
// "Gallop" and the horse on the map; an arrow gives "Canter"; the patrolling horses walk; a
// tap on the ground sends the horse there; and, once a fence is in view, a tap on its jump
// obstacle takes the horse over it. Taps reach the game as fingers through the input.
TEST_F(MainMapScript, ARidePastThePatrolsAndOverAFence) {
    const std::string start = "wait 12\ntap PreviousSpeed\nwait 3\n";
    constexpr int kTowardTheFence = 8;
    std::string approach;
    for (int i = 0; i < kTowardTheFence; ++i) approach += "tapworld 640 150\nwait 3\n";
    // Each run replays the same frames from the same seed, so the second one can tap what
    // the first one found in view.
    const test::GameRun first = Run(start + approach);
    ASSERT_EQ(first.status, 0) << first.all();
    const std::vector<Screen> screens = WorldScreens(first.out);
    ASSERT_EQ(screens.size(), 3u + 2 * kTowardTheFence) << first.out;

    const Screen& arrived = screens[0];
    EXPECT_NE(arrived.text.find("scene: MainScene"), std::string::npos) << arrived.text;
    EXPECT_NE(arrived.text.find("label MoveSpeed: Gallop"), std::string::npos) << arrived.text;
    ASSERT_TRUE(arrived.Ridden()) << "the horse is on the map\n" << arrived.text;
    EXPECT_NE(screens[1].text.find("label MoveSpeed: Canter"), std::string::npos) << screens[1].text;

    const Screen& later = screens[2];
    EXPECT_EQ(later.Ridden(), arrived.Ridden()) << "the ridden horse stood still";
    int patrolsSeen = 0;
    for (const auto& [name, seen] : arrived.world) {
        if (name.rfind("PatrolHorse_", 0) != 0 || !later.world.contains(name)) continue;
        ++patrolsSeen;
        const Seen& then = later.world.at(name);
        EXPECT_TRUE(then.x != seen.x || then.y != seen.y) << name << " walks\n" << arrived.text << later.text;
    }
    EXPECT_GE(patrolsSeen, 1) << arrived.text;

    // The first tap on the ground: the horse goes toward the bottom of the screen, south.
    const auto before = *later.Ridden();
    const auto after = *screens[4].Ridden();
    EXPECT_LT(after.second, before.second - 3) << screens[4].text;
    EXPECT_NEAR(after.first, before.first, 0.5f);

    std::size_t seenAt = 0;
    std::string fence;
    for (std::size_t i = 4; i < screens.size() && fence.empty(); i += 2)
        for (const auto& [name, seen] : screens[i].world)
            if (name.rfind("JumpObstacle_", 0) == 0) {
                fence = name;
                seenAt = i;
                break;
            }
    ASSERT_FALSE(fence.empty()) << "no fence came into view\n" << first.out;
    std::string replay = start;
    for (std::size_t tap = 4; tap <= seenAt; tap += 2) replay += "tapworld 640 150\nwait 3\n";
    const test::GameRun second = Run(replay + "tapworld " + fence + "\nwait 8\n");
    ASSERT_EQ(second.status, 0) << second.all();
    const std::vector<Screen> ride = WorldScreens(second.out);
    ASSERT_GE(ride.size(), 2u);
    const auto atFence = *ride[ride.size() - 3].Ridden();
    const auto over = *ride.back().Ridden();
    EXPECT_EQ(atFence, *screens[seenAt].Ridden()) << "the second run replayed the first";
    // The fence runs across z -40..-30: the horse ends on its other side.
    const bool wasNorth = atFence.second > -35;
    EXPECT_TRUE(wasNorth ? over.second < -40 : over.second > -30) << fence << "\n" << ride.back().text;
}

}
