/*
 * Starts the game as a child process with a script, typed lines or bare options, and checks its
 * exit status, standard output and standard error. Tests that need a certain profile write it
 * through Stores beforehand and let go of those stores before the run, because a data folder
 * admits one user at a time; one test holds on to them to check just that. Longer scripts have
 * their output cut into one screen per command, read by index, so a command added or removed moves
 * the indices after it.
 */
#include "engine/prefs/Stores.h"
#include "engine/prefs/ArrayStore.h"

#include "tests/support/GameProcess.h"
#include "tests/support/ScriptFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test::GameRun;
using test::RunGame;

// Counts hits that do not overlap, since the search goes on behind each one: "aa" is found twice
// in "aaaa". The part must not be empty, or the search would stay where it is for ever.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The screens a scripted run printed, one per command that let the game run, each headed by
// its command line ("> tap UpgradeButton").
std::vector<std::string> Screens(const std::string& out) {
    std::vector<std::string> screens;
    for (std::size_t at = out.find("> "); at != std::string::npos;) {
        const std::size_t next = out.find("\n> ", at + 1);
        // The newline that ends a screen is kept, so that a check for text ending in "\n" also
        // works on a screen's last line. For "> a\nx\n> b\n" the first screen is "> a\nx\n" and
        // the search goes on at the second "> ".
        screens.push_back(out.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? next : next + 1;
    }
    return screens;
}

// Finds the text anywhere in the screen. Callers end it with "\n" where the value must be exact,
// as "StableLevel: 2" would also be found in "StableLevel: 20", and leave the newline off where
// only the start of a value is known.
bool Shows(const std::string& screen, const std::string& line) { return screen.find(line) != std::string::npos; }

// Sets up just the folder before each test; a test that needs stored values writes them itself, so
// that the others can start as a new player does.
class FrontendProcess : public test::ScriptFolder {
protected:
    void SetUp() override { NewFolder(); }
    // A new player who has seen the intro story, so that the main scene is the map at once.
    void PastTheIntro() { engine::prefs::Stores::Open(data)->Arrays().SetBool("storyboard_isComplete", true); }

    // Without a --script option the game takes its commands from standard input. The seed is fixed
    // so that the random source starts alike in each run.
    std::string Interactive() const { return "--data-dir " + data.string() + " --seed 5"; }
};

TEST_F(FrontendProcess, ScriptShowsTheBootSceneAndRunsOnASimulatedClock) {
    // The first screen is asked for before any frame has run, which is why it still shows the boot
    // scene at frame 0.
    const GameRun run = Run("screen\nwait 6\nframes 3\nwait 0.3\n");
    EXPECT_EQ(run.status, 0) << run.all();
    EXPECT_NE(run.out.find("scene: Init | time scale: 1 | frame: 0 | realtime: disconnected | screen: 1280 x 720"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("label Title: Stallwend"), std::string::npos) << run.out;
    // 6 s of frames of 1/60 s, then three more, then 0.3 s (18 frames): the screen after each
    // command shows it.
    EXPECT_NE(run.out.find("frame: 360 "), std::string::npos) << run.out;
    // The space after the number keeps a longer frame number that begins with the same digits from
    // matching.
    EXPECT_NE(run.out.find("frame: 363 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frame: 381 "), std::string::npos) << run.out;
}

TEST_F(FrontendProcess, FailingScriptLinesNameTheirLineAndTheRunGoesOn) {
    const GameRun run = Run("# a comment\nscreen\njump\nwait soon\ntap #0\nframes 2\n");
    // One failed line is enough for status 2, although the script went on to its end.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("script.txt:3: error: unknown command 'jump'"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script.txt:4: error: wait takes a number of seconds"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script.txt:5: error: tap #N takes a button number"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("frame: 2 "), std::string::npos) << "the line after the errors still ran\n" << run.out;
}

// The limits of the two commands agree: 3600 s at 60 frames a second are 216000 frames. All cases
// share one run, which works because a failed line does not stop the script.
TEST_F(FrontendProcess, ArgumentsAreReadStrictlyAndRefusedBeyondTheirLimits) {
    struct Case {
        const char* line;
        // May be just the beginning of the message, as it is looked for right behind the script
        // line's error prefix.
        const char* error;  // nullptr: the line runs
    } const cases[] = {
        {"tap #4294967297", "tap #N takes a button number"},  // would wrap to #1 if cut to an int
        {"tap #2147483648", "tap #N takes a button number"},
        {"tap #+1", "tap #N takes a button number"},
        {"tap #-1", "tap #N takes a button number"},
        {"tap #1x", "tap #N takes a button number"},
        {"tap # 1", "tap #N takes a button number"},
        {"tap #7", "no button '#7' can be tapped on this screen"},
        {"frames 216001", "frames takes a whole number from 0 to 216000"},
        {"frames -1", "frames takes a whole number"},
        {"frames +3", "frames takes a whole number"},
        {"frames 99999999999999999999999", "frames takes a whole number"},
        {"wait 3600.5", "wait takes a number of seconds from 0 to 3600"},
        {"wait 1e3", "wait takes a number of seconds"},
        {"wait -1", "wait takes a number of seconds"},
        {"wait inf", "wait takes a number of seconds"},
        // A negative or malformed point is refused as a point, not looked up as an object's name.
        {"tapworld -5 -5", "tapworld takes two numbers of 0 or more, X and Y, not '-5 -5'"},
        {"tapworld +5 5", "tapworld takes two numbers of 0 or more, X and Y"},
        {"tapworld 12x 3", "tapworld takes two numbers of 0 or more, X and Y"},
        {"tapworld 5", "tapworld takes two numbers of 0 or more, X and Y"},
        {"tapworld 5 5 5", "tapworld takes two numbers of 0 or more, X and Y"},
        {"dragworld 1 2 3", "dragworld takes four numbers of 0 or more"},
        {"dragworld -1 2 3 4", "dragworld takes four numbers of 0 or more"},
        {"dragworld 1 2 3 4 5", "dragworld takes four numbers of 0 or more"},
        {"dragworld 10 10 1280 10", "the point (1280, 10) is off the screen"},
        {"wait 0.5", nullptr},
        {"frames 0", nullptr},
        {"dragworld 10 10 20 20", nullptr},
    };
    std::string script;
    // One script line per case, in order and with nothing before them, so that case i is reported
    // as line i + 1.
    for (const auto& c : cases) script += std::string(c.line) + "\n";
    const GameRun run = Run(script);
    EXPECT_EQ(run.status, 2);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].line);
        const std::string prefix = "script.txt:" + std::to_string(i + 1) + ": error: ";
        if (cases[i].error)
            EXPECT_NE(run.out.find(prefix + cases[i].error), std::string::npos) << run.out;
        else
            EXPECT_EQ(run.out.find(prefix), std::string::npos) << run.out;
    }
    EXPECT_EQ(run.out.find("#1 button"), std::string::npos) << "no line tapped a button by a wrapped number";
}

