/*
 * Runs the developer console inside a test game and checks what each command leaves behind in the
 * banks, the stores, the router, the notifications and the logs. The typed-line cases go through
 * the opener, the input field and Enter; most other tests hand the line straight to
 * HandleDevCommand, which skips the window. Stored values a test depends on are written before
 * Load, so the scene comes up with them already in place. Tests that switch scenes or wait for the
 * router run frames explicitly, since game time passes only when the test asks for it.
 */
#include "tests/devconsole/ConsoleFixture.h"

#include "core/labels/SettingsController.h"
#include "core/tables/DifficultyCurves.h"
#include "core/tables/FoodType.h"
#include "devconsole/TempRaceSceneLoader.h"
#include "ui/VipPointsController.h"

#include "core/time/TimeProvider.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/net/Client.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/text/DateTime.h"

#include <array>
#include <ostream>
#include <optional>
#include <vector>

namespace consoletest {
namespace {

using QuillmoorGames::Stallwend::FoodType;

// The numbers are differences, not totals. An empty tutorialEnabled means the line must leave the
// switch as the test stored it, which is true; the row expecting true therefore looks the same as
// an untouched switch, and the change from false to true is covered by
// ToggleTutSwitchesTheStoredTutorial.
struct LineCase {
    const char* line;
    int gems;        // gems added
    int horseshoes;  // horseshoes added
    int apples;      // apples added (and as many of every other food)
    std::optional<bool> tutorialEnabled;  // the stored switch afterwards, when the line sets it
};

// Lines as typed, each into a fresh profile, and what they change.
constexpr LineCase kLines[] = {
    {"qzvaddgems50", 50, 0, 0, std::nullopt},
    {"QZVaddgems50", 50, 0, 0, std::nullopt},       // the prefix in any case
    {"qZvaddgems7", 7, 0, 0, std::nullopt},
    {"qzvADDGEMS50", 0, 0, 0, std::nullopt},        // the word is case-sensitive
    {"qzvaddGems50", 0, 0, 0, std::nullopt},
    {"addgems50", 0, 0, 0, std::nullopt},           // no prefix, no command
    {"qzv", 0, 0, 0, std::nullopt},                 // the prefix alone runs nothing
    {"qzvaddgems", 1, 0, 0, std::nullopt},          // no number: 1
    {"qzvaddgems 50", 1, 0, 0, std::nullopt},       // a space before the digits: 1
    {"qzvaddgems50 ", 1, 0, 0, std::nullopt},       // a blank after them too
    {"qzvaddgems5x", 1, 0, 0, std::nullopt},        // digits and something else: 1
    {"qzvaddgems99999999999", 1, 0, 0, std::nullopt},  // beyond an int: 1
    {"qzvaddgems2147483648", 1, 0, 0, std::nullopt},
    {"qzvaddgems2147483627", 2147483627, 0, 0, std::nullopt},  // the largest that still fits beside 20
    {"qzvaddgemsaddhorseshoes", 1, 1, 0, std::nullopt},   // two words in a line: both, each 1
    {"qzvaddgems5addhorseshoes3", 1, 1, 0, std::nullopt},
    {"qzvaddfood4", 0, 0, 4, std::nullopt},
    {"qzvqzv", 1000, 20000, 0, std::nullopt},        // the prefix as a word: the test currency
    {"qzvaddgems3qzv", 1001, 20000, 0, std::nullopt},  // both fire; "3qzv" is no number: 1
    {"xxqzvaddgems50", 1, 0, 0, std::nullopt},       // the prefix inside: three letters off the front
    {"addgems50qzv", 1000, 20000, 0, std::nullopt},  // "gems50qzv" is left: only the prefix word
    {"qzvtoggletut0", 0, 0, 0, false},
    {"qzvtoggletut", 0, 0, 0, true},
    {"qzvtoggletut 0", 0, 0, 0, true},
    {"qzvresettime", 0, 0, 0, std::nullopt},         // "reset" inside "resettime" does not wipe
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LineCase. Without it a failing case would be printed as raw bytes instead of the typed line.
void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.line << '"'; }

// Each parameter gets its own fixture object and with it its own TestGame, so nothing one line
// adds can reach the next.
class ConsoleLines : public ConsoleScene, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ConsoleLines, ChangeTheGameAsTheWordsAndValuesSay) {
    const LineCase& c = GetParam();
    // Stored as true so that a line switching the tutorial off shows up as a change.
    Arrays().SetBool("tutorialEnabled", true);
    // A marker for the wipe: the reset command removes this key, so finding "Game" at the end
    // proves that "reset" inside "resettime" did not fire.
    Plain().SetString("Mode", "Game");
    Load();
    auto& bank = Hub().CurrencyBank();
    // Totals are read before typing and subtracted afterwards, so the expected numbers don't
    // depend on what a new profile starts with.
    const int gems = bank.GemsTotal();
    const int horseshoes = bank.HorseshoesTotal();
    const int apples = Food().GetAmountOfFoodType(FoodType::APPLE);
    // Apple is the first food the command adds and watermelon the last, so checking both ends
    // shows that the whole run of foods was completed.
    const int watermelons = Food().GetAmountOfFoodType(FoodType::WATERMELON);
    Type(c.line);
    EXPECT_EQ(bank.GemsTotal() - gems, c.gems);
    EXPECT_EQ(bank.HorseshoesTotal() - horseshoes, c.horseshoes);
    EXPECT_EQ(Food().GetAmountOfFoodType(FoodType::APPLE) - apples, c.apples);
    EXPECT_EQ(Food().GetAmountOfFoodType(FoodType::WATERMELON) - watermelons, c.apples);
    EXPECT_EQ(Arrays().GetBool("tutorialEnabled"), c.tutorialEnabled.value_or(true));
    EXPECT_EQ(Plain().GetString("Mode", ""), "Game") << "nothing was wiped";
    EXPECT_FALSE(Window().activeSelf()) << "every submit closes the window";
    EXPECT_EQ(Field().value(), "") << "and empties the input";
}

// Cases are named by their index in kLines, so a row inserted in the middle renumbers the later
// ones and changes what a test filter selects.
INSTANTIATE_TEST_SUITE_P(Typed, ConsoleLines, ::testing::ValuesIn(kLines));

TEST_F(ConsoleScene, TheSceneStartsWithTheWindowHiddenAndTheWordsInTableOrder) {
    Load();
    CommandConsole& console = Console();
    EXPECT_FALSE(Window().activeSelf());
    // Fatal on a mismatch, because front(), back() and the index 20 below are only valid on a
    // filled list.
    ASSERT_EQ(console.consoleCommands.size(), 25u);
    EXPECT_EQ(console.consoleCommands.front(), "addfood");
    EXPECT_EQ(console.consoleCommands[20], "qzv") << "the prefix setting is the word";
    EXPECT_EQ(console.consoleCommands.back(), "schedulenotification");
    // As many methods as words: a word added to one list without a partner in the other breaks
    // this.
    EXPECT_EQ(console.consoleMethods.size(), 25u);
    EXPECT_EQ(console.devPrefix, "qzv");
    // Validity only asks whether some word occurs anywhere in the text, with the case as written:
    // "addgems" is found between the two x's, while "ADDGEMS" matches nothing.
    EXPECT_TRUE(console.CheckIfCommandIsValid("xaddgemsx"));
    EXPECT_FALSE(console.CheckIfCommandIsValid("ADDGEMS"));
    EXPECT_EQ(console.oversightModel.Get(), &Hub());
    EXPECT_NE(console.vipPointsController.Get(), nullptr);
}

// TapOpener runs one frame after each tap, so taps made through it fall a sixtieth of a second
// apart, well inside one tap window.
TEST_F(ConsoleScene, ThreeQuickTapsOpenTheWindowWithTheInputFocusedAndAFourthDoesNothing) {
    Load();
    TapOpener(2);
    EXPECT_FALSE(Window().activeSelf());
    TapOpener(1);
    EXPECT_TRUE(Window().activeSelf());
    EXPECT_TRUE(Field().isSelected());
    TapOpener(1);
    EXPECT_TRUE(Window().activeSelf()) << "only the third tap of a window fires";
    // Lets the window of the first series run out. Without the wait the next taps would still
    // count as the fifth and later ones of that series and fire nothing.
    game.RunFor(0.5);
    TapOpener(3);
    EXPECT_FALSE(Window().activeSelf()) << "a new series toggles it closed";
    EXPECT_FALSE(Field().isSelected());
}

TEST_F(ConsoleScene, TapsSpreadOverMoreThanTheWindowDoNotOpenAndTheCountStartsAgain) {
    Load();
    TapOpener(2);
    // With the two frames TapOpener has run, the next tap comes about 32 frames after the first,
    // past the half second. It is therefore tap one of a new series, and two more are needed to
    // open the window.
    game.RunFor(0.5);
    TapOpener(1);
    EXPECT_FALSE(Window().activeSelf()) << "the window runs from the first tap";
    TapOpener(1);
    EXPECT_FALSE(Window().activeSelf());
    TapOpener(1);
    EXPECT_TRUE(Window().activeSelf()) << "the third tap of the new series";
}

// The window is 0.5 s from the first tap and ends on the first frame past it: a third tap 30
// frames after the first still opens the console, one a frame later starts a new series.
TEST_F(ConsoleScene, TheTapWindowEndsOnTheFirstFramePastHalfASecond) {
    // Taps fall on frames 0, 1 and then 30 or 31. At 1/60 s a frame, 30 frames are exactly 0.5 s,
    // which is not yet past the window, while 31 are about 0.517 s.
    for (const int frames : {30, 31}) {
        SCOPED_TRACE(frames);
        // Reloading gives the second pass a hidden window and a detector that has counted no taps.
        Load();
        // Tapped directly rather than through TapOpener, whose extra frame after each tap would
        // shift the count. The window is also checked right after the third tap, with no frame
        // between.
        ASSERT_TRUE(game.Tap(Opener()));
        game.RunFrames(1);
        ASSERT_TRUE(game.Tap(Opener()));
        game.RunFrames(frames - 1);
        ASSERT_TRUE(game.Tap(Opener()));
        EXPECT_EQ(Window().activeSelf(), frames == 30);
    }
}

TEST_F(ConsoleScene, TheReturnKeySubmitsTheTypedLine) {
    Load();
    const int gems = Hub().CurrencyBank().GemsTotal();
    TapOpener(3);
    // No newline here, unlike the fixture's Type: the submit has to come from the injected key,
    // which is picked up while the frames below run.
    Field().Type("qzvaddgems12");
    auto& input = game.runtime().Single<engine::input::Input>();
    input.InjectKeyDown("return");
    input.InjectKeyUp("return");
    game.RunFrames(2);
    EXPECT_EQ(Hub().CurrencyBank().GemsTotal(), gems + 12);
    EXPECT_FALSE(Window().activeSelf());
}

TEST_F(ConsoleScene, EachBankCommandChangesItsBankForTheSelectedHorse) {
    // Horse 2 rather than 0, so that a command ignoring the selection would show: horse 0 must end
    // with no energy.
    Protected().SetInt("HorseSelected", 2);
    // The curve is indexed by level minus one, as the quest tests show with entry 3 for level 4,
    // so entry 9 starts the player at level 10.
    Protected().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[9]);
    Load();
    auto& xp = Hub().XpAndLevelBank();
    const int playerXP = xp.GetPlayerXP();
    const int level = xp.CalcHorseLevel(2);
    const int vip = game.Find<QuillmoorGames::Stallwend::VipPointsController>()->Bank().VipPoints();
    Console().HandleDevCommand("qzvaddenergy4");
    Console().HandleDevCommand("qzvaddhorsexp3");
    Console().HandleDevCommand("qzvaddplayerxp7");
    Console().HandleDevCommand("qzvaddvip5");
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(2), 4);
    EXPECT_EQ(Hub().EnergyBank().GetHorseEnergy(0), 0);
    EXPECT_EQ(xp.GetHorseXP(2), 3);
    EXPECT_EQ(xp.GetPlayerXP(), playerXP + 7);
    EXPECT_EQ(game.Find<QuillmoorGames::Stallwend::VipPointsController>()->Bank().VipPoints(), vip + 5);
    Console().HandleDevCommand("qzvaddhorselevels3");
    EXPECT_EQ(xp.CalcHorseLevel(2), level + 3);
    // Added to the level reached so far, this count would overflow an int, so the result has to
    // come from stopping at the top level and not from a plain sum.
    Console().HandleDevCommand("qzvaddhorselevels2147483647");
    EXPECT_EQ(xp.CalcHorseLevel(2), 53) << "at the top level the rest of the count changes nothing";
}

