#include "core/flow/SaveRecoveryNotice.h"
#include "core/flow/Trans.h"

#include "tests/support/BootWorld.h"
#include "tests/support/ShownObjects.h"

#include "engine/prefs/ArrayStore.h"
#include "engine/prefs/MemoryBackend.h"
#include "engine/prefs/Stores.h"
#include "engine/text/DateText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

using namespace QuillmoorGames::Stallwend;
using engine::prefs::OpenRecovery;

namespace {

// How the device key was found, as opening the stores would have found it.
enum class Key { Sound, Missing, Damaged, Unreadable };

// Stores in memory that say what their open did with a damaged or missing database. Protected
// values held under a key other than the one they were coded with (as after a lost, damaged or
// unreadable device key) cannot be checked.
std::shared_ptr<engine::prefs::Stores> StoresAfter(std::optional<OpenRecovery> recovery, Key found = Key::Sound) {
    using engine::prefs::KeyFile;
    engine::prefs::PrefMap held;
    std::vector<engine::LogLine> messages;
    engine::prefs::DeviceKey key = engine::prefs::DeviceKey::Random();
    if (found != Key::Sound) {
        held.emplace("protected:Horseshoes", engine::prefs::PrefValue{std::string("i:0:1234")});
        const KeyFile::State state = found == Key::Missing   ? KeyFile::State::Missing
                                     : found == Key::Damaged ? KeyFile::State::NotAKey
                                                             : KeyFile::State::Unreadable;
        // A folder that takes no file: a key made for it is kept nowhere, and nothing is made.
        key = engine::prefs::DeviceKey::ForRun(
            "/proc", KeyFile{state, "/proc/no-such-folder/device.key", std::nullopt, "Permission denied"}, messages);
    }
    return std::make_shared<engine::prefs::Stores>(
        std::make_unique<engine::prefs::PlainStore>(std::make_unique<engine::prefs::MemoryBackend>(), std::move(held),
                                                    std::vector<engine::LogLine>{}, std::move(recovery)),
        std::move(key));
}

constexpr const char* NoticePath = "UI Root/Loading/SaveNotice";

// The first loading scene of a launch tells the player what became of a damaged save, holds
// the loading view up long enough to read it, and says it once: the next loading scene is quiet.
TEST(SaveRecoveryNotice, TheFirstLoadingSceneTellsOfADamagedSaveLongEnoughToReadAndOnce) {
    const auto madeAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{14} +
                        std::chrono::minutes{3} + std::chrono::seconds{27};
    const std::string copyTime = engine::DateText::ToStorage(engine::DateTime::FromSystemTime(madeAt));
    const auto damaged = [&](OpenRecovery::Outcome outcome, const char* keptAt, const char* copyKeptAt = "") {
        return OpenRecovery{outcome, keptAt, copyKeptAt, madeAt, OpenRecovery::Cause::Damaged};
    };
    const auto missing = [&](OpenRecovery::Outcome outcome, const char* copyKeptAt = "") {
        return OpenRecovery{outcome, {}, copyKeptAt, madeAt, OpenRecovery::Cause::Missing};
    };
    const std::string about = "The key that vouches for your horseshoes, gems and other protected values";
    const std::string keyLost = about + " (device.key) was missing, so they could not be checked and were reset";
    const std::string keyDamaged = about + " (device.key) was damaged, so they could not be checked and were reset";
    const std::string keyUnreadable = about + " cannot be read, so they cannot be checked and are left out in this "
                                      "run, and nothing you play now is saved. Make /proc/no-such-folder/device.key "
                                      "readable again and restart the game to have them back";
    using Outcome = OpenRecovery::Outcome;
    struct Case {
        const char* name;
        std::optional<OpenRecovery> recovery;
        std::optional<std::string> said;
        Key key = Key::Sound;
    } const cases[] = {
        {"restored", damaged(Outcome::Restored, "/save/prefs.sqlite.corrupt-20261218"),
         "Your saved game was damaged and has been restored from " + copyTime},
        // The path is the file system's: shown as it stands, markup and all.
        {"started afresh without a copy", damaged(Outcome::StartedAfresh, "/save [ff0000]red/prefs.sqlite.corrupt-20261218"),
         "Your saved game was damaged and no copy of it was kept, so the game starts afresh. The damaged file "
         "was kept at /save [ff0000]red/prefs.sqlite.corrupt-20261218"},
        {"started afresh, the copy unusable",
         damaged(Outcome::StartedAfresh, "/save/prefs.sqlite.corrupt-20261218", "/save/prefs.sqlite.bak.unusable-20261218"),
         "Your saved game was damaged and its last good copy could not be used either, so the game starts afresh. "
         "The damaged file was kept at /save/prefs.sqlite.corrupt-20261218 and the copy at "
         "/save/prefs.sqlite.bak.unusable-20261218"},
        {"missing, restored", missing(Outcome::Restored),
         "Your saved game was missing and has been restored from " + copyTime},
        {"missing, started afresh", missing(Outcome::StartedAfresh, "/save/prefs.sqlite.bak.unusable-20261218"),
         "Your saved game was missing and its last good copy could not be used, so the game starts afresh. The copy "
         "was kept at /save/prefs.sqlite.bak.unusable-20261218"},
        // A run that may write nothing, with neither the save nor its copy readable.
        {"damaged, its copy unreadable: a new game for the run",
         damaged(Outcome::NewGameForRun, "", "/save/prefs.sqlite.bak"),
         "Your saved game cannot be read, nor its last good copy, so this run plays a new game and leaves both files "
         "as they are"},
        {"damaged without a copy: a new game for the run", damaged(Outcome::NewGameForRun, ""),
         "Your saved game cannot be read and no last good copy of it was kept, so this run plays a new game and "
         "leaves the file as it is"},
        {"missing, its copy unreadable: a new game for the run", missing(Outcome::NewGameForRun, "/save/prefs.sqlite.bak"),
         "Your saved game was not found and its last good copy cannot be read, so this run plays a new game and "
         "leaves the copy as it is"},
        {"missing without a copy: a new game for the run", missing(Outcome::NewGameForRun),
         "Your saved game was not found, nor its last good copy, so this run plays a new game"},
        {"a lost device key", std::nullopt, keyLost, Key::Missing},
        {"a damaged device key", std::nullopt, keyDamaged, Key::Damaged},
        {"a device key that cannot be read", std::nullopt, keyUnreadable, Key::Unreadable},
        // Both files lost: the save comes back from its copy, and only the protected values go.
        {"missing, restored, and a lost device key", missing(Outcome::Restored),
         "Your saved game was missing and has been restored from " + copyTime + ". " + keyLost, Key::Missing},
        {"restored, and a damaged device key", damaged(Outcome::Restored, "/save/x"),
         "Your saved game was damaged and has been restored from " + copyTime + ". " + keyDamaged, Key::Damaged},
        {"a sound save", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BootWorld world(false, 11, StoresAfter(c.recovery, c.key));
        engine::Runtime::Scope scope(world.rt);
        stallwend::scenes::LoadGameContent(world.rt);
        EXPECT_EQ(SaveRecoveryNotice::Text(world.rt), c.said) << "what the front end prints";
        world.Boot();
        ASSERT_TRUE(world.RunUntilActive("Trans"));
        world.Frames(1);
        EXPECT_EQ(test::IsShown(NoticePath), c.said.has_value());
        if (c.said) {
            EXPECT_EQ(test::ShownText(NoticePath), *c.said);
            world.RunFor(Trans::SAVE_NOTICE_SECONDS - 0.5);
            EXPECT_EQ(world.Active(), "Trans") << "still up to be read";
        }
        ASSERT_TRUE(world.RunUntilIn("MainScene", 3.0));

        // Past the intro the first main scene began: a half-played intro would be wiped, and
        // that said, on the next load.
        world.rt.GetArrayPrefs().SetBool("storyboard_isComplete", true);
        world.Router()->LoadMainSceneOffline();
        ASSERT_TRUE(world.RunUntilActive("Trans"));
        world.Frames(1);
        EXPECT_FALSE(test::IsShown(NoticePath)) << "told once a launch";
        EXPECT_FALSE(SaveRecoveryNotice::Text(world.rt).has_value());
        EXPECT_TRUE(world.RunUntilIn("MainScene", Trans::SAVE_NOTICE_SECONDS - 2)) << "the next load is not held up";
    }
}

}
