#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "horses/records/BaseHorseDataContainer.h"
#include "horses/records/HorseDataManager.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"
#include "engine/text/DateText.h"
#include "engine/text/DateTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using test::ScreenHas;
using test::ScriptScreens;

// The value the prefs command lists for a key, or none.
std::optional<std::string> Pref(const std::string& screen, const std::string& key) {
    const std::size_t at = screen.find(key + " = ");
    if (at == std::string::npos) return std::nullopt;
    const std::size_t from = at + key.size() + 3;
    return screen.substr(from, screen.find('\n', from) - from);
}

// A returning player who keeps to the offline main scene, past the story and the tutorial, with a
// horse in slot 0, in offer test group 1, whose treasure group lies on the meadow's middle points,
// and who has had the day's three popups, so that neither an offer nor the events window covers
// the map.
class MainViewScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetInt("OfferTest", 1);
        });
    }
};

// The pickups a screen's world line shows, by their screen points.
std::set<std::pair<int, int>> Pickups(const std::string& screen) {
    static const std::regex pickup(R"(Treasure[A-Za-z]+\(Clone\) at \((-?[0-9]+), (-?[0-9]+)\))");
    std::set<std::pair<int, int>> points;
    const std::size_t world = screen.find("world (");
    if (world == std::string::npos) return points;
    const std::string line = screen.substr(world, screen.find('\n', world) - world);
    for (std::sregex_iterator it(line.begin(), line.end(), pickup), end; it != end; ++it)
        points.emplace(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return points;
}

// The first pickup named on a screen's world line: the one `tapworld` rides to.
std::pair<int, int> FirstPickup(const std::string& screen) {
    static const std::regex pickup(R"(TreasureHorseshoe\(Clone\) at \((-?[0-9]+), (-?[0-9]+)\))");
    std::smatch found;
    if (!std::regex_search(screen, found, pickup)) return {-1, -1};
    return {std::stoi(found[1]), std::stoi(found[2])};
}

// As a returning player would: the map view's countdown to the free drop and the three locked
// areas; a ride into a pickup pays a horseshoe and shows the banner; the menu's offline room line,
// race energy and refused offline race; the arena's unlock with too few gems opens the gem tab;
// the navigation style is stored; the claim button after two minutes; and a second run finds the
// same pickups.
TEST_F(MainViewScript, AReturningPlayersMapMenuAreasTreasureAndFreeDrop) {
    const std::vector<std::string> commands = {
        "wait 8",                                                             // 0 the map
        "tapworld TreasureHorseshoe(Clone)", "wait 5",                        // 2 the pickup found
        "tap MenuButton", "wait 1",                                           // 4 the menu
        "tap OfflineRace", "wait 1",                                          // 6 refused
        "tap CloseMenu", "wait 5",                                            // 8 the map again
        "tap UnlockAreaButton", "wait 1",                                     // 10 the gem tab
        "tap CloseStore", "wait 1",                                           // 12
        "tap MenuButton", "wait 1", "tap MenuTabsTab3", "wait 1", "tap CamStyleButton", "wait 1",  // 18
        "tap CloseMenu", "wait 1", "prefs",                                   // 21 the stored keys
        "wait 60", "wait 60",                                                 // 23 the drop is due
    };
    const test::GameRun first = Run(commands);
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = ScriptScreens(first.out);
    ASSERT_EQ(screens.size(), commands.size()) << first.out;

    const std::string& map = screens[0];
    EXPECT_TRUE(ScreenHas(map, "label DropCountdown: 1m 5")) << "near two minutes\n" << map;
    for (const char* area : {"Jump Arena", "Merevale Cove", "Mystic Cave"})
        EXPECT_TRUE(ScreenHas(map, std::string("label AreaName: ") + area + "\n")) << area << "\n" << map;
    EXPECT_TRUE(ScreenHas(map, "button UnlockAreaButton: Unlock Jump Arena for 50 gems\n"))
        << "offer test group 1 may buy the arena\n" << map;
    EXPECT_TRUE(ScreenHas(map, "label HorseshoeCounter: 4000\n")) << map;
    const auto pickups = Pickups(map);
    ASSERT_FALSE(pickups.empty()) << map;
    const auto ridden = FirstPickup(map);
    EXPECT_FALSE(Pref(map, "CurrencyDropTime").has_value()) << "no prefs listed on a screen";
    EXPECT_FALSE(ScreenHas(map, "ClaimButton")) << map;

    const std::string& found = screens[2];
    EXPECT_TRUE(ScreenHas(found, "label HorseshoeCounter: 4001\n")) << found;
    EXPECT_TRUE(ScreenHas(found, "label TreasureProgress: Treasure found: 1 of 3\n")) << found;

    const std::string& menu = screens[4];
    EXPECT_TRUE(ScreenHas(menu, "label RoomInfo: Current Room name: Wild Horses\n      You are currently offline\n")) << menu;
    for (const char* label : {"RaceEnergy1: 5\n", "RaceEnergy2: 5\n", "RaceEnergy3: 5\n"})
        EXPECT_TRUE(ScreenHas(menu, std::string("label ") + label)) << menu;
    EXPECT_TRUE(ScreenHas(screens[6], "label InfoLabel: Reach the next level to unlock this race\n")) << screens[6];
    EXPECT_TRUE(ScreenHas(screens[6], "scene: MainScene")) << screens[6];

    const std::string& store = screens[10];
    EXPECT_TRUE(ScreenHas(store, "label InfoLabel: Not enough gems\n")) << store;
    EXPECT_TRUE(ScreenHas(store, "label GemPacks/Header: Gem packs\n")) << "the gem tab\n" << store;
    EXPECT_TRUE(ScreenHas(store, "label GemCounter: 20\n")) << "nothing spent\n" << store;
    EXPECT_TRUE(ScreenHas(screens[12], "label AreaName: Jump Arena\n")) << "still locked\n" << screens[12];

    EXPECT_TRUE(ScreenHas(screens[18], "button CamStyleButton: Joystick Style\n")) << screens[18];
    const std::string& prefs = screens[21];
    EXPECT_EQ(Pref(prefs, "plain standardNavigationActive (int)"), "0") << prefs;
    EXPECT_EQ(Pref(prefs, "protected Gems (int)"), "20") << prefs;
    EXPECT_EQ(Pref(prefs, "protected HighGroundUnlocked (bool)").value_or("0"), "0") << prefs;

    EXPECT_FALSE(ScreenHas(screens[22], "ClaimButton")) << "not yet due\n" << screens[22];
    EXPECT_TRUE(ScreenHas(screens[23], "button ClaimButton: Claim your free gift\n")) << screens[23];

    // The pickups not found lie where they lay; the one found is gone.
    const test::GameRun again = Run("wait 8\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = ScriptScreens(again.out);
    ASSERT_EQ(later.size(), 1u) << again.out;
    auto left = pickups;
    left.erase(ridden);
    EXPECT_EQ(Pickups(later[0]), left) << later[0];
    EXPECT_TRUE(ScreenHas(later[0], "label HorseshoeCounter: 4001\n")) << later[0];
}

// A ready apple's icon stands over its farm on the map; the stables and the follow view put it
// away and the map brings it back. The follow view shows its share button: a player over 13 is
// logged in by its first tap (paid the first login's 500 horseshoes), and the next clears the view
// for the picture and brings the button back once it is shared.
TEST_F(MainViewScript, TheFarmIconsLeaveWithTheMapAndTheFollowViewSharesAPhoto) {
    Store([](engine::Runtime& rt) {
        rt.GetArrayPrefs().SetBool("PlayerOver13", true);
        std::vector<int> food(16, -1);
        food[0] = 0;
        rt.GetArrayPrefs().SetIntArray("FoodInFarmSlots", food);
    });
    const std::vector<std::string> commands = {
        "wait 8",                                  // 0 the map
        "tap StablesButton", "wait 2",             // 2 the stables
        "tap StablesReturn", "wait 2",             // 4 the map
        "tap CloseUpButton", "wait 4",             // 6 the follow view
        "tap ShareScreenshotButton", "wait 2",     // 8 logged in
        "tap ShareScreenshotButton", "wait 1",     // 10 the picture
        "wait 3",                                  // 11 shared
        "tap FollowReturn", "wait 2",              // 13 the map
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;

    const char* icon = "button ReadyFood_Apple(Clone)";
    EXPECT_TRUE(ScreenHas(screens[0], icon)) << screens[0];
    EXPECT_FALSE(ScreenHas(screens[0], "ShareScreenshotButton")) << screens[0];
    EXPECT_FALSE(ScreenHas(screens[2], icon)) << "put away in the stables\n" << screens[2];
    EXPECT_TRUE(ScreenHas(screens[4], icon)) << "back on the map\n" << screens[4];

    const std::string& follow = screens[6];
    EXPECT_FALSE(ScreenHas(follow, icon)) << "put away in the follow view\n" << follow;
    EXPECT_TRUE(ScreenHas(follow, "button ShareScreenshotButton: Share a photo\n")) << follow;
    EXPECT_TRUE(ScreenHas(screens[8], "label RewardRow_Horseshoes(Clone)/Amount: 500\n")) << screens[8];
    EXPECT_FALSE(ScreenHas(screens[10], "ShareScreenshotButton")) << "the view clears\n" << screens[10];
    EXPECT_TRUE(ScreenHas(screens[11], "button ShareScreenshotButton: Share a photo\n")) << screens[11];
    EXPECT_FALSE(ScreenHas(screens[11], "Sharing your picture")) << "the wait's text leaves with the share\n" << screens[11];

    EXPECT_TRUE(ScreenHas(screens[13], icon)) << "back on the map\n" << screens[13];
    EXPECT_FALSE(ScreenHas(screens[13], "ShareScreenshotButton")) << screens[13];
}

// The bars follow the stable in front; back on the map without riding another horse (the horse in
// front sold, so the button reads "Back to the map") they show the ridden horse's energy again.
TEST_F(MainViewScript, BackOnTheMapTheBarsShowTheRiddenHorseNotTheLastStableInFront) {
    Store([](engine::Runtime& rt) {
        QuillmoorGames::Stallwend::HorseDataManager::Instance().AddNewHorseData(
            1, std::make_shared<QuillmoorGames::Stallwend::HorseData>());
        std::vector<int> energy(20, 0);
        energy[0] = 2;
        energy[1] = 5;
        rt.GetArrayPrefs().SetIntArray("Energy", energy);
        std::vector<int> stables(20, -1);
        stables[0] = stables[1] = 0;
        rt.GetArrayPrefs().SetIntArray("StableOccupiedBy", stables);
        rt.GetProtectedPrefs().SetInt("BoughtStables", 1);
    });
    const std::vector<std::string> commands = {
        "wait 8",                                   // 0 the map, riding the horse of slot 0
        "tap StablesButton", "wait 3",              // 2 its stable in front
        "dragworld 900 360 300 360", "wait 3",      // 4 the next stable's horse
        "tap SellButton", "wait 2", "tap Button1",  // sold
        "wait 3",                                   // 8 an empty stable in front
        "tap StablesReturn", "wait 3",              // 10 the map
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[2], "label EnergyBar/Fraction: 2/5\n")) << screens[2];
    EXPECT_TRUE(ScreenHas(screens[4], "label EnergyBar/Fraction: 5/5\n")) << screens[4];
    EXPECT_TRUE(ScreenHas(screens[8], "button StablesReturn: Back to the map\n")) << screens[8];
    const std::string& map = screens[10];
    EXPECT_TRUE(ScreenHas(map, "world (Main Camera)")) << map;
    EXPECT_TRUE(ScreenHas(map, "label EnergyBar/Fraction: 2/5\n")) << "the ridden horse's energy\n" << map;
}

// The free drop falls due while the player is on the map: the countdown gives way to the claim
// button, whose tap opens the claim dialog; no tap meets a call that cannot resolve.
TEST_F(MainViewScript, TheMapsClaimButtonOpensTheClaimDialogOnceTheDropIsDue) {
    Store([](engine::Runtime& rt) {
        rt.GetProtectedPrefs().SetString("CurrencyDropTime",
                                         engine::DateText::ToStorage(engine::DateTime::Now().AddSeconds(20)));
    });
    const test::GameRun run = Run("wait 8\nwait 15\ntap ClaimButton\nwait 2\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 4u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label DropCountdown: 0m 1")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[1], "button ClaimButton: Claim your free gift\n")) << screens[1];
    EXPECT_FALSE(ScreenHas(screens[1], "ClaimDescription")) << screens[1];
    const std::string& dialog = screens[3];
    EXPECT_TRUE(ScreenHas(dialog, "label ClaimDescription: Come back every 5 hours for free currency!\n")) << dialog;
    EXPECT_TRUE(ScreenHas(dialog, "label DropHorseshoes: 100\n")) << dialog;
    EXPECT_TRUE(ScreenHas(dialog, "button ClaimButton: Claim\n")) << dialog;
    EXPECT_EQ(run.err.find("has no method registered"), std::string::npos) << run.err;
}