TEST_F(ConsoleScene, FoodIsAddedAppleBananaCarrotPumpkinWatermelon) {
    Load();
    // Declared before the subscription so that it is destroyed after it; the handler writes to it
    // by reference.
    std::vector<std::array<int, 5>> seen;
    auto counted = Food().FoodCountChanged.Subscribe([&](auto& food, const auto&) {
        std::array<int, 5> counts{};
        for (int type = 0; type < 5; ++type) counts[type] = food.GetAmountOfFoodType(static_cast<FoodType>(type));
        seen.push_back(counts);
    });
    // One event is expected per kind of food, not per unit: two of each still give five snapshots.
    // Banana sits at index 2 but fills before carrot at index 1, which is how the snapshots reveal
    // the order.
    Console().HandleDevCommand("qzvaddfood2");
    // Counts in FoodType order: apple, carrot, banana, pumpkin, watermelon.
    const std::vector<std::array<int, 5>> expected = {
        {2, 0, 0, 0, 0}, {2, 0, 2, 0, 0}, {2, 2, 2, 0, 0}, {2, 2, 2, 2, 0}, {2, 2, 2, 2, 2}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ConsoleScene, PlayerXPIsAddedOnlyInTheSceneNamedMainScene) {
    // "Play" and "MainScene" are built by the same function in the fixture, so only the scene's
    // name can account for the different outcome.
    Load("Play");
    const int before = Hub().XpAndLevelBank().GetPlayerXP();
    Console().HandleDevCommand("qzvaddplayerxp20");
    EXPECT_EQ(Hub().XpAndLevelBank().GetPlayerXP(), before);
    Load("MainScene");
    Console().HandleDevCommand("qzvaddplayerxp20");
    // Compared with the value read in the first scene, so this also relies on the player's XP
    // surviving the scene change.
    EXPECT_EQ(Hub().XpAndLevelBank().GetPlayerXP(), before + 20);
}

// Without the part of the game a command needs, the command does nothing and says so.
TEST_F(ConsoleScene, CommandsWhoseScenePartIsMissingChangeNothing) {
    // `needs` is a piece of the log message, searched for as a substring, so rewording a refusal
    // in the console means changing it here too.
    struct Refusal {
        const char* line;
        const char* needs;
    };
    // The scene lacks the hub as well, yet addplayerxp is refused for the scene's name; that is
    // the reason its message has to give.
    const Refusal refusals[] = {
        {"qzvaddgems5", "the hub"},         {"qzvaddfood5", "the hub"},
        {"qzvaddenergy5", "the hub"},       {"qzvaddhorsexp5", "the hub"},
        {"qzvaddhorselevels2", "the hub"},  {"qzvcompletequests", "the hub"},
        {"qzvreset", "the hub"},            {"qzvaddvip5", "the VIP points"},
        {"qzvzone2", "the race's zone monitor"}, {"qzvfreerun", "a race manager"},
        {"qzvai", "a race manager"},        {"qzvnetwork", "a race manager"},
        {"qzvaddplayerxp5", "the main scene"},
    };
    Plain().SetString("Mode", "Game");
    Load("Bare");
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.line);
        // Cleared for each command, so a refusal logged by the previous one can't satisfy the
        // check.
        game.runtime().Logs().Clear();
        Console().HandleDevCommand(r.line);
        bool said = false;
        for (const auto& line : game.runtime().Logs().Lines())
            said = said || (line.text.find(r.needs) != std::string::npos && line.text.find("nothing changed") != std::string::npos);
        EXPECT_TRUE(said) << "the refusal names what is missing";
        // The router does exist in this scene, so an idle router means the command stopped before
        // asking for a load, not that it had nowhere to ask.
        EXPECT_FALSE(Router().isLoading());
        EXPECT_EQ(Plain().GetString("Mode", ""), "Game");
        // The fallback of -1 stands for an absent key: a refused race command must not store a
        // mode.
        EXPECT_EQ(Plain().GetInt("gamemode", -1), -1);
    }
    EXPECT_EQ(Protected().GetInt("Gems", -1), -1) << "no bank was touched";
}