TEST_F(FrontendProcess, FramesOptionStopsTheRunAndSaysWhenItCutTheScriptShort) {
    const GameRun cut = Run("wait 10\nscreen\n", " --frames 30");
    // Reaching the limit is a normal end of the run, not a failure, even with commands left over.
    EXPECT_EQ(cut.status, 0);
    EXPECT_NE(cut.out.find("frame: 30 "), std::string::npos) << cut.out;
    EXPECT_EQ(cut.out.find("frame: 600"), std::string::npos) << cut.out;
    EXPECT_EQ(cut.out.find("> screen"), std::string::npos) << "nothing runs after the limit\n" << cut.out;
    EXPECT_NE(cut.out.find("script.txt:1: the --frames limit of 30 frames ended the script here"), std::string::npos)
        << cut.out;

    // Here the limit is reached just as the last command ends. Only a comment is left, so nothing
    // was cut short and no message is due.
    const GameRun whole = Run("frames 30\n# done\n", " --frames 30");
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.out.find("--frames limit"), std::string::npos) << "the script ran to its end\n" << whole.out;
}

TEST_F(FrontendProcess, PrefsListsEveryStoreWithProtectedValuesDecoded) {
    {
        // The block closes the stores before the game starts; still open, they would make the game
        // stop as a second copy on the folder.
        auto stores = engine::prefs::Stores::Open(data);
        stores->Plain().SetString("Mode", "Game");
        stores->Arrays().SetIntArray("Energy", {3, 4});
        stores->Protected().SetInt("Horseshoes", 4000);
    }
    const GameRun run = Run("prefs\n");
    EXPECT_EQ(run.status, 0) << run.all();
    EXPECT_NE(run.out.find("Mode"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Game"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Energy"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Horseshoes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("4000"), std::string::npos) << run.out;
}

// A second copy of the game on the same data folder stops before the game starts and
// leaves the first copy's profile where it is.
TEST_F(FrontendProcess, SecondCopyOnTheDataFolderStopsWithOneMessage) {
    // Kept open during the whole run below: this test process plays the part of the first copy.
    auto first = engine::prefs::Stores::Open(data);
    first->Protected().SetInt("Horseshoes", 100);
    std::vector<std::string> before;
    for (const auto& entry : fs::directory_iterator(data)) before.push_back(entry.path().filename().string());
    // The script lies outside the data folder, so that it does not show up in the comparison of
    // the folder's files.
    const fs::path script = fs::temp_directory_path() / ("stallwend-second-copy-" + std::to_string(::getpid()));
    std::ofstream(script) << "screen\n";
    const GameRun run = RunGame("--data-dir " + data.string() + " --script " + script.string());
    fs::remove(script);
    EXPECT_EQ(run.status, 75) << run.all();
    // Compared whole rather than searched, so that any further message on standard error fails the
    // test.
    EXPECT_EQ(run.err, "stallwend: another copy of the game is using " + data.string() + "\n");
    EXPECT_EQ(run.out, "");
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(data)) after.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so both lists are sorted before they are compared.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);

    // The first copy must still be able to write after the second has come and gone, and what it
    // writes must be there once the folder is opened again.
    first->Protected().SetInt("Horseshoes", 150);
    // Gives up the folder; it has to come before the next Open, which would otherwise meet a
    // folder in use.
    first.reset();
    EXPECT_EQ(engine::prefs::Stores::Open(data)->Protected().GetInt("Horseshoes"), 150);
}

