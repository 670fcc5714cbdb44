#include "tests/support/GameProcess.h"
#include "tests/support/ScriptFolder.h"
#include "tests/support/ScriptScreens.h"

#include "core/banks/OwedCredits.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/ProtectedStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using test::ScreenHas;
using test::ScriptScreens;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// 3 KB of the file's middle overwritten, as a bad sector would leave it.
void DamageMiddle(const fs::path& file) {
    std::string bytes = ReadBytes(file);
    const std::size_t from = bytes.size() / 2;
    for (std::size_t i = from; i < std::min(bytes.size(), from + 3000); ++i) bytes[i] = static_cast<char>(i * 7 + 3);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What the text says was kept at (the rest of its line), or empty.
fs::path KeptAt(const std::string& printed, const std::string& marker) {
    const std::size_t at = printed.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t from = at + marker.size();
    return printed.substr(from, printed.find('\n', from) - from);
}

// How many changes the game said at its end that it could not save, and why, on the screen and
// on standard error alike; -1 when it did not say so.
int UnsavedAtEnd(const test::GameRun& run, const std::string& why) {
    const std::regex said("\nThe game ended with ([0-9]+) values? it could not save: " + why + "\n");
    std::smatch onScreen, onError;
    const std::string err = "\n" + run.err;
    if (!std::regex_search(run.out, onScreen, said) || !std::regex_search(err, onError, said) ||
        onScreen[1] != onError[1])
        return -1;
    return std::stoi(onScreen[1]);
}

// The last step a killed run's step log holds: the one it was killed at.
std::string LastStep(const std::string& steps) {
    const std::size_t at = steps.size() < 2 ? std::string::npos : steps.rfind('\n', steps.size() - 2);
    return steps.substr(at == std::string::npos ? 0 : at + 1);
}

// Whether a run killed (or not) after the steps told what its note held: the note was removed, and
// a killed run was killed after that (what a killed run printed may be lost with its buffers).
bool NoteToldBefore(const std::string& steps, const fs::path& note, bool wasKilled) {
    const std::string gone = "unlink " + note.string() + "\n";
    const std::size_t at = steps.find(gone);
    return at != std::string::npos && (!wasKilled || at + gone.size() < steps.size());
}

// How many of the screens tell the text on the loading screen.
int ScreensTelling(const std::vector<std::string>& screens, const std::string& said) {
    int told = 0;
    for (const std::string& screen : screens) told += ScreenHas(screen, "label SaveNotice: " + said) ? 1 : 0;
    return told;
}

// Every name in the folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) contents[entry.path().filename().string()] = ReadBytes(entry.path());
    return contents;
}

// Every name in the folder with its permissions, as `ls -l` shows them.
std::map<std::string, std::string> FolderModes(const fs::path& folder) {
    std::map<std::string, std::string> modes;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::perms p = fs::symlink_status(entry.path()).permissions();
        std::string shown;
        for (const auto& [bit, letter] : {std::pair{fs::perms::owner_read, 'r'}, {fs::perms::owner_write, 'w'},
                                          {fs::perms::owner_exec, 'x'}, {fs::perms::group_read, 'r'},
                                          {fs::perms::group_write, 'w'}, {fs::perms::group_exec, 'x'},
                                          {fs::perms::others_read, 'r'}, {fs::perms::others_write, 'w'},
                                          {fs::perms::others_exec, 'x'}})
            shown += (p & bit) != fs::perms::none ? letter : '-';
        modes[entry.path().filename().string()] = shown;
    }
    return modes;
}

// The modes of a file that its owner may only read, and of one that he may write.
constexpr fs::perms ReadOnlyMode = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
constexpr fs::perms WritableMode = ReadOnlyMode | fs::perms::owner_write;

// The device key lost: deleted (missing), or emptied (damaged).
struct KeyLoss {
    const char* name;
    bool emptied;
    const char* word;

    void Harm(const fs::path& folder) const {
        fs::remove(folder / "device.key");
        if (emptied) std::ofstream(folder / "device.key", std::ios::trunc);
    }
    // What the loading screen says of it.
    std::string Said() const {
        return "The key that vouches for your horseshoes, gems and other protected values (device.key) was " +
               std::string(word) + ", so they could not be checked and were reset";
    }
};
const KeyLoss KeyLosses[] = {{"deleted", false, "missing"}, {"emptied", true, "damaged"}};

// A copy of a folder as it is now, put back on each call and once more when the copy goes.
class FolderKept {
public:
    explicit FolderKept(fs::path folder) : folder_(std::move(folder)), kept_(folder_.string() + "-kept") {
        fs::remove_all(kept_);
        fs::copy(folder_, kept_, fs::copy_options::recursive);
    }
    FolderKept(const FolderKept&) = delete;
    FolderKept& operator=(const FolderKept&) = delete;
    ~FolderKept() {
        PutBack();
        fs::remove_all(kept_);
    }
    void PutBack() const {
        fs::remove_all(folder_);
        fs::copy(kept_, folder_, fs::copy_options::recursive);
    }

private:
    fs::path folder_;
    fs::path kept_;
};

// A returning player settled on the map with 1,234 horseshoes, who has played once: the game
// keeps a last good copy of the save beside it. The save itself holds 1,500, earned after.
class SaveRecoveryScript : public test::ScriptFolder {
protected:
    void SetUp() override {
        Prepare([](engine::Runtime& rt) {
            test::StoreSettledOnTheMap(rt);
            rt.GetProtectedPrefs().SetInt("Horseshoes", 1234);
        });
        const test::GameRun first = Run("wait 8\n");
        ASSERT_EQ(first.status, 0) << first.all();
        ASSERT_TRUE(fs::exists(data / "prefs.sqlite.bak")) << first.all();
        // Earned after the last copy: what a restore loses.
        Store([](engine::Runtime& rt) { rt.GetProtectedPrefs().SetInt("Horseshoes", 1500); });
    }
    // A full disk and a read-only folder are mounted in the run's own mount namespace, since
    // permission bits stop no root; where the system grants no such namespace, the test skips.
    void SkipWithoutMounts() {
        std::string why;
        if (!test::MountsAllowed(why)) GTEST_SKIP() << "needs a mount namespace of its own: " << why;
    }
    // Shell commands that put the folder on a disk of its own (1 MiB of memory) and fill that disk.
    std::string OnAFullDisk() const {
        const std::string folder = data.string();
        return "kept=$(mktemp -d) && cp -a " + folder + "/. \"$kept\" && mount -t tmpfs -o size=1m tmpfs " + folder +
               " && cp -a \"$kept\"/. " + folder + " && rm -rf \"$kept\" && { cat /dev/zero > " + folder +
               "/filler 2>/dev/null || true; }";
    }
    // Shell commands that make the folder read-only, as a read-only disk would.
    std::string ReadOnly() const {
        return "mount --bind " + data.string() + " " + data.string() + " && mount -o remount,bind,ro " + data.string();
    }