TEST_F(ConsoleScene, RaceCommandsOutsideTheRaceSceneLeaveTheModeAndTheSceneAlone) {
    Load();
    for (const char* line : {"qzvzone3", "qzvfreerun", "qzvai", "qzvnetwork"}) {
        SCOPED_TRACE(line);
        Console().HandleDevCommand(line);
        EXPECT_FALSE(Router().isLoading());
        EXPECT_EQ(Plain().GetInt("gamemode", -1), -1);
    }
}

TEST_F(ConsoleScene, StartSkipsTheIntroAndTutorialsAndRestartsAtTheBootScene) {
    // Both values start as the opposite of what the command should leave, so each check below sees
    // a real change.
    Arrays().SetBool("tutorialEnabled", true);
    Plain().SetString("Mode", "Tutorial");
    Load();
    Console().HandleDevCommand("qzvstart");
    // Read with a fallback of true, so a key that was merely missing would fail; false has to be
    // stored.
    EXPECT_FALSE(Arrays().GetBool("tutorialEnabled", true));
    EXPECT_EQ(Plain().GetString("Mode", ""), "Game");
    EXPECT_TRUE(Arrays().GetBool("storyboard_isComplete"));
    EXPECT_TRUE(Protected().GetBool("TutorialIsDirty"));
    EXPECT_TRUE(Protected().GetBool("TutorialIsComplete"));
    EXPECT_TRUE(Protected().GetBool("RacingTutorialIsDirty"));
    EXPECT_EQ(Router().SceneToLoad(), "Init");
    // Time for the router to carry out the load, which HandleDevCommand only requests.
    game.RunFor(2);
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "Init");
}

