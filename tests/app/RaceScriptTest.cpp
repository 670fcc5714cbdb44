#include "core/tables/DifficultyCurves.h"

#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using QuillmoorGames::Stallwend::DifficultyCurves;
using test::ScreenHas;
using test::ScriptScreens;

// What a settled map shows: the XP bar's numbers, the bars of the horse, and no locked area's name
// twice (each shows where the map shows its area).
void ExpectASettledMap(const std::string& screen) {
    EXPECT_TRUE(std::regex_search(screen, std::regex("#1 button PlayerXPBar: [0-9]+/[0-9]+\n"))) << screen;
    EXPECT_TRUE(ScreenHas(screen, "label HorseXPBar/Fraction: ")) << screen;
    EXPECT_TRUE(ScreenHas(screen, "label EnergyBar/Fraction: ")) << screen;
    static const std::regex area("label AreaName: ([^\n]+)\n");
    std::set<std::string> names;
    for (std::sregex_iterator it(screen.begin(), screen.end(), area), end; it != end; ++it)
        EXPECT_TRUE(names.insert((*it)[1]).second) << (*it)[1] << " twice\n" << screen;
}

// The first screen of the main scene among the screens from `from` on, and the one after it.
std::pair<std::string, std::string> FirstMapScreens(const std::vector<std::string>& screens, std::size_t from) {
    for (std::size_t i = from; i + 1 < screens.size(); ++i)
        if (screens[i].find("scene: MainScene") != std::string::npos) return {screens[i], screens[i + 1]};
    return {};
}

// A returning player who may race: a horse in slot 0, level 10 and a full bar of energy.
class RaceScript : public test::ScriptFolder {
protected:
    static constexpr int kLevel = 10;
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            // It has raced before: the first race's tutorial is behind it.
            rt.GetProtectedPrefs().SetBool("RacingTutorialIsDirty", true);
            rt.GetProtectedPrefs().SetInt("GlobalXP", DifficultyCurves::PlayerXPandLevelCurve[kLevel - 1]);
            rt.GetArrayPrefs().SetIntArray("Energy", test::InFirstSlot(DifficultyCurves::MaxEnergyPerPlayerLevel[kLevel]));
        });
    }
};

// As a new player would: from the main scene to an offline race, where five horses stand in
// their lanes with name tags; Start runs the countdown and every horse finishes; after the
// results the horses are back in their lanes, the energy is spent, and Home leads home.
TEST_F(RaceScript, AnOfflineRaceFromTheMainSceneAndBack) {
    std::string commands = "wait 7\ntap MenuButton\nwait 1\ntap OfflineRace\nwait 6\ntap Button_StartRace\n";
    for (int i = 0; i < 12; ++i) commands += "wait 0.5\n";
    for (int i = 0; i < 7; ++i) commands += "wait 4\n";
    // The run's XP raises the horse a level: its panel is put off before the board is read.
    commands += "tap CloseLevelUpButton\n";
    for (int i = 0; i < 20; ++i) commands += "wait 1\n";
    commands += "prefs\ntap Home\nwait 6\n";
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::vector<std::string> screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 49u) << run.out;
    EXPECT_NE(screens[0].find("scene: MainScene"), std::string::npos) << screens[0];
    const std::string& lanes = screens[4];
    EXPECT_NE(lanes.find("scene: RacingScene"), std::string::npos) << lanes;
    // The race camera frames the lanes from behind the own horse: all five horses are in its
    // view, and the riders' horses on the screen carry their name tags (the outer lane lies past
    // its edge; the own horse's tag is empty, since this player has no name, and is not drawn).
    int tags = 0;
    for (std::size_t at = 0; (at = lanes.find("FollowLabel_", at)) != std::string::npos; ++at) ++tags;
    EXPECT_GE(tags, 3) << lanes;
    const std::string world = lanes.substr(lanes.find("world (Main Camera)"));
    int horses = 0;
    for (const char* name : {"_RaceView(Clone) at", "Ambition Dawn-Song at", "Echo White-Wolf at",
                             "Archie Forest-Drifter at", "Poppy Moon-Stone at"})
        if (world.find(name) != std::string::npos) ++horses;
    EXPECT_EQ(horses, 5) << "five horses in their lanes\n" << world;
    EXPECT_NE(lanes.find("Button_StartRace"), std::string::npos) << lanes;
    bool countdown = false;
    for (std::size_t i = 6; i < 18; ++i) countdown = countdown || screens[i].find("CountdownLabel: 1") != std::string::npos;
    EXPECT_TRUE(countdown) << "the countdown runs\n" << run.out;
    // Some screen of the results lists all five finishers; a later one is the next ready-up, where
    // the spent energy no longer starts a race.
    std::size_t results = 0, next = 0;
    for (std::size_t i = 18; i < 46; ++i) {
        if (!results && screens[i].find("Row1: 1. ") != std::string::npos && screens[i].find("Row5: 5. ") != std::string::npos) results = i;
        if (results && i > results && screens[i].find("Row1: 1. ") == std::string::npos &&
            screens[i].find("You need 24 energy to start") != std::string::npos && screens[i].find("Button_StartRace") == std::string::npos)
            next = i;
    }
    EXPECT_GT(results, 0u) << "every horse finished\n" << run.out;
    EXPECT_GT(next, 0u) << "the next ready-up\n" << run.out;
    const int left = QuillmoorGames::Stallwend::DifficultyCurves::MaxEnergyPerPlayerLevel[kLevel] -
                     QuillmoorGames::Stallwend::DifficultyCurves::RequiredEnergyToRace[kLevel];
    EXPECT_NE(screens[46].find("array Energy (int[]) = [" + std::to_string(left) + ","), std::string::npos) << screens[46];
    EXPECT_NE(screens[48].find("scene: MainScene"), std::string::npos) << screens[48];
}

// The map's first frame, at a launch and home from a race, is the settled map, the same as the
// frame after it: no frame shows the map as its scene was built, before its first update.
TEST_F(RaceScript, TheMapsFirstFrameIsTheSettledMapAtALaunchAndAfterARace) {
    std::string frames;
    for (int i = 0; i < 420; ++i) frames += "frames 1\n";
    std::string commands = frames + "tap MenuButton\nwait 1\ntap OfflineRace\nwait 6\ntap Button_StartRace\n";
    for (int i = 0; i < 12; ++i) commands += "wait 0.5\n";
    for (int i = 0; i < 7; ++i) commands += "wait 4\n";
    commands += "tap CloseLevelUpButton\n";
    for (int i = 0; i < 20; ++i) commands += "wait 1\n";
    commands += "tap Home\n" + frames;
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::vector<std::string> screens = ScriptScreens(run.out);
    const auto [launched, next] = FirstMapScreens(screens, 0);
    ASSERT_FALSE(launched.empty()) << run.out;
    {
        SCOPED_TRACE("at a launch");
        ExpectASettledMap(launched);
        ExpectASettledMap(next);
    }
    const std::size_t home = test::ScreenOf(screens, "tap Home");
    ASSERT_LT(home, screens.size()) << run.out;
    EXPECT_NE(screens[home].find("scene: RacingScene"), std::string::npos) << screens[home];
    const auto [back, after] = FirstMapScreens(screens, home);
    ASSERT_FALSE(back.empty()) << run.out;
    SCOPED_TRACE("home from the race");
    ExpectASettledMap(back);
    ExpectASettledMap(after);
}

}