    // Kills a launch at each of its steps in turn, from the first on, each time on the folder as it is
    // now, harmed afresh, and launches it again. What `said` tells on the loading screen is told by
    // the killed launch when its steps removed `note` (its loading screen stood its time and handed
    // on; what a killed run printed may be lost with its buffers), else once by the next launch, and
    // never by the one after. `check` looks at the next launch's screens. The walk ends with a launch
    // not killed or one that told it (later steps leave nothing to tell), and leaves the folder as it was.
    void WalkKills(const std::function<void(const fs::path&)>& harm, const fs::path& note, const std::string& said,
                   const std::function<void(const std::vector<std::string>&)>& check) {
        const FolderKept pristine(data);
        for (int step = 1;; ++step) {
            SCOPED_TRACE("killed at step " + std::to_string(step));
            pristine.PutBack();
            harm(data);
            std::string steps;
            const test::GameRun killed = test::RunGameKilledAtStep(step, Args(WriteScript("wait 1\nwait 8\n")), steps);
            const bool wasKilled = killed.status == 128 + SIGKILL;
            EXPECT_TRUE(wasKilled || killed.status == 0) << killed.all();
            SCOPED_TRACE(wasKilled ? "at " + LastStep(steps) : "not killed");
            const test::GameRun next = Run("wait 1\nwait 8\n");
            ASSERT_EQ(next.status, 0) << next.all();
            const auto screens = ScriptScreens(next.out);
            ASSERT_EQ(screens.size(), 2u) << next.out;
            const bool toldBefore = NoteToldBefore(steps, note, wasKilled);
            EXPECT_EQ(ScreensTelling(screens, said), toldBefore ? 0 : 1)
                << (toldBefore ? "told by the killed launch already\n" : "to be told by the next launch\n") << steps
                << killed.out << next.out;
            check(screens);
            if (!toldBefore) {
                const test::GameRun after = Run("wait 1\n");
                EXPECT_FALSE(ScreenHas(after.out, "label SaveNotice:")) << "told once only\n" << after.out;
            }
            if (!wasKilled || toldBefore || HasFailure()) break;
        }
    }

    // Plays the script as a player does (without root's powers over files) on the save made
    // read-only: the run ends with what it could not save, the toast says that the save is
    // read-only, and every file of the folder is left as it was found, bytes and modes, none made.
    test::GameRun PlayTheSaveReadOnly(const fs::path& script) {
        fs::permissions(data / "prefs.sqlite", ReadOnlyMode);
        const auto bytes = FolderBytes(data);
        const auto modes = FolderModes(data);
        test::GameRun run = test::RunGameUnderPermissions(Args(script));
        EXPECT_EQ(run.status, 74) << run.all();
        EXPECT_TRUE(ScreenHas(run.out, "label InfoLabel: Your progress cannot be saved right now: your saved game "
                                       "(prefs.sqlite) is read-only.")) << run.out;
        EXPECT_EQ(FolderModes(data), modes) << "no mode changed";
        EXPECT_EQ(FolderBytes(data), bytes) << "nothing made, moved or written";
        return run;
    }

    static constexpr const char* Script = "wait 1\nwait 3\nwait 8\n";
    // To the map, where the player turns the sound off in the settings: a change to keep.
    static constexpr const char* TurnsTheSoundOff =
        "wait 1\nwait 8\ntap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\ntap SoundSwitch\nwait 1\n";
};

TEST_F(SaveRecoveryScript, ADamagedSaveIsRestoredFromItsLastGoodCopyAndThePlayerIsTold) {
    DamageMiddle(data / "prefs.sqlite");
    const test::GameRun run = Run(Script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::string said = "Your saved game was damaged and has been restored from ";
    EXPECT_NE(run.err.find("\n" + said), std::string::npos) << "one line of its own on standard error\n" << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "scene: Trans")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + said)) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[1], "label SaveNotice: " + said)) << "still up after 4 s\n" << screens[1];
    EXPECT_TRUE(ScreenHas(screens[2], "scene: MainScene")) << screens[2];
    EXPECT_TRUE(ScreenHas(screens[2], "label HorseshoeCounter: 1234\n")) << "the copy's horseshoes\n" << screens[2];

    // The damaged file is kept beside, and the next launch finds a sound save and says nothing.
    bool kept = false;
    for (const auto& entry : fs::directory_iterator(data))
        kept = kept || entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
    EXPECT_TRUE(kept);
    const test::GameRun again = Run("wait 8\n");
    ASSERT_EQ(again.status, 0) << again.all();
    EXPECT_EQ(again.err.find("damaged"), std::string::npos) << again.err;
    EXPECT_TRUE(ScreenHas(again.out, "label HorseshoeCounter: 1234\n")) << again.out;
}

TEST_F(SaveRecoveryScript, WithoutAGoodCopyTheGameStartsAfreshAndSaysWhereTheDamagedFileAndTheCopyAre) {
    DamageMiddle(data / "prefs.sqlite");
    std::ofstream(data / "prefs.sqlite.bak", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    const test::GameRun run = Run(Script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::string said = "Your saved game was damaged and its last good copy could not be used either, so the "
                             "game starts afresh. The damaged file was kept at " + (data / "prefs.sqlite.corrupt-").string();
    EXPECT_NE(run.err.find("\n" + said), std::string::npos) << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + said)) << screens[0];
    const std::string notice = KeptAt(run.err, "The damaged file was kept at ").string();
    const std::string joint = " and the copy at ";
    const std::size_t at = notice.find(joint);
    ASSERT_NE(at, std::string::npos) << notice;
    const fs::path damaged = notice.substr(0, at), copy = notice.substr(at + joint.size());
    EXPECT_EQ(damaged.parent_path(), data);
    EXPECT_TRUE(fs::exists(damaged)) << damaged;
    EXPECT_TRUE(copy.filename().string().starts_with("prefs.sqlite.bak.unusable-")) << copy;
    EXPECT_EQ(ReadBytes(copy), std::string(4096, 'x')) << "the copy as it was";
    // On standard error, what was wrong before what became of the save.
    EXPECT_LT(run.err.find("prefs: cannot open"), run.err.find("started a fresh store")) << run.err;
}