TEST_F(ConsoleScene, ResetDropsTheSettableClockWipesTheProfileAndRestartsAtTheBootScene) {
    Plain().SetString("Mode", "Game");
    Load();
    // Puts a Gems entry into the protected store and, with the next line, a settable clock in
    // place, so the reset has both to remove.
    Console().HandleDevCommand("qzvaddgems40");
    Console().HandleDevCommand("qzvadddays2");
    ASSERT_TRUE(Console().usingMockTime());
    Console().HandleDevCommand("qzvreset");
    EXPECT_FALSE(Console().usingMockTime());
    // Exact ticks can be compared because no frame runs between the two readings.
    EXPECT_EQ(QuillmoorGames::TimeProvider::Now().Ticks(), engine::DateTime::Now().Ticks()) << "the device clock again";
    EXPECT_FALSE(Plain().HasKey("Mode"));
    EXPECT_FALSE(Protected().HasKey("Gems"));
    EXPECT_TRUE(Arrays().GetBool("tutorialEnabled"));
    EXPECT_EQ(Router().SceneToLoad(), "Init");
}

TEST_F(ConsoleScene, ToggleTutSwitchesTheStoredTutorial) {
    Load();
    Console().HandleDevCommand("qzvtoggletut0");
    EXPECT_FALSE(Arrays().GetBool("tutorialEnabled", true));
    // The array store's switch is found in the plain store under the same key, which tells a
    // stored false from a missing one.
    EXPECT_TRUE(Plain().HasKey("tutorialEnabled")) << "stored, not only absent";
    Console().HandleDevCommand("qzvtoggletut");
    EXPECT_TRUE(Arrays().GetBool("tutorialEnabled"));
    Console().HandleDevCommand("qzvtoggletut0");
    // Only 0 switches the tutorial off. A missing number counts as 1, and 2 switches it on just
    // the same.
    Console().HandleDevCommand("qzvtoggletut2");
    EXPECT_TRUE(Arrays().GetBool("tutorialEnabled"));
}