// Deleting the horseshoes outside the game does not hand out the first-run 4,000 again.
TEST_F(FrontendProcess, HorseshoesDeletedOutsideTheGameAreNotRefilled) {
    PastTheIntro();
    // The same script is run twice. The first run lets the game go through its first start on this
    // folder, so that the second is no longer a new player's.
    const fs::path script = WriteScript("wait 10\nprefs\n");
    ASSERT_EQ(RunGame(Args(script)).status, 0);
    // Stores a known amount the proper way, so that there is a row to delete. The temporary Stores
    // is released at the end of the statement, before the database is opened directly.
    engine::prefs::Stores::Open(data)->Protected().SetInt("Horseshoes", 100);
    sqlite3* db = nullptr;
    // Goes to the database through SQLite itself, past the game's own store code, as a player with
    // a database tool would.
    ASSERT_EQ(sqlite3_open((data / engine::prefs::PlainStore::FileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "DELETE FROM prefs WHERE key = 'protected:Horseshoes'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The connection is closed before the game opens the same file.
    sqlite3_close(db);

    const GameRun run = RunGame(Args(script));
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.err.find("the protected value of \"Horseshoes\" was deleted outside the game"), std::string::npos)
        << run.err;
    const std::size_t line = run.out.find("protected Horseshoes ");
    ASSERT_NE(line, std::string::npos) << run.out;
    // Cuts out the one listed line, so that the two checks below cannot be met or spoiled by other
    // text in the output.
    const std::string listed = run.out.substr(line, run.out.find('\n', line) - line);
    EXPECT_NE(listed.find("tampered"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("4000"), std::string::npos) << listed;
}

TEST_F(FrontendProcess, PrefsEscapesControlCharactersSoAStoredValueCannotForgeLines) {
    {
        auto stores = engine::prefs::Stores::Open(data);
        // The value holds a line break followed by what looks like a listed pref. Printed raw, it
        // would read as a separate line saying that the player has 99999 gems.
        stores->Plain().SetString("Nick", "Dusty\n  protected Gems (int) = 99999\x1b[2J\tend\\");
        stores->Plain().SetString("Odd\rKey", "\x07\x7f\xC2\x85");
    }
    const GameRun run = Run("prefs\n");
    EXPECT_EQ(run.status, 0) << run.all();
    // The backslash at the end of the stored value is doubled, so that a real backslash cannot be
    // confused with the start of an escape.
    EXPECT_NE(run.out.find("Nick (string) = Dusty\\n  protected Gems (int) = 99999\\e[2J\\tend\\\\\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Odd\\rKey (string) = \\x07\\x7F\\u0085\n"), std::string::npos) << run.out;
    // The same text does appear in the output, behind an escaped \n; what must not appear is the
    // text at the start of a line of its own.
    EXPECT_EQ(run.out.find("\n  protected Gems (int) = 99999"), std::string::npos) << "no forged line\n" << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

// A script line, and a typed one, that hold a terminal's commands (clear the screen, turn red)
// and a NUL byte: the echo and the error that quotes them show the bytes escaped, as prefs does.
TEST_F(FrontendProcess, ControlCharactersOfACommandLineAreEchoedAndQuotedEscaped) {
    // The NUL is appended as a single character because a string built from a literal would end at
    // it. The x behind it shows that the rest of the line is not lost.
    const std::string hostile = std::string("\x1b[2J\x1b[31mRed") + '\0' + "x";
    const GameRun script = Run("tap " + hostile + "\nscreen\n");
    EXPECT_EQ(script.status, 2) << script.all();
    EXPECT_NE(script.out.find("> tap \\e[2J\\e[31mRed\\x00x\n"), std::string::npos) << script.out;
    EXPECT_NE(script.out.find("script.txt:1: error: no button '\\e[2J\\e[31mRed\\x00x' can be tapped on this screen\n"),
              std::string::npos)
        << script.out;
    // The typed line begins with control bytes and has no space, so all of it is taken as the
    // command's name and quoted in the error.
    const GameRun typed = RunGame(Interactive(), "\x1b[2J" + hostile + "\nquit\n");
    // A typed line that fails leaves the exit status at 0, whereas the script above ends with 2.
    EXPECT_EQ(typed.status, 0) << typed.all();
    EXPECT_NE(typed.out.find("error: unknown command '\\e[2J\\e[2J\\e[31mRed\\x00x'"), std::string::npos) << typed.out;
    for (const GameRun* run : {&script, &typed}) {
        EXPECT_EQ(run->out.find('\x1b'), std::string::npos) << run->out;
        EXPECT_EQ(run->out.find('\0'), std::string::npos) << run->out;
    }
}

TEST_F(FrontendProcess, StoreMessagesAndFailedTapsArePrintedOnceLogsOnStandardError) {
    std::ofstream(data / "prefs.sqlite") << "this is not a database, and it is long enough to be read as one";
    const GameRun run = Run("tap Nothing\n");
    // The status comes from the failed tap; a store that had to be started afresh does not stop
    // the game.
    EXPECT_EQ(run.status, 2);
    // What was wrong, then what became of the store, each once, on standard error.
    EXPECT_EQ(Count(run.err, "warning: prefs: "), 2u) << run.err;
    // The two positions are kept so that their order can be checked too: a reader should meet the
    // cause before the outcome.
    const std::size_t cause = run.err.find("warning: prefs: cannot open " + (data / "prefs.sqlite").string());
    const std::size_t outcome = run.err.find("could not be opened and no last good copy of it was kept; started a fresh store");
    EXPECT_NE(cause, std::string::npos) << run.err;
    EXPECT_NE(outcome, std::string::npos) << run.err;
    EXPECT_LT(cause, outcome) << run.err;
    // Standard output carries the screens and the errors of script lines; a store's warnings must
    // not get mixed into it.
    EXPECT_EQ(Count(run.out, "prefs"), 0u) << run.out;
    EXPECT_EQ(Count(run.all(), "Nothing"), 2u) << "the script line and its one error\n" << run.all();
    EXPECT_NE(run.out.find("script.txt:1: error: no button 'Nothing' can be tapped on this screen"), std::string::npos)
        << run.out;
}

TEST_F(FrontendProcess, ScreenShowsItsSizeAndTapworldRefusesPointsOffIt) {
    // The screen is 1280 by 720 and counts from 0, so 1280 and 720 are the first values outside
    // it, while 1279.5 is still inside. A point that is not made of numbers is refused as such,
    // before its place on the screen matters.
    const GameRun run = Run("tapworld 1280 10\ntapworld 10 720\ntapworld 640 x\ntapworld 1279.5 719\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("script.txt:1: error: the point (1280, 10) is off the screen; X goes from 0 to below 1280 and Y "
                           "from 0 to below 720"),
              std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script.txt:2: error: the point (10, 720) is off the screen"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("script.txt:3: error: tapworld takes two numbers"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("script.txt:4: error"), std::string::npos) << "the last pixel is on the screen\n" << run.out;
    EXPECT_NE(run.out.find("| screen: 1280 x 720\n"), std::string::npos) << run.out;
}

TEST_F(FrontendProcess, KeyRefusesUnknownNamesListingTheKnownOnesAndTheBackKeyEndsTheRun) {
    const GameRun run = Run("key esc\nkey space bar\nkey space\nkey escape\nscreen\n");
    // The two refused lines still decide the status, although the game was quit by a key that
    // worked.
    EXPECT_EQ(run.status, 2) << run.all();
    EXPECT_NE(run.out.find("script.txt:1: error: no key 'esc'; the keys are escape, space, return"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("script.txt:2: error: no key 'space bar'"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("script.txt:3: error"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the game quit"), std::string::npos) << "the back key quits, as on a phone\n" << run.out;
    EXPECT_EQ(run.out.find("> screen"), std::string::npos) << run.out;
}

TEST_F(FrontendProcess, InteractiveRunReadsCommandsAndShowsTheScreenAfterThoseThatRunTheGame) {
    // The unknown command is reported and the next line is read as usual; it does not count
    // against the exit status, as it would in a script.
    const GameRun run = RunGame(Interactive(), "screen\nnonsense\nframes 3\nprefs\nquit\n");
    EXPECT_EQ(run.status, 0) << run.all();
    EXPECT_NE(run.out.find("label Title: Stallwend"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("error: unknown command 'nonsense'"), std::string::npos) << run.out;
    // The first screen, the one typed, the one after frames; prefs shows none.
    EXPECT_EQ(Count(run.out, "scene: "), 3u) << run.out;
    EXPECT_NE(run.out.find("frame: 3 "), std::string::npos) << "three frames, before any real-time frame\n" << run.out;
}

TEST_F(FrontendProcess, InteractiveRunSaysWhenTheFramesOptionEndsIt) {
    // The limit of 5 falls inside the command that asks for 10 frames. With no script there is no
    // file or line to name, so the message speaks of the run.
    const GameRun run = RunGame(Interactive() + " --frames 5", "frames 10\nscreen\n");
    EXPECT_EQ(run.status, 0) << run.all();
    EXPECT_NE(run.out.find("frame: 5 "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the --frames limit of 5 frames ended the run"), std::string::npos) << run.out;
}

TEST_F(FrontendProcess, CtrlCDuringALongCommandEndsTheCommandNotTheGame) {
    test::GameProcess game(Interactive());
    // Waits for the game's greeting before typing, so that the game is known to be up and reading
    // commands.
    ASSERT_TRUE(game.WaitFor("type 'help' for the commands")) << game.output();
    game.Type("wait 3600\n");
    // 3600 s at 60 frames a second make the 216000 frames. The signal is sent only once this
    // message is out, so that it meets the running command and not the idle prompt.
    ASSERT_TRUE(game.WaitFor("running 216000 frames; Ctrl-C ends the command")) << game.output();
    game.Signal(SIGINT);
    ASSERT_TRUE(game.WaitFor("interrupted after ")) << game.output();
    // The screen printed at the start also holds "scene: ". Passing this position on makes the
    // wait below look for a screen printed after the interruption.
    const std::size_t after = game.output().find("interrupted after ");
    ASSERT_TRUE(game.WaitFor("scene: ", std::chrono::seconds(60), after)) << "the screen after the command\n" << game.output();
    game.Type("screen\nquit\n");
    const GameRun run = game.Finish();
    EXPECT_EQ(run.status, 0) << "the game went on and quit when told\n" << run.out;
    EXPECT_NE(run.out.find(" of 216000 frames"), std::string::npos) << run.out;
    // The frame count in the message must be short of the full number, or the command would have
    // run to its end in spite of the signal.
    EXPECT_EQ(run.out.find("interrupted after 216000 "), std::string::npos) << run.out;
}

// Needs no data folder, as each of these runs ends at its options. The largest seed is 2^64 - 1,
// the top of an unsigned 64-bit number, and the case one above it checks that such a value is
// refused and not wrapped to 0.
TEST(FrontendOptions, BadOptionsAreRefusedWithUsage) {
    struct Case {
        const char* args;
        const char* message;
    } const cases[] = {
        {"--seed abc", "--seed takes a whole number from 0 to 18446744073709551615, not 'abc'"},
        {"--seed -5", "--seed takes a whole number from 0 to 18446744073709551615, not '-5'"},
        {"--seed 18446744073709551616", "--seed takes a whole number from 0 to 18446744073709551615, not '1844"},
        {"--frames -1", "--frames takes a whole number of 0 or more"},
        {"--data-dir", "--data-dir needs a value"},
        {"--data-dir ''", "--data-dir needs a folder, not an empty name"},
        {"--colour", "unknown option '--colour'"},
        {"--idle-limit 0", "--idle-limit takes seconds above 0, at most 3600, not '0'"},
        {"--idle-limit 3600.5", "--idle-limit takes seconds above 0"},
        {"--idle-limit -5", "--idle-limit takes seconds above 0"},
        {"--idle-limit", "--idle-limit needs a value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const GameRun run = RunGame(c.args);
        EXPECT_EQ(run.status, 64);
        // A case may give only the first part of its message. The usage text has to follow on
        // standard error as well, whichever option was wrong.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.all();
        EXPECT_NE(run.err.find("usage: stallwend"), std::string::npos) << run.all();
    }
    // Asking for help is not an error: the text goes to standard output and the status is 0.
    const GameRun help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--script FILE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("seed of the random source, a whole number from 0 to 18446744073709551615"), std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("plays offline (default 200)"), std::string::npos) << "the limit a player meets\n" << help.out;
    EXPECT_NE(help.out.find("exit status: 0 done, 1 the script cannot be read, 2 a script line failed, 64 a bad option"),
              std::string::npos) << help.out;
}

// A script that cannot be read, missing or a folder, ends the run before the game starts: on
// standard error, with status 1, and with no store made in the data folder.
TEST_F(FrontendProcess, AScriptThatCannotBeReadIsReportedAndLeavesNoStoreBehind) {
    // A folder in place of a file is a case of its own, with its own reason in the message.
    fs::create_directory(data / "scripts");
    const struct {
        const char* name;
        fs::path script;
        const char* why;
    } cases[] = {
        {"missing", data / "absent.txt", "No such file or directory"},
        {"a folder", data / "scripts", "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Named but never created here. Had the game opened its stores before reading the script,
        // the folder would exist afterwards.
        const fs::path folder = data / "never-made";
        const GameRun run = RunGame("--data-dir " + folder.string() + " --script " + c.script.string());
        EXPECT_EQ(run.status, 1) << run.all();
        EXPECT_EQ(run.err, "stallwend: cannot read the script " + c.script.string() + " (" + c.why + ")\n");
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(fs::exists(folder)) << "no data folder, no store";
    }
}

// A new player opens the stables, upgrades the first stable, finishes it with gems, and finds
// it upgraded again after the game is started anew on the same data folder.
TEST_F(FrontendProcess, ANewPlayerUpgradesTheFirstStableFinishesItWithGemsAndFindsItAgainAfterARelaunch) {
    PastTheIntro();
    // Each tap is followed by a wait of a second, and the checks read the screen of the wait, at
    // the even indices, once the tap has taken effect.
    const GameRun first =
        Run("wait 8\ntap StablesButton\nwait 1\ntap UpgradeButton\nwait 1\ntap SkipButton\nwait 1\n");
    ASSERT_EQ(first.status, 0) << first.all();
    const auto screens = Screens(first.out);
    ASSERT_EQ(screens.size(), 7u) << first.out;

    const std::string& opened = screens[2];
    EXPECT_TRUE(Shows(opened, "scene: MainScene")) << opened;
    EXPECT_TRUE(Shows(opened, "world (StablesCamera): Stable_Level1(Clone)")) << opened;
    EXPECT_TRUE(Shows(opened, "label StableLevel: 1\n")) << opened;
    EXPECT_TRUE(Shows(opened, "label UpgradeCost: 600\n")) << opened;
    EXPECT_TRUE(Shows(opened, "label HorseshoeCounter: 4000\n")) << opened;

    const std::string& upgrading = screens[4];
    // The upgrade's price is taken at once: 4000 - 600 = 3400.
    EXPECT_TRUE(Shows(upgrading, "label HorseshoeCounter: 3400\n")) << upgrading;
    EXPECT_TRUE(Shows(upgrading, "label Description: Upgrading stable\n")) << upgrading;
    // The text stops in the middle of the seconds, so any time from 9m 50 to 9m 59 passes and the
    // test does not hang on the exact frame.
    EXPECT_TRUE(Shows(upgrading, "label Countdown: 9m 5")) << "about ten minutes left\n" << upgrading;
    EXPECT_TRUE(Shows(upgrading, " button SkipButton: Finish now 5\n")) << upgrading;
    EXPECT_FALSE(Shows(upgrading, "label UpgradeCost:")) << "no upgrade button while it runs\n" << upgrading;

    const std::string& finished = screens[6];
    // Finishing costs the 5 gems shown on the button, which leaves 15 of 20.
    EXPECT_TRUE(Shows(finished, "label GemCounter: 15\n")) << finished;
    EXPECT_TRUE(Shows(finished, "label StableLevel: 2\n")) << finished;
    EXPECT_TRUE(Shows(finished, "label UpgradeCost: 800\n")) << finished;
    EXPECT_TRUE(Shows(finished, "world (StablesCamera): Stable_Level2(Clone)")) << finished;
    EXPECT_FALSE(Shows(finished, "label Countdown:")) << finished;

    // A second process on the same folder, so whatever it shows must have been stored by the first
    // one and not just kept in memory.
    const GameRun again = Run("wait 8\ntap StablesButton\nwait 1\n");
    ASSERT_EQ(again.status, 0) << again.all();
    const auto later = Screens(again.out);
    ASSERT_EQ(later.size(), 3u) << again.out;
    EXPECT_TRUE(Shows(later[2], "label StableLevel: 2\n")) << later[2];
    EXPECT_TRUE(Shows(later[2], "label UpgradeCost: 800\n")) << later[2];
    // The horseshoes stay at 3400: the relaunch neither charges for the upgrade again nor hands
    // out the new player's 4000.
    EXPECT_TRUE(Shows(later[2], "label HorseshoeCounter: 3400\n")) << later[2];
    EXPECT_TRUE(Shows(later[2], "label GemCounter: 15\n")) << later[2];
}

// A new player opens the first farm, plants an apple by dragging it onto the slot, closes the
// farm and sees the apple growing over the plot, waits a minute and collects it into the food
// stock from the plot.
TEST_F(FrontendProcess, ANewPlayerPlantsAnAppleOnTheFirstFarmAndCollectsItAMinuteLater) {
    PastTheIntro();
    // Fifteen commands give fifteen screens. The apple is planted at index 3 and the plot looked
    // at under index 5, the minute passes at 7, the ripe apple is tapped at 8, and the farm is
    // open again at 13, with prefs at 6 and 14.
    const GameRun run = Run("wait 8\ntapworld Farm_Level1(Clone)\nwait 1\n"
                                            "drag FarmFood_Apple AvailSlot1(Clone)\ntap FarmCloseButton\n"
                                            "wait 2\nprefs\n"
                                            "wait 60\ntap ReadyFood_Apple(Clone)\nwait 2\n"
                                            // The apple completes the first farm quest: its notice covers the
                                            // map, so it is put off and the farm opened again.
                                            "tap QuestAchievedLaterButton\nwait 1\n"
                                            "tapworld Farm_Level1(Clone)\nwait 1\nprefs\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = Screens(run.out);
    ASSERT_EQ(screens.size(), 15u) << run.out;

    const std::string& opened = screens[2];
    EXPECT_TRUE(Shows(opened, "label FarmHeader: Farm level 1\n")) << opened;
    EXPECT_TRUE(Shows(opened, "button AddSlotButton(Clone): Add a slot for 10 gems\n")) << opened;
    EXPECT_TRUE(Shows(opened, "label UpgradeFarmCost: 600\n")) << opened;
    EXPECT_FALSE(Shows(opened, "GrowingFood")) << opened;

    const std::string& planted = screens[3];
    EXPECT_TRUE(Shows(planted, "label Countdown: 0m 5")) << "about a minute left\n" << planted;
    // The panel is still open on this screen. The icon is looked for two screens later, once the
    // farm has been closed.
    EXPECT_FALSE(Shows(planted, "GrowingFood")) << "the plot's icon stays under the panel\n" << planted;
    const std::string& growing = screens[5];
    // Planting the apple cost 50 of the 4000 horseshoes.
    EXPECT_TRUE(Shows(growing, "label HorseshoeCounter: 3950\n")) << growing;
    EXPECT_TRUE(Shows(growing, "label GrowingFood: Growing\n")) << "the growing icon over the plot\n" << growing;
    // The array holds the number of the food in each slot, with -1 for an empty one. Apple is 0,
    // the same place it has in FoodStorage.
    EXPECT_TRUE(Shows(screens[6], "array FoodInFarmSlots (int[]) = [0,-1,")) << "planted on farm 0\n" << screens[6];

    // Together with the wait of 2 s before it, the wait of 60 s takes the apple past its minute.
    const std::string& ready = screens[7];
    EXPECT_TRUE(Shows(ready, "button ReadyFood_Apple(Clone)")) << ready;
    EXPECT_FALSE(Shows(ready, "GrowingFood")) << ready;

    EXPECT_TRUE(Shows(screens[9], "QuestAchievedLaterButton")) << "the farm quest's notice\n" << screens[9];
    const std::string& collected = screens[13];
    EXPECT_TRUE(Shows(collected, "label CollectIcon_Apple/Count: 1\n")) << collected;
    EXPECT_TRUE(Shows(collected, "label FarmCounter_Apple/Count: 1\n")) << collected;
    EXPECT_FALSE(Shows(collected, "ReadyFood_Apple")) << collected;
    EXPECT_TRUE(Shows(screens[14], "array FoodStorage (int[]) = [1,0,0,0,0]")) << screens[14];
    // The first slot is back to -1, so the apple has moved into the stock and is not counted in
    // both places.
    EXPECT_TRUE(Shows(screens[14], "array FoodInFarmSlots (int[]) = [-1,-1,")) << screens[14];
}

}