// A save found empty (0 bytes) beside its last good copy is damaged: it is kept aside as it was
// found, the 0 bytes and its log untouched, and the copy restored.
TEST_F(SaveRecoveryScript, AnEmptySaveIsKeptAsideAsTheZeroBytesFoundAndRestoredFromItsCopy) {
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with its log" : "without its log");
        if (!withLog) fs::remove(data / "prefs.sqlite-wal");
        std::ofstream(data / "prefs.sqlite", std::ios::binary | std::ios::trunc);
        const std::string log = withLog ? ReadBytes(data / "prefs.sqlite-wal") : "";
        const test::GameRun run = Run(Script);
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 3u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: Your saved game was damaged and has been restored from "))
            << screens[0];
        EXPECT_TRUE(ScreenHas(screens[2], "label HorseshoeCounter: 1234\n")) << "the copy's horseshoes\n" << screens[2];
        const fs::path aside = KeptAt(run.err, "); moved it to ");
        ASSERT_TRUE(aside.filename().string().starts_with("prefs.sqlite.corrupt-")) << run.err;
        EXPECT_EQ(fs::file_size(aside), 0u) << aside;
        EXPECT_EQ(fs::exists(aside.string() + "-wal"), withLog) << aside;
        if (withLog) {
            EXPECT_EQ(ReadBytes(aside.string() + "-wal"), log) << "its log as it was";
        }
    }
}

// A save deleted (a player's cleanup, a sync tool) beside its last good copy is restored from
// the copy as a damaged one is, and the player is told.
TEST_F(SaveRecoveryScript, ADeletedSaveIsRestoredFromItsLastGoodCopyAndThePlayerIsTold) {
    for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) fs::remove(data / name);
    const test::GameRun run = Run(Script);
    ASSERT_EQ(run.status, 0) << run.all();
    const std::string said = "Your saved game was missing and has been restored from ";
    EXPECT_NE(run.err.find("\n" + said), std::string::npos) << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + said)) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[2], "scene: MainScene")) << screens[2];
    EXPECT_TRUE(ScreenHas(screens[2], "label HorseshoeCounter: 1234\n")) << "the copy's horseshoes\n" << screens[2];
}

// A game killed at any step of a launch that recovers the save (each rename, link, unlink and
// sync, in turn, from the first on) leaves what became of the save to be told: by the killed
// launch when its loading screen stood its time and handed on, else by the next, with its own
// cause, and never again after; the save then holds what the recovery gives, and the damaged
// file is kept aside once.
TEST_F(SaveRecoveryScript, AKillAtAnyStepOfARecoveryLeavesItToldByTheNextLaunchOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> harm;
        std::string said;
        const char* horseshoes;
        int keptAside;
    } const cases[] = {
        {"damaged", [](const fs::path& d) { DamageMiddle(d / "prefs.sqlite"); },
         "Your saved game was damaged and has been restored from ", "1234", 1},
        {"deleted",
         [](const fs::path& d) {
             for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal"}) fs::remove(d / name);
         },
         "Your saved game was missing and has been restored from ", "1234", 0},
        {"deleted with its copy",
         [](const fs::path& d) {
             for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite.bak"}) fs::remove(d / name);
         },
         "Your saved game was not found, nor its last good copy, so a new game starts", nullptr, 0},
        {"damaged beside a damaged copy",
         [](const fs::path& d) {
             DamageMiddle(d / "prefs.sqlite");
             std::ofstream(d / "prefs.sqlite.bak", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
         },
         "Your saved game was damaged and its last good copy could not be used either, so the game starts afresh. "
         "The damaged file was kept at ",
         nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkKills(c.harm, data / "prefs.sqlite.recovery", c.said, [&](const std::vector<std::string>& screens) {
            if (ScreenHas(screens[0], "label SaveNotice:")) {
                EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + c.said)) << "its own cause\n" << screens[0];
            }
            if (c.horseshoes) {
                EXPECT_TRUE(ScreenHas(screens[1], std::string("label HorseshoeCounter: ") + c.horseshoes + "\n"))
                    << screens[1];
            }
            int keptAside = 0;
            for (const auto& entry : fs::directory_iterator(data)) {
                const std::string name = entry.path().filename().string();
                keptAside += name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal") ? 1 : 0;
            }
            EXPECT_EQ(keptAside, c.keptAside) << "the damaged save kept aside once, nothing else with it";
        });
    }
}

// A game killed at any step of a launch that finds the device key lost (deleted, or emptied) beside
// a save that holds protected values, from the first on (the note of the loss, the new key, the
// values' record written anew under it): the loss is told with its own cause by the killed launch
// when its loading screen stood its time and handed on, else by the next, never again after, and
// never as values changed outside the game.
TEST_F(SaveRecoveryScript, AKillAtAnyStepOfALaunchThatReplacesALostKeyLeavesTheLossToldByTheNextLaunchOnce) {
    for (const KeyLoss& loss : KeyLosses) {
        SCOPED_TRACE(loss.name);
        const auto harm = [&](const fs::path& folder) { loss.Harm(folder); };
        WalkKills(harm, data / "device.key.lost", loss.Said(), [&](const std::vector<std::string>& screens) {
            EXPECT_FALSE(ScreenHas(screens[0], "changed outside the game")) << screens[0];
            EXPECT_TRUE(ScreenHas(screens[1], "label HorseshoeCounter: 0\n")) << "not vouched for\n" << screens[1];
        });
    }
}