TEST_F(ConsoleScene, CompleteQuestsThreeTimesCompletesThisLevelAndTheNextTwo) {
    Load();
    auto& xp = Hub().XpAndLevelBank();
    ASSERT_EQ(xp.PlayerLevel(), 1);
    Console().HandleDevCommand("qzvcompletequests3");
    EXPECT_EQ(xp.PlayerLevel(), 4);
    // Entry 3 is the threshold of level 4. Landing exactly on it shows that the three passes added
    // nothing beyond what the levels required.
    EXPECT_EQ(xp.GetPlayerXP(), QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[3])
        << "each pass pays its level's quests and no slot of the next";
    Console().HandleDevCommand("qzvcompletequests");
    EXPECT_EQ(xp.PlayerLevel(), 5);
}

TEST_F(ConsoleScene, CompleteQuestsStopsOnceAPassRaisesNoLevel) {
    Protected().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve.back());
    Load();
    auto& xp = Hub().XpAndLevelBank();
    ASSERT_EQ(xp.PlayerLevel(), 40);
    const int before = xp.GetPlayerXP();
    // At the last level the first pass raises nothing and must end the loop; running out the count
    // would mean over two billion passes.
    Console().HandleDevCommand("qzvcompletequests2147483647");
    EXPECT_EQ(xp.PlayerLevel(), 40);
    EXPECT_EQ(xp.GetPlayerXP(), before);
}