// A new name typed without Return, then "Ride this horse": the name is taken as the tap leaves the
// field, is stored, and the stables show it when they open again.
TEST_F(MainViewScript, AHorsesNameTypedWithoutReturnIsKeptWhenThePlayerRidesIt) {
    const std::vector<std::string> commands = {
        "wait 8",                                           // 0 the map
        "tap StablesButton", "wait 3",                      // 2 the horse in front, "Name Me"
        "tap HorseNameInput", "type Star",                  // 4 typed, no Return
        "tap StablesReturn", "wait 3",                      // 6 riding it on the map
        "tap StablesButton", "wait 3",                      // 8 the stables again
        "prefs",
    };
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), commands.size()) << run.out;
    EXPECT_TRUE(ScreenHas(screens[2], "input HorseNameInput: Name Me\n")) << screens[2];
    EXPECT_TRUE(ScreenHas(screens[4], "input HorseNameInput: Star [typing]\n")) << screens[4];
    EXPECT_TRUE(ScreenHas(screens[4], "button StablesReturn: Ride this horse\n")) << screens[4];
    EXPECT_TRUE(ScreenHas(screens[6], "world (Main Camera)")) << screens[6];
    EXPECT_TRUE(ScreenHas(screens[8], "input HorseNameInput: Star\n")) << screens[8];
    EXPECT_NE(screens[9].find("HorseNames (string[]) = [\"Star\""), std::string::npos) << screens[9];
}

}