// The save and the device key lost together (deleted, or emptied): the save comes back from its
// copy, and only the values the key vouched for are reset, as when the key alone goes; the
// loading screen names both. The player is back on the map with the copy's profile.
TEST_F(SaveRecoveryScript, ASaveLostWithItsDeviceKeyComesBackFromItsCopyWithOnlyTheProtectedValuesReset) {
    const std::string copy = ReadBytes(data / "prefs.sqlite.bak");
    const std::string keyReset = "The key that vouches for your horseshoes, gems and other protected values "
                                 "(device.key) was ";
    struct Case {
        const char* name;
        bool emptied;
        std::string said;
    } const cases[] = {
        {"deleted", false, "Your saved game was missing and has been restored from "},
        {"emptied", true, "Your saved game was damaged and has been restored from "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"prefs.sqlite", "prefs.sqlite-wal", "device.key"}) fs::remove(data / name);
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename() != "prefs.sqlite.bak") fs::remove_all(entry.path());
        std::ofstream(data / "prefs.sqlite.bak", std::ios::binary | std::ios::trunc) << copy;
        if (c.emptied)
            for (const char* name : {"prefs.sqlite", "device.key"}) std::ofstream(data / name, std::ios::trunc);
        const test::GameRun run = Run("wait 1\nwait 8\n");
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 2u) << run.out;
        const std::string why = keyReset + (c.emptied ? "damaged" : "missing") +
                                ", so they could not be checked and were reset";
        EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + c.said)) << screens[0];
        EXPECT_TRUE(ScreenHas(screens[0], ". " + why)) << screens[0];
        EXPECT_NE(run.err.find("\n" + c.said), std::string::npos) << run.err;
        EXPECT_TRUE(ScreenHas(screens[1], "scene: MainScene")) << "the copy's profile, past its intro\n" << screens[1];
        EXPECT_TRUE(ScreenHas(screens[1], "label HorseshoeCounter: 0\n")) << "not vouched for\n" << screens[1];
        EXPECT_FALSE(ScreenHas(screens[1], "StorySkipButton")) << screens[1];
    }
}

// A save the player may only read (its mode, as an ordinary user plays) is played from and left
// exactly as it was found, bytes and modes, its log's included, with or without that log: so once
// the player makes it writable again, the game plays and saves as before, and says nothing of it.
TEST_F(SaveRecoveryScript, ASaveMadeReadOnlyIsLeftAsItWasSoOnceWritableAgainItPlaysAndSavesAsBefore) {
    for (const bool withLog : {true, false}) {
        SCOPED_TRACE(withLog ? "with its log" : "without its log");
        if (!withLog) fs::remove(data / "prefs.sqlite-wal");
        ASSERT_EQ(fs::exists(data / "prefs.sqlite-wal"), withLog);
        const fs::path script = WriteScript(TurnsTheSoundOff);
        PlayTheSaveReadOnly(script);

        fs::permissions(data / "prefs.sqlite", WritableMode);
        const test::GameRun again = test::RunGameUnderPermissions(Args(script));
        EXPECT_EQ(again.status, 0) << again.all();
        EXPECT_FALSE(ScreenHas(again.out, "cannot be saved")) << again.out;
        EXPECT_EQ(again.err.find("prefs: cannot write"), std::string::npos) << again.err;
        const test::GameRun then = Run("wait 1\nwait 8\ntap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\n");
        EXPECT_TRUE(ScreenHas(then.out, "button SoundSwitch: Sound: off")) << "the sound turned off was saved\n"
                                                                            << then.out;
        // Back as the next case starts: the sound on.
        Store([](engine::Runtime& rt) { rt.GetArrayPrefs().SetBool("SfxMuted", false); });
    }
}

// A save made read-only while its device key is lost (deleted, or emptied): the run makes, moves and
// changes no file, a key's included (its key is kept in memory for the run), and the loading screen
// tells the loss as ever. Once the save is writable again, the next launch replaces the key as any
// launch does and tells the same cause, not values changed outside the game, and the launch after
// says nothing.
TEST_F(SaveRecoveryScript, ASaveMadeReadOnlyWhileItsKeyIsLostMakesNoKeyAndTheNextLaunchThatCanWriteTellsTheLoss) {
    const std::string key = ReadBytes(data / "device.key");
    const FolderKept pristine(data);
    for (const KeyLoss& loss : KeyLosses) {
        SCOPED_TRACE(loss.name);
        pristine.PutBack();
        loss.Harm(data);
        const test::GameRun run = PlayTheSaveReadOnly(WriteScript(TurnsTheSoundOff));
        const std::string lost = "label SaveNotice: " + loss.Said();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 8u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[0], lost)) << screens[0];

        fs::permissions(data / "prefs.sqlite", WritableMode);
        const test::GameRun again = test::RunGameUnderPermissions(Args(WriteScript("wait 1\nwait 8\n")));
        EXPECT_EQ(again.status, 0) << again.all();
        const auto screensAgain = ScriptScreens(again.out);
        ASSERT_EQ(screensAgain.size(), 2u) << again.out;
        EXPECT_TRUE(ScreenHas(screensAgain[0], lost)) << "the loss, as it was\n" << screensAgain[0];
        EXPECT_FALSE(ScreenHas(again.out, "changed outside the game")) << again.out;
        const std::string made = ReadBytes(data / "device.key");
        EXPECT_EQ(made.size(), 32u);
        EXPECT_NE(made, key);
        const test::GameRun after = Run("wait 1\nwait 8\n");
        ASSERT_EQ(after.status, 0) << after.all();
        EXPECT_FALSE(ScreenHas(after.out, "label SaveNotice:")) << "told once\n" << after.out;
        EXPECT_EQ(ReadBytes(data / "device.key"), made) << "the key made is kept";
    }
}

