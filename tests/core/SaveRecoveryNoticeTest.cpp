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

// Stores in memory that say what their open did with a damaged or missing database. Protected
// values held under a key made for this run (as after a lost device key) cannot be checked.
std::shared_ptr<engine::prefs::Stores> StoresAfter(std::optional<OpenRecovery> recovery, bool keyLost = false) {
    engine::prefs::PrefMap held;
    if (keyLost) held.emplace("protected:Horseshoes", engine::prefs::PrefValue{std::string("i:0:1234")});
    return std::make_shared<engine::prefs::Stores>(
        std::make_unique<engine::prefs::PlainStore>(std::make_unique<engine::prefs::MemoryBackend>(), std::move(held),
                                                    std::vector<engine::LogLine>{}, std::move(recovery)),
        engine::prefs::DeviceKey::Random());
}

constexpr const char* NoticePath = "UI Root/Loading/SaveNotice";

// The first loading scene of a launch tells the player what became of a damaged save, holds
// the loading view up long enough to read it, and says it once: the next loading scene is quiet.
TEST(SaveRecoveryNotice, TheFirstLoadingSceneTellsOfADamagedSaveLongEnoughToReadAndOnce) {
    const auto madeAt = std::chrono::sys_days{std::chrono::year{2026} / 12 / 18} + std::chrono::hours{14} +
                        std::chrono::minutes{3} + std::chrono::seconds{27};
    const std::string copyTime = engine::DateText::ToStorage(engine::DateTime::FromSystemTime(madeAt));
    const auto missing = [](OpenRecovery recovery) {
        recovery.cause = OpenRecovery::Cause::Missing;
        return recovery;
    };
    const std::string keyLost = "The key that vouches for your horseshoes, gems and other protected values "
                                "(device.key) was missing or unreadable, so they could not be checked and were reset";
    struct Case {
        const char* name;
        std::optional<OpenRecovery> recovery;
        std::optional<std::string> said;
        bool keyLost = false;
    } const cases[] = {
        {"restored", OpenRecovery{OpenRecovery::Outcome::Restored, "/save/prefs.sqlite.corrupt-20261218", madeAt},
         "Your saved game was damaged and has been restored from " + copyTime},
        // The path is the file system's: shown as it stands, markup and all.
        {"started afresh", OpenRecovery{OpenRecovery::Outcome::StartedAfresh, "/save [ff0000]red/prefs.sqlite.corrupt-20261218", {}},
         "Your saved game was damaged and no good copy of it was kept, so the game starts afresh. The damaged file "
         "was kept at /save [ff0000]red/prefs.sqlite.corrupt-20261218"},
        {"missing, restored", missing({OpenRecovery::Outcome::Restored, {}, madeAt}),
         "Your saved game was missing and has been restored from " + copyTime},
        {"missing, started afresh",
         missing({OpenRecovery::Outcome::StartedAfresh, "/save/prefs.sqlite.bak.unusable-20261218", {}}),
         "Your saved game was missing and its last good copy could not be used, so the game starts afresh. The copy "
         "was kept at /save/prefs.sqlite.bak.unusable-20261218"},
        {"a lost device key", std::nullopt, keyLost, true},
        {"restored, and a lost device key", OpenRecovery{OpenRecovery::Outcome::Restored, "/save/x", madeAt},
         "Your saved game was damaged and has been restored from " + copyTime + ". " + keyLost, true},
        {"a sound save", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::BootWorld world(false, 11, StoresAfter(c.recovery, c.keyLost));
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