TEST_F(ConsoleScene, TheTestNotificationIsScheduledTheSecondsAhead) {
    Load();
    Console().HandleDevCommand("qzvschedulenotification30");
    const auto& notifications = game.runtime().Single<engine::notify::LocalNotifications>();
    // The notification is looked up by its id, 9, which the command uses for its test message.
    const auto* test = notifications.Find(9);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->title, "Test Notification");
    EXPECT_EQ(test->body, "This notification is a test");
    // Exact, since scheduling and this check happen without a frame in between.
    EXPECT_EQ(test->fireDate.Ticks(), engine::DateTime::Now().AddSeconds(30).Ticks());
    EXPECT_TRUE(test->data.empty());
    EXPECT_EQ(test->badgeNumber, -1);
    EXPECT_FALSE(test->Repeats());
}

TEST_F(ConsoleScene, ToggleCamFlipsTheStoredNavigationStyle) {
    Load();
    // Fatal, because the command flips whatever is stored and the two checks below only make sense
    // from this starting value.
    ASSERT_TRUE(SettingsController::Of(engine::Runtime::Current()).StandardNavigationEnabled());
    Console().HandleDevCommand("qzvtogglecam");
    EXPECT_FALSE(Arrays().GetBool("standardNavigationActive", true));
    Console().HandleDevCommand("qzvtogglecam");
    EXPECT_TRUE(Arrays().GetBool("standardNavigationActive"));
}

TEST_F(ConsoleScene, MainAndTheButtonHandlerGoToTheMainSceneThroughTheRouter) {
    Load("Play");
    Console().HandleDevCommand("qzvmain");
    EXPECT_TRUE(Router().isLoading());
    EXPECT_EQ(Router().SceneToLoad(), "MainScene");
    // The fixture's loading scene holds a single object and never moves on, so the run ends there
    // and not in the main scene.
    game.RunFor(2);
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, "Trans") << "through the loading scene";
    EXPECT_EQ(Plain().GetInt("gamemode", -1), -1) << "the race mode is left alone";
}

TEST_F(ConsoleScene, TheFoodButtonAddsTenOfEveryFood) {
    Load();
    GameObject* button = GameObject::Find(std::string("UI Root/") + stallwend::scenes::kFoodHackButtonName);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(game.Tap(*button));
    ASSERT_TRUE(game.Tap(*button));
    // Two taps of ten each; the total can be checked directly because a new profile holds no food.
    for (int type = 0; type < 5; ++type) EXPECT_EQ(Food().GetAmountOfFoodType(static_cast<FoodType>(type)), 20);
}

TEST_F(ConsoleScene, TheSceneLoaderLeavesTheServiceAndLoadsTheSceneAtBuildIndexOne) {
    Load();
    auto* loader = game.Find<QuillmoorGames::Stallwend::TempRaceSceneLoader>();
    ASSERT_NE(loader, nullptr);
    // Asked of the scene manager instead of written as a name, so the test follows the registered
    // build order.
    const auto second = game.runtime().GetSceneManager().SceneNameByBuildIndex(1);
    ASSERT_TRUE(second.has_value());
    loader->LoadRaceScene();
    // Checked without running a frame: the loader switches scenes within the call, unlike the
    // commands that go through the router.
    EXPECT_EQ(game.runtime().GetSceneManager().GetActiveScene().name, *second);
    EXPECT_FALSE(game.runtime().Single<engine::net::Client>().IsConnected());
}

}
}