// A log left read-only beside a save that can be written. An empty one (an earlier build gave it
// the read-only save's mode) holds nothing: it is given the save's mode back, and the game plays and
// saves as before. One that holds changes is left as it is: the game plays from the save and its
// log, the toast and the end line name the log, and the folder is left as it was found; made
// writable, the game saves again.
TEST_F(SaveRecoveryScript, ALogLeftReadOnlyBesideAWritableSaveIsGivenTheSavesModeWhenEmptyAndNamedWhenNot) {
    const fs::path log = data / "prefs.sqlite-wal";
    ASSERT_TRUE(fs::exists(log));
    ASSERT_EQ(fs::file_size(log), 0u);
    fs::permissions(log, ReadOnlyMode);
    const test::GameRun run = test::RunGameUnderPermissions(Args(WriteScript(TurnsTheSoundOff)));
    EXPECT_EQ(run.status, 0) << run.all();
    EXPECT_FALSE(ScreenHas(run.out, "cannot be saved")) << run.out;
    EXPECT_EQ(run.err.find("prefs: cannot write"), std::string::npos) << run.err;
    EXPECT_EQ(FolderModes(data)["prefs.sqlite-wal"], FolderModes(data)["prefs.sqlite"]) << "the save's mode";
    const char* toTheSettings = "wait 1\nwait 8\ntap MenuButton\nwait 1\ntap MenuTabsTab3\nwait 1\n";
    const test::GameRun then = Run(toTheSettings);
    EXPECT_TRUE(ScreenHas(then.out, "button SoundSwitch: Sound: off")) << "the sound turned off was saved\n"
                                                                        << then.out;

    // A game killed after it turned the music off leaves that change in the log.
    {
        test::GameProcess game("--data-dir " + data.string() + " --seed " + std::to_string(seed));
        for (const char* command : {"wait 1", "wait 8", "tap MenuButton", "wait 1", "tap MenuTabsTab3", "wait 1",
                                    "tap MusicSwitch", "wait 1"})
            ASSERT_FALSE(game.Command(command).empty()) << command << "\n" << game.output();
        game.Signal(SIGKILL);
        game.Finish();
    }
    ASSERT_GT(fs::file_size(log), 0u);
    fs::permissions(log, ReadOnlyMode);
    const fs::path script = WriteScript(TurnsTheSoundOff);
    const auto bytes = FolderBytes(data);
    const auto modes = FolderModes(data);
    const test::GameRun held = test::RunGameUnderPermissions(Args(script));
    EXPECT_EQ(held.status, 74) << held.all();
    const auto screens = ScriptScreens(held.out);
    ASSERT_EQ(screens.size(), 8u) << held.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: your saved game's "
                                      "log (prefs.sqlite-wal) is read-only. The game plays on from it, but what you "
                                      "play now is lost when it ends.\n")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[5], "button MusicSwitch: Music: off")) << "the log's change\n" << screens[5];
    EXPECT_GT(UnsavedAtEnd(held, "the saved game's log is read-only"), 0) << held.all();
    EXPECT_NE(held.err.find("prefs: cannot write " + (data / "prefs.sqlite").string() + " (its log " + log.string() +
                            " cannot be written: Permission denied); opened it read-only"),
              std::string::npos) << held.err;
    EXPECT_EQ(FolderModes(data), modes) << "no mode changed";
    EXPECT_EQ(FolderBytes(data), bytes) << "nothing made or written";

    fs::permissions(log, WritableMode);
    const test::GameRun again = test::RunGameUnderPermissions(Args(script));
    EXPECT_EQ(again.status, 0) << again.all();
    EXPECT_FALSE(ScreenHas(again.out, "cannot be saved")) << again.out;
    const test::GameRun last = Run(toTheSettings);
    EXPECT_TRUE(ScreenHas(last.out, "button SoundSwitch: Sound: on")) << "the sound turned on again was saved\n"
                                                                        << last.out;
    EXPECT_TRUE(ScreenHas(last.out, "button MusicSwitch: Music: off")) << last.out;
}

// A device key that exists but cannot be read (its permissions) is never replaced: the save is read
// as it stands with its protected values left out for the run, the loading screen says why and what
// to do and the toast that nothing is saved; nothing in the folder changes, the copy included, and
// the game ends with its unsaved-changes status. Made readable again, the key brings them back.
TEST_F(SaveRecoveryScript, AKeyThatCannotBeReadIsNeverReplacedAndNothingIsWritten) {
    const fs::path script = WriteScript(TurnsTheSoundOff);
    fs::permissions(data / "device.key", fs::perms::none);
    const auto before = FolderBytes(data);
    const test::GameRun run = test::RunGameUnderPermissions(Args(script));
    EXPECT_EQ(run.status, 74) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    const std::string notice = "label SaveNotice: The key that vouches for your horseshoes, gems and other protected "
                               "values cannot be read, so they cannot be checked and are left out in this run, and "
                               "nothing you play now is saved. Make " + (data / "device.key").string() +
                               " readable again and restart the game to have them back";
    EXPECT_TRUE(ScreenHas(screens[0], notice)) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: the game cannot read "
                                      "its device key (device.key).")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[1], "scene: MainScene")) << screens[1];
    EXPECT_GT(UnsavedAtEnd(run, "the device key could not be read"), 0) << run.all();
    // Why, then what it does to the save.
    const std::size_t why = run.err.find("prefs: the device key " + (data / "device.key").string() +
                                         " cannot be read (Permission denied); it is left as it is");
    EXPECT_NE(why, std::string::npos) << run.err;
    EXPECT_LT(why, run.err.find("read-only: nothing is written while the device key cannot be read")) << run.err;
    fs::permissions(data / "device.key", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(FolderBytes(data), before) << "nothing made, moved or written";

    const test::GameRun again = Run("wait 8\n");
    ASSERT_EQ(again.status, 0) << again.all();
    EXPECT_TRUE(ScreenHas(again.out, "label HorseshoeCounter: 1500\n")) << "the values are back\n" << again.out;
    EXPECT_EQ(again.err.find("device key"), std::string::npos) << again.err;
}

