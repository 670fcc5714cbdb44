/*
 * Plays scripts against the game's console and checks the gems, horseshoes and food they add, both
 * on the printed screens and in the listed prefs. Each test runs the game once on the stores that
 * SetUp wrote, then picks screens by the position of their command in the script, so a command
 * added or removed shifts the indices after it. The last test takes its console lines and the
 * amounts expected of them from the README's table, which ties that text to what the game does.
 */
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"
#include "tests/support/SourceRoot.h"

#include "core/tables/DifficultyCurves.h"

#include "engine/prefs/ProtectedStore.h"

#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

using test::ListedPref;
using test::ScreenHas;
using test::ScriptScreens;

// A row of the README's table of console lines: the line, and the gems and horseshoes it says
// the line adds.
struct ReadmeLine {
    std::string line;
    // The table cell as written; it serves only to name the row in a failure, while the two
    // amounts are what is compared.
    std::string adds;
    int gems = 0;
    int horseshoes = 0;
};

// Adds up the first capture group of every match, so the pattern must capture digits there. A text
// that names an amount twice counts both, and one without a match gives 0, which is how a row that
// adds no gems ends up expecting no change in them.
int Sum(const std::string& text, const std::regex& amount) {
    int sum = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), amount), end; it != end; ++it) sum += std::stoi((*it)[1]);
    return sum;
}

std::vector<ReadmeLine> ReadmeConsoleLines() {
    // If the file cannot be opened, the loop below reads nothing and the result is empty; the
    // caller's check on the number of rows turns that into a failure.
    std::ifstream in(test::SourceRoot() / "README.md");
    std::vector<ReadmeLine> rows;
    // Only a row whose first cell is wholly in backticks matches, so the dashes under the table's
    // header are passed over.
    const std::regex row(R"(^\| `([^`]+)` \| (.*) \|$)");
    // The optional s with the word boundary takes both "1 gem" and "20 gems" but not a longer word
    // that begins the same way.
    const std::regex gems(R"((\d+) gems?\b)"), horseshoes(R"((\d+) horseshoes?\b)");
    // Set by the exact header line and cleared by the next empty line, so that rows of other
    // tables in the README are not taken for console lines.
    bool inTable = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "| line | adds |") inTable = true;
        else if (line.empty()) inTable = false;
        else if (std::smatch m; inTable && std::regex_match(line, m, row))
            rows.push_back({m[1], m[2], Sum(m[2], gems), Sum(m[2], horseshoes)});
    }
    return rows;
}

// A returning player at level 3 with 20 gems, on the developer build's game.
class ConsoleScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            // Index 2 of the curve goes with level 3, which the first test checks through the
            // PlayerLevel label.
            rt.GetProtectedPrefs().SetInt("GlobalXP", QuillmoorGames::Stallwend::DifficultyCurves::PlayerXPandLevelCurve[2]);
            rt.GetProtectedPrefs().SetInt("Gems", 20);
        });
    }
};

TEST_F(ConsoleScript, ThreeTapsOnTheOpenerOpenTheConsoleAndASubmittedLineAddsGems) {
    // Screen 0 is the first wait, 1 to 3 the taps, 4 the typing, 5 the return key, 6 the second
    // wait and 7 the prefs. The gems are read after that wait: 20 + 50 = 70.
    const test::GameRun run = Run("wait 12\ntap ConsoleOpener\ntap ConsoleOpener\ntap ConsoleOpener\n"
                                  "type qzvaddgems50\nkey return\nwait 5\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "scene: MainScene")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label PlayerLevel: 3")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label GemCounter: 20")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "button ConsoleOpener")) << screens[0];
    EXPECT_FALSE(ScreenHas(screens[0], "input TextField")) << "the console starts hidden";
    EXPECT_FALSE(ScreenHas(screens[2], "input TextField")) << "two taps are not enough";
    EXPECT_TRUE(ScreenHas(screens[3], "input TextField: (command) [typing]")) << screens[3];
    EXPECT_TRUE(ScreenHas(screens[4], "input TextField: qzvaddgems50 [typing]")) << screens[4];
    EXPECT_FALSE(ScreenHas(screens[5], "input TextField")) << "the submit closes the console";
    EXPECT_TRUE(ScreenHas(screens[6], "label GemCounter: 70")) << screens[6];
    EXPECT_TRUE(ScreenHas(screens[7], "protected Gems (int) = 70")) << screens[7];
}

TEST_F(ConsoleScript, TheFoodButtonAddsTenOfEachFood) {
    const test::GameRun run = Run("wait 12\ntap FoodHackButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    for (const char* food : {"Apple", "Carrot", "Banana", "Pumpkin", "Watermelon"})
        EXPECT_TRUE(ScreenHas(screens[2], std::string("label CollectIcon_") + food + "/Count: 10")) << screens[2];
}

TEST_F(ConsoleScript, TheDeveloperBuildListsItsStoredKeys) {
    const test::GameRun run = Run("help\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    EXPECT_TRUE(ScreenHas(run.out, "  prefs")) << run.out;
    EXPECT_TRUE(ScreenHas(run.out, "plain Mode (string) = Game")) << run.out;
}

// The README's lines of several words, typed one after another into the console: each adds
// what the README says it adds.
TEST_F(ConsoleScript, EachLineOfTheReadmesConsoleTableAddsWhatItSays) {
    const std::vector<ReadmeLine> rows = ReadmeConsoleLines();
    // Without this check a table that was moved or reworded would give no rows, and the loop below
    // would pass having compared nothing.
    ASSERT_GE(rows.size(), 4u) << "the README's console section has its table of lines";
    // The prefs listed here, before the first console line, are what the first row's change is
    // measured from.
    std::vector<std::string> commands = {"wait 12", "prefs"};
    for (const ReadmeLine& row : rows)
        for (const std::string& command : {std::string("tap ConsoleOpener"), std::string("tap ConsoleOpener"),
                                           std::string("tap ConsoleOpener"), "type " + row.line, std::string("key return"),
                                           std::string("wait 1"), std::string("prefs")})
            commands.push_back(command);
    const test::GameRun run = Run(commands);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 2 + 7 * rows.size()) << run.out;
    // A key that is not listed counts as 0, so a currency that has no stored value yet can still
    // be compared.
    const auto amount = [&](std::size_t screen, const char* key) {
        const auto value = ListedPref(screens[screen], key);
        return value ? std::stoi(*value) : 0;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].line + " adds " + rows[i].adds);
        // Each row has seven commands and ends with prefs, which also serves as the next row's
        // starting point: row 0 compares screens 1 and 8, row 1 compares 8 and 15. Comparing
        // differences lets all rows share one run.
        const std::size_t before = 1 + 7 * i, after = before + 7;
        EXPECT_EQ(amount(after, "Gems") - amount(before, "Gems"), rows[i].gems) << screens[after];
        EXPECT_EQ(amount(after, "Horseshoes") - amount(before, "Horseshoes"), rows[i].horseshoes) << screens[after];
    }
}

}