// A device key that cannot be read beside a damaged save (or none) and its good copy: the run plays
// the copy's progress (no new game), its protected values left out as with the key alone, and
// writes nothing; the loading screen says both, and every sentence holds; the end line counts the
// game's values it could not save.
TEST_F(SaveRecoveryScript, AKeyThatCannotBeReadBesideAnUnreadableSaveAndItsCopyPlaysTheCopyForTheRun) {
    for (const bool damaged : {true, false}) {
        SCOPED_TRACE(damaged ? "damaged" : "deleted");
        if (damaged)
            DamageMiddle(data / "prefs.sqlite");
        else
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(data / (std::string("prefs.sqlite") + suffix));
        const fs::path script = WriteScript(Script);
        fs::permissions(data / "device.key", fs::perms::none);
        const auto before = FolderBytes(data);
        const test::GameRun run = test::RunGameUnderPermissions(Args(script));
        fs::permissions(data / "device.key", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(run.status, 74) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 3u) << run.out;
        const std::regex notice(
            "label SaveNotice: Your saved game " +
            std::string(damaged ? "cannot be read, so this run plays its last good copy, made [0-9/]+ [0-9:]+ [AP]M, "
                                  "and leaves both files as they are"
                                : "was not found, so this run plays its last good copy, made [0-9/]+ [0-9:]+ [AP]M, "
                                  "and leaves it as it is") +
            "\\. The key that vouches for your horseshoes, gems and other protected values cannot be read, so they "
            "cannot be checked and are left out in this run, and nothing you play now is saved\\. Make " +
            (data / "device.key").string() + " readable again and restart the game to have them back\n");
        EXPECT_TRUE(std::regex_search(screens[0], notice)) << screens[0];
        EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: the game cannot "
                                          "read its device key (device.key). What you play now is lost when the game "
                                          "ends.\n")) << screens[0];
        for (const std::string& screen : screens) EXPECT_FALSE(ScreenHas(screen, "world (StoryCamera)")) << "no new game\n" << screen;
        EXPECT_TRUE(ScreenHas(screens[2], "scene: MainScene")) << screens[2];
        EXPECT_TRUE(ScreenHas(screens[2], "(your horse, on the ground at")) << "the copy's horse\n" << screens[2];
        EXPECT_NE(run.err.find("; read its last good copy " + (data / "prefs.sqlite.bak").string()), std::string::npos)
            << run.err;
        EXPECT_GT(UnsavedAtEnd(run, "the device key could not be read"), 1) << run.all();
        EXPECT_EQ(FolderBytes(data), before) << "nothing made, moved or written";
    }
}

// A device key that cannot be read beside a save and a last good copy of which neither can be read
// (damaged, or gone): the loading screen says what became of the saved game and that this run plays
// a new game (it holds no protected values for the key to leave out), the toast that nothing is saved;
// nothing in the folder changes, and the run ends with what it could not save.
TEST_F(SaveRecoveryScript, AKeyThatCannotBeReadBesideASaveAndACopyThatCannotBeReadSaysSoAndChangesNothing) {
    const std::string copy = ReadBytes(data / "prefs.sqlite.bak");
    const std::string save = ReadBytes(data / "prefs.sqlite");
    struct Case {
        bool saveDamaged;
        bool copyDamaged;
        const char* said;
    } const cases[] = {
        {true, true, "Your saved game cannot be read, nor its last good copy, so this run plays a new game and leaves "
                     "both files as they are"},
        {true, false, "Your saved game cannot be read and no last good copy of it was kept, so this run plays a new "
                      "game and leaves the file as it is"},
        {false, true, "Your saved game was not found and its last good copy cannot be read, so this run plays a new "
                      "game and leaves the copy as it is"},
        {false, false, "Your saved game was not found, nor its last good copy, so this run plays a new game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        for (const char* suffix : {"", "-wal", "-shm", ".bak"}) fs::remove(data / (std::string("prefs.sqlite") + suffix));
        if (c.saveDamaged) {
            std::ofstream(data / "prefs.sqlite", std::ios::binary) << save;
            DamageMiddle(data / "prefs.sqlite");
        }
        if (c.copyDamaged) {
            std::ofstream(data / "prefs.sqlite.bak", std::ios::binary) << copy;
            DamageMiddle(data / "prefs.sqlite.bak");
        }
        const fs::path script = WriteScript(Script);
        fs::permissions(data / "device.key", fs::perms::none);
        const auto bytes = FolderBytes(data);
        const auto modes = FolderModes(data);
        const test::GameRun run = test::RunGameUnderPermissions(Args(script));
        EXPECT_EQ(FolderModes(data), modes) << "no mode changed";
        fs::permissions(data / "device.key", fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(FolderBytes(data), bytes) << "nothing made, moved or written";
        EXPECT_EQ(run.status, 74) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 3u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + std::string(c.said) + "\n")) << screens[0];
        EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: the game cannot "
                                          "read its device key (device.key).")) << screens[0];
        EXPECT_NE(run.err.find("\n" + std::string(c.said) + "\n"), std::string::npos) << run.err;
        EXPECT_TRUE(ScreenHas(screens[2], "world (StoryCamera)")) << "a new game's intro\n" << screens[2];
        EXPECT_GT(UnsavedAtEnd(run, "the device key could not be read"), 1) << run.all();
    }
}

// The save and its copy both deleted, the device key left: a profile was kept here, so the
// loading screen says the saved game was not found, and a new game starts.
TEST_F(SaveRecoveryScript, ASaveDeletedWithItsCopyBesideItsKeyIsToldAndANewGameStarts) {
    for (const char* suffix : {"", "-wal", "-shm", ".bak"}) fs::remove(data / (std::string("prefs.sqlite") + suffix));
    const test::GameRun run = Run(Script);
    ASSERT_EQ(run.status, 0) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 3u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: Your saved game was not found, nor its last good copy, so a "
                                      "new game starts\n")) << screens[0];
    EXPECT_NE(run.err.find("\nYour saved game was not found, nor its last good copy, so a new game starts\n"),
              std::string::npos) << run.err;
    EXPECT_NE(run.err.find("prefs: " + (data / "prefs.sqlite").string() +
                           " is missing and no last good copy of it was kept; started a fresh store"),
              std::string::npos) << run.err;
    EXPECT_TRUE(ScreenHas(screens[2], "world (StoryCamera)")) << "the new game's intro\n" << screens[2];
}

// A save file that alone cannot be written, in a folder that can, is called what it is.
TEST_F(SaveRecoveryScript, ASaveFileThatAloneIsReadOnlyIsToldSo) {
    SkipWithoutMounts();
    const std::string file = (data / "prefs.sqlite").string();
    const test::GameRun run =
        RunMounted("mount --bind " + file + " " + file + " && mount -o remount,bind,ro " + file + " " + file,
                   TurnsTheSoundOff);
    EXPECT_EQ(run.status, 74) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: your saved game "
                                      "(prefs.sqlite) is read-only.")) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[1], "label HorseshoeCounter: 1500\n")) << screens[1];
    EXPECT_GT(UnsavedAtEnd(run, "the saved game is read-only"), 0) << run.all();
}

// A folder that takes the changes but no new copy of the save: the player is told once that the
// copy is no longer renewed, and the changes are saved all the same.
TEST_F(SaveRecoveryScript, AFolderThatTakesNoNewCopyIsToldOnce) {
    fs::remove(data / "prefs.sqlite.bak");
    fs::create_directory(data / "prefs.sqlite.bak");
    std::ofstream(data / "prefs.sqlite.bak" / "in the way") << "a folder where the copy goes";
    const test::GameRun run = Run(TurnsTheSoundOff);
    EXPECT_EQ(run.status, 0) << run.all();
    const std::string said = "label InfoLabel: Your progress is saved, but its backup copy (prefs.sqlite.bak) can no "
                             "longer be renewed, so a damaged save could only be restored to an older state.";
    const auto screens = ScriptScreens(run.out);
    std::size_t told = 0;
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (ScreenHas(screens[i], said) && (i == 0 || !ScreenHas(screens[i - 1], said))) ++told;
    EXPECT_EQ(told, 1u) << run.out;
    EXPECT_NE(run.err.find("prefs: cannot make the last good copy " + (data / "prefs.sqlite.bak").string()),
              std::string::npos) << run.err;
    const test::GameRun again = Run("wait 8\n");
    EXPECT_TRUE(ScreenHas(again.out, "label HorseshoeCounter: 1500\n")) << "the changes were saved\n" << again.out;
}

// The count of what the game could not save is of the values whose last change was not stored: the
// same on the screen and on standard error, and the same for the same script.
TEST_F(SaveRecoveryScript, TheUnsavedCountIsTheSameForTheSameScript) {
    SkipWithoutMounts();
    const test::GameRun first = RunMounted(ReadOnly(), TurnsTheSoundOff);
    const test::GameRun second = RunMounted(ReadOnly(), TurnsTheSoundOff);
    const int counted = UnsavedAtEnd(first, "the save folder is read-only");
    EXPECT_GT(counted, 0) << first.all();
    EXPECT_EQ(UnsavedAtEnd(second, "the save folder is read-only"), counted) << second.all();
}

// A disk full from the launch to the end: the game plays on and says so on screen once a change
// cannot be written; when it ends it tries once more, then says how many changes it could not
// save and why, and the run ends with a status of its own.
TEST_F(SaveRecoveryScript, ADiskStillFullWhenTheGameEndsSaysHowManyChangesWereNotSaved) {
    SkipWithoutMounts();
    const test::GameRun run = RunMounted(OnAFullDisk(), TurnsTheSoundOff);
    EXPECT_EQ(run.status, 74) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[7], "label InfoLabel: Your progress cannot be saved right now: the disk is full."))
        << "the sound turned off could not be written\n" << screens[7];
    EXPECT_GT(UnsavedAtEnd(run, "the disk is still full"), 0) << run.all();
}

// A disk full at launch takes the game's first changes but no last good copy: the copy's toast
// comes first, and the first change the disk refuses (the sound turned off while that toast is
// still up) takes its place on the screen of that very tap.
TEST_F(SaveRecoveryScript, AWriteRefusedWhileTheCopysToastStandsTakesItsPlaceAtOnce) {
    SkipWithoutMounts();
    const test::GameRun run = RunMounted(
        OnAFullDisk(), "wait 1\nwait 2\ntap MenuButton\nwait 0.5\ntap MenuTabsTab3\nwait 0.5\ntap SoundSwitch\nwait 1\n");
    EXPECT_EQ(run.status, 74) << run.all();
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 8u) << run.out;
    EXPECT_NE(run.err.find("prefs: cannot write "), std::string::npos) << run.err;
    const std::string diskFull = "label InfoLabel: Your progress cannot be saved right now: the disk is full.";
    const std::string copy = "label InfoLabel: Your progress is saved, but its backup copy";
    EXPECT_TRUE(ScreenHas(screens[5], copy)) << "the copy's toast still up before the tap\n" << screens[5];
    EXPECT_FALSE(ScreenHas(screens[5], diskFull)) << screens[5];
    for (std::size_t i = 6; i < screens.size(); ++i) {
        EXPECT_TRUE(ScreenHas(screens[i], diskFull)) << screens[i];
        EXPECT_FALSE(ScreenHas(screens[i], copy)) << screens[i];
    }
}

// A disk that is full and then takes the game's changes again: the toast that progress cannot be
// saved goes on the screen of the first change written, where the toast says that saving works
// again; what waited is saved with it, and the game ends with nothing lost.
TEST_F(SaveRecoveryScript, AFullDisksToastGivesWayToAWordThatSavingWorksAgainOnceTheDiskTakesChanges) {
    SkipWithoutMounts();
    // The disk is freed from outside the game's mounts once the test says so.
    const fs::path go = fs::temp_directory_path() / ("stallwend-free-the-disk-" + std::to_string(::getpid()));
    const fs::path freed = go.string() + "-done";
    fs::remove(go);
    fs::remove(freed);
    const std::string freeTheDisk = "{ (while [ ! -e " + go.string() + " ]; do sleep 0.05; done; rm -f " +
                                    (data / "filler").string() + "; touch " + freed.string() + ") & }";
    test::GameProcess game("--data-dir " + data.string() + " --seed " + std::to_string(seed),
                           OnAFullDisk() + " && " + freeTheDisk);
    for (const char* command : {"wait 1", "wait 2", "tap MenuButton", "wait 0.5", "tap MenuTabsTab3", "wait 0.5"})
        ASSERT_FALSE(game.Command(command).empty()) << command << "\n" << game.output();
    const std::string diskFull = "label InfoLabel: Your progress cannot be saved right now: the disk is full.";
    const std::string worksAgain = "label InfoLabel: Saving works again: your progress is saved, what you played "
                                   "meanwhile included.\n";
    const std::string refused = game.Command("tap SoundSwitch");
    EXPECT_TRUE(ScreenHas(refused, diskFull)) << refused;
    std::ofstream(go) << "free it";
    for (int i = 0; i < 200 && !fs::exists(freed); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(freed));
    const std::string written = game.Command("tap MusicSwitch");
    EXPECT_TRUE(ScreenHas(written, worksAgain)) << "on the screen of the change written\n" << written;
    EXPECT_FALSE(ScreenHas(written, diskFull)) << written;
    const std::string later = game.Command("wait 2");
    EXPECT_TRUE(ScreenHas(later, worksAgain)) << later;
    EXPECT_FALSE(ScreenHas(later, diskFull)) << later;
    game.Type("quit\n");
    const test::GameRun run = game.Finish();
    fs::remove(go);
    fs::remove(freed);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_FALSE(ScreenHas(run.out, "it could not save")) << run.out;
}

// Value a killed game still owed (a bought level's reward, the gems of a prize's raises) is paid
// in when the next game starts, and the toast says so with the amounts; the launch after says
// nothing more and pays nothing more.
TEST_F(SaveRecoveryScript, ValueAKilledGameStillOwedIsPaidAtTheNextStartAndToldWithItsAmountsOnce) {
    struct Case {
        const char* name;
        int horseshoes, gems;
        const char* said;
    } const cases[] = {
        {"a level's reward", 325, 1, "325 horseshoes and 1 gem"},
        {"a prize's raises", 0, 2, "2 gems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store([&](engine::Runtime& rt) {
            rt.GetProtectedPrefs().SetInt("Horseshoes", 1500);
            rt.GetProtectedPrefs().SetInt("Gems", 10);
            QuillmoorGames::Stallwend::OwedCredits owed(rt.GetProtectedPrefs());
            owed.Owe(QuillmoorGames::Stallwend::OwedCredits::HORSESHOES, c.horseshoes);
            owed.Owe(QuillmoorGames::Stallwend::OwedCredits::GEMS, c.gems);
        });
        const std::string told = "label InfoLabel: Your last game ended before paying you " + std::string(c.said) +
                                 ": they are paid in now.\n";
        // The loading screen, the map as it opens, and the map once the toast stood its time.
        const char* script = "wait 1\nwait 1\nwait 8\n";
        const test::GameRun run = Run(script);
        ASSERT_EQ(run.status, 0) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 3u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[1], "scene: MainScene")) << screens[1];
        EXPECT_TRUE(ScreenHas(screens[1], told)) << screens[1];
        const test::GameRun again = Run(script);
        ASSERT_EQ(again.status, 0) << again.all();
        EXPECT_FALSE(ScreenHas(again.out, "Your last game ended before paying you")) << again.out;
        EXPECT_TRUE(ScreenHas(again.out, "label HorseshoeCounter: " + std::to_string(1500 + c.horseshoes) + "\n"))
            << "paid once\n" << again.out;
        EXPECT_TRUE(ScreenHas(again.out, "label GemCounter: " + std::to_string(10 + c.gems) + "\n")) << again.out;
    }
}

// A read-only folder (or disk): the save is read as it stands, so the player's progress is there,
// and the screen says at launch that it cannot be saved and why; the folder is left as it was.
// The same without the save's log, which a database tool removes when it closes the save.
TEST_F(SaveRecoveryScript, AReadOnlyFolderShowsThePlayersProgressAndSaysItCannotBeSaved) {
    SkipWithoutMounts();
    for (const bool logRemoved : {false, true}) {
        SCOPED_TRACE(logRemoved ? "its log removed" : "with its log");
        if (logRemoved) fs::remove(data / "prefs.sqlite-wal");
        ASSERT_EQ(fs::exists(data / "prefs.sqlite-wal"), !logRemoved);
        const std::string before = ReadBytes(data / "prefs.sqlite");
        const test::GameRun run = RunMounted(ReadOnly(), TurnsTheSoundOff);
        EXPECT_EQ(run.status, 74) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 8u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: the save folder "
                                          "is read-only.")) << screens[0];
        EXPECT_TRUE(ScreenHas(screens[1], "scene: MainScene")) << screens[1];
        EXPECT_TRUE(ScreenHas(screens[1], "label HorseshoeCounter: 1500\n")) << "the save's horseshoes\n" << screens[1];
        EXPECT_GT(UnsavedAtEnd(run, "the save folder is read-only"), 0) << run.all();
        EXPECT_TRUE(ReadBytes(data / "prefs.sqlite") == before);
    }
}

// A lost device key: the protected values cannot be checked, so they read as their defaults, and
// the loading screen says so; the horse in the stables wears its base look again.
TEST_F(SaveRecoveryScript, ALostDeviceKeyResetsTheProtectedValuesAndThePlayerIsTold) {
    fs::remove(data / "device.key");
    const test::GameRun run = Run("wait 1\nwait 8\ntap StablesButton\nwait 1\n");
    ASSERT_EQ(run.status, 0) << run.all();
    const std::string said = "The key that vouches for your horseshoes, gems and other protected values (device.key) "
                             "was missing, so they could not be checked and were reset";
    EXPECT_NE(run.err.find("\n" + said), std::string::npos) << run.err;
    const auto screens = ScriptScreens(run.out);
    ASSERT_EQ(screens.size(), 4u) << run.out;
    EXPECT_TRUE(ScreenHas(screens[0], "label SaveNotice: " + said)) << screens[0];
    EXPECT_TRUE(ScreenHas(screens[1], "label HorseshoeCounter: 0\n")) << "not trusted\n" << screens[1];
    EXPECT_EQ(run.err.find("no display horse"), std::string::npos) << run.err;
    const std::string stables = "world (StablesCamera): Stable_Level1(Clone) at (640, 389), Horse_";
    EXPECT_TRUE(ScreenHas(screens[3], stables)) << "the stable with its horse\n" << screens[3];
}

// With no folder to keep anything in (a file, /dev/null, or a folder no one may write, root
// included), the game plays from memory, says so at launch, and at its end what it did not save.
TEST(NoDataFolderScript, TheGameSaysAtLaunchThatNothingIsKeptAndAtItsEndWhatWasLost) {
    const fs::path scratch = fs::temp_directory_path() / ("stallwend-no-data-folder-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const fs::path script = scratch / "script.txt";
    std::ofstream(script) << "wait 1\nwait 8\n";
    std::ofstream(scratch / "a file") << "not a folder";
    for (const fs::path& folder : {scratch / "a file", fs::path("/dev/null"), fs::path("/proc")}) {
        SCOPED_TRACE(folder);
        const test::GameRun run = test::RunGame("--data-dir '" + folder.string() + "' --seed 5 --script " + script.string());
        EXPECT_EQ(run.status, 74) << run.all();
        const auto screens = ScriptScreens(run.out);
        ASSERT_EQ(screens.size(), 2u) << run.out;
        EXPECT_TRUE(ScreenHas(screens[0], "label InfoLabel: Your progress cannot be saved right now: there is no data "
                                          "folder the game can write to.")) << screens[0];
        EXPECT_GT(UnsavedAtEnd(run, "there was no data folder it could write to"), 0) << run.all();
    }
    EXPECT_EQ(ReadBytes(scratch / "a file"), "not a folder");
    fs::remove_all(scratch);
}

}
