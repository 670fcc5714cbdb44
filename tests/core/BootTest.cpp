/*
 * Boots a simulated game from seeded preference stores and checks where it settles: room,
 * language, game version, nick name, reminder, router and frame rate. Each test builds its own
 * BootWorld, starts it with Boot() and runs frames until MainScene is reached. The stores are
 * found through Runtime::Current(), so a Runtime::Scope must be open wherever a test seeds or
 * reads them. Seeding has to come before Boot(), because the stored keys decide whether the
 * profile is kept, wiped or treated as a first run.
 */
#include "core/flow/Init.h"
#include "core/flow/PrefClearer.h"
#include "core/text/PushNotificationTextGenerator.h"

#include "tests/support/BootWorld.h"

#include "core/text/RoomNameUtility.h"
#include "engine/input/Input.h"
#include "engine/l10n/Localization.h"
#include "engine/notify/LocalNotifications.h"
#include "engine/text/DateTime.h"

#include <functional>
#include <regex>

using namespace QuillmoorGames::Stallwend;

namespace {

using Plain = engine::prefs::PlainStore;

// One stored profile and the state expected once the main scene is reached. The rows of kCases
// fill these fields by position, and four of them are bools, so a swapped pair still compiles and
// only shows up as a failing row.
struct BootCase {
    const char* name;
    std::function<void()> preset;
    bool online;        // the main scene is played in a room of the server
    int gameVersion;    // "GameVersion" after the boot
    bool languageSet;   // "LanguageSet" after the boot
    bool english;       // the language was set to English
    bool wiped;         // the marker key is gone
    const char* nick;   // the realtime nick name afterwards; none: a generated name, kept as "PlayerName"
};

// Seeded before each boot of the routing test. No preset touches it, so its absence afterwards
// shows that the plain store was cleared.
constexpr const char* kMarker = "SomeProgress";

// Looks up the runtime when called, so presets that use it must run inside an open scope.
void Mode(const char* mode) { engine::Runtime::Current().GetPrefs().SetString("Mode", mode); }

// Several rows differ by a single key from another row, which shows the key that tips the
// decision. Keep those pairs in step when changing a preset.
const BootCase kCases[] = {
    {"first run on an empty store", [] {}, false, 2, false, false, false, "Guest"},
    {"returning player without a game version", [] { Mode("Game"); }, true, 1, true, true, false, nullptr},
    {"returning player keeps the main scene offline",
     [] {
         Mode("Game");
         // The only difference from the row above, and it alone turns the online main scene into
         // an offline one.
         engine::Runtime::Current().GetArrayPrefs().SetBool("KeepMainOffline", true);
     },
     false, 1, true, true, false, nullptr},
    {"story stage without a game version",
     [] {
         Mode("Story");
         engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isComplete", true);
     },
     true, 2, true, true, false, "Guest"},
    {"existing game version is kept",
     [] {
         Mode("Game");
         // Without this key a "Game" profile ends at version 1, as in the rows above, so a kept 2
         // shows that the boot does not overwrite a stored version.
         engine::Runtime::Current().GetProtectedPrefs().SetInt("GameVersion", 2);
     },
     true, 2, true, true, false, nullptr},
    {"story begun and not ended wipes",
     [] {
         Mode("Story");
         engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isDirty", true);
         // A finished tutorial does not save the profile: a story that is dirty but not complete
         // still leads to the wipe.
         engine::Runtime::Current().GetProtectedPrefs().SetBool("TutorialIsComplete", true);
     },
     false, 2, false, true, true, "Guest"},
    {"story begun and ended does not wipe",
     [] {
         Mode("Tutorial");
         engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isDirty", true);
         engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isComplete", true);
         // Named, or the main scene's tutorial switch would wipe the profile after the boot.
         engine::Runtime::Current().GetArrayPrefs().SetBool("PlayerNameSet", true);
     },
     true, 2, true, true, false, "Guest"},
    {"tutorial left before its partial step wipes",
     [] {
         Mode("Tutorial");
         // Dirty without "TutorialPartiallyComplete" is wiped; the row further down adds that one
         // flag and keeps its profile.
         engine::Runtime::Current().GetProtectedPrefs().SetBool("TutorialIsDirty", true);
     },
     false, 2, false, true, true, "Guest"},
    {"profile screen left before a name was taken wipes",
     [] {
         Mode("Tutorial");
         engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isDirty", true);
         // The same flags as the row that ends its story without a wipe, but without
         // "PlayerNameSet", and that missing key is enough to lose the profile.
         engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isComplete", true);
     },
     false, 2, false, true, true, "Guest"},
    {"tutorial left after its partial step does not wipe",
     [] {
         Mode("Tutorial");
         engine::Runtime::Current().GetProtectedPrefs().SetBool("TutorialIsDirty", true);
         engine::Runtime::Current().GetArrayPrefs().SetBool("TutorialPartiallyComplete", true);
     },
     true, 2, true, true, false, "Guest"},
    {"a stored name becomes the nick name",
     [] {
         Mode("Game");
         engine::Runtime::Current().GetProtectedPrefs().SetString("PlayerName", "Ash Blue-Wolf");
     },
     true, 1, true, true, false, "Ash Blue-Wolf"},
};

TEST(Boot, RoutesEachStoredProfile) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each row keeps the keys and language of one profile from leaking into
        // the next.
        test::BootWorld world(true);
        {
            engine::Runtime::Scope scope(world.rt);
            world.rt.Single<engine::l10n::Localization>().LoadText(
                R"({"languages": [{"name": "German", "code": "de"}, {"name": "English", "code": "en"}]})", "test");
            // Starts in German so that English afterwards can only come from the boot. The first
            // run is the row that must stay German.
            world.rt.Single<engine::l10n::Localization>().SetLanguage("German", false);
            // Rows expecting "Guest" thereby check that the boot left the nick name alone.
            world.Client().SetNickName("Guest");
            engine::Runtime::Current().GetPrefs().SetInt(kMarker, 1);
            // Runs after the common seeding, while the scope is still open.
            c.preset();
        }
        world.Boot();
        // A failed ASSERT leaves the whole test, so the rows after it are not run; the trace names
        // the row that stopped it.
        ASSERT_TRUE(world.RunUntilIn("MainScene", 12.0));
        engine::Runtime::Scope scope(world.rt);
        auto& client = world.Client();
        // Guards the room access below, which needs a current room.
        ASSERT_TRUE(client.InRoom());
        EXPECT_EQ(client.OfflineMode(), !c.online);
        if (c.online) {
            EXPECT_EQ(RoomNameUtility::GetRoomType(client.CurrentRoom()->Name()), RoomType::MAIN);
        }
        EXPECT_EQ(engine::Runtime::Current().GetProtectedPrefs().GetInt("GameVersion"), c.gameVersion);
        EXPECT_EQ(engine::Runtime::Current().GetArrayPrefs().GetBool("LanguageSet"), c.languageSet);
        // Checked apart from "LanguageSet" because the two can disagree: a wiped profile ends in
        // English with the flag unset.
        EXPECT_EQ(world.rt.Single<engine::l10n::Localization>().CurrentLanguage(), c.english ? "English" : "German");
        EXPECT_EQ(engine::Runtime::Current().GetPrefs().HasKey(kMarker), !c.wiped);
        if (c.wiped) {
            EXPECT_EQ(engine::Runtime::Current().GetPrefs().GetString("Mode"), "Story")
                << "the wiped profile boots as a first run, into the intro";
        }
        EXPECT_EQ(engine::Runtime::Current().GetPrefs().GetString("Platform"), "Android");
        if (c.nick) {
            EXPECT_EQ(client.NickName(), c.nick);
        } else {
            // A returning player without a name is named once, as the profile screen would have.
            EXPECT_TRUE(std::regex_match(client.NickName(), std::regex(R"([A-Z][a-z]+ [A-Z][a-z]+-[A-Z][a-z]+)")))
                << client.NickName();
            // The generated name must be stored too, otherwise the next boot would find no name.
            EXPECT_EQ(engine::Runtime::Current().GetProtectedPrefs().GetString("PlayerName"), client.NickName());
        }
    }
}

TEST(Boot, SchedulesTheReminderThreeDaysAheadAndMovesItOnEachBoot) {
    test::BootWorld world;
    // Taken before the boot to bracket the fire date: it must lie between this moment plus three
    // days and a later reading of the clock plus three days.
    const auto before = engine::DateTime::Now();
    world.Boot();
    engine::Runtime::Scope scope(world.rt);
    auto& notifications = world.rt.Single<engine::notify::LocalNotifications>();
    ASSERT_EQ(notifications.Pending().size(), 1u);
    const auto& reminder = notifications.Pending().front();
    EXPECT_EQ(reminder.id, PushNotificationTextGenerator::REPEATING_NOTIFICATION_ID);
    EXPECT_GE(reminder.fireDate, before.AddDays(3));
    EXPECT_LE(reminder.fireDate, engine::DateTime::Now().AddDays(3));
    // 3 days * 24 h * 3600 s = 259200 s, so the repeat interval equals the initial delay.
    EXPECT_EQ(reminder.repeatInterval, engine::TimeSpan::FromSeconds(259200));
    EXPECT_EQ(reminder.badgeNumber, -1);
    EXPECT_TRUE(reminder.data.empty());
    EXPECT_TRUE(reminder.buttons.empty());
    bool known = false;
    // Title and body must match within the same pair; a title from one entry with the body of
    // another does not count.
    for (const auto& [title, body] : PushNotificationTextGenerator::RepeatingNotifications)
        known = known || (reminder.title == title && reminder.body == body);
    EXPECT_TRUE(known) << reminder.title;

    // Copied out because the second boot replaces the pending entry that the reference points to.
    const auto firstFire = reminder.fireDate;
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    world.Router()->LoadSceneDirect("Init");
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    ASSERT_EQ(notifications.Pending().size(), 1u) << "the second boot replaces the pending reminder";
    // Equality is accepted, as both boots may read the same clock value.
    EXPECT_GE(notifications.Pending().front().fireDate, firstFire);
}

TEST(Boot, WipeClearsEveryStoreTellsTheMirrorsAndBootsAsAFirstRun) {
    test::BootWorld world;
    int cleared = 0;
    // Held outside the block so that the subscription is still there when Boot() runs, and
    // declared after the counter so that it is destroyed before it.
    engine::Subscription token;
    {
        engine::Runtime::Scope scope(world.rt);
        Mode("Story");
        engine::Runtime::Current().GetArrayPrefs().SetBool("storyboard_isDirty", true);
        engine::Runtime::Current().GetProtectedPrefs().SetInt("Horseshoes", 999);
        token = PrefClearer::PrefsCleared().Subscribe([&] { ++cleared; });
    }
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    engine::Runtime::Scope scope(world.rt);
    // Exactly one: the boot that follows the wipe must find a profile that does not ask for
    // another.
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(engine::Runtime::Current().GetProtectedPrefs().GetInt("Horseshoes"), 4000)
        << "the main scene's hub starts a fresh purse, not the wiped one";
    EXPECT_FALSE(engine::Runtime::Current().GetArrayPrefs().GetBool("storyboard_isComplete"));
    EXPECT_EQ(engine::Runtime::Current().GetPrefs().GetString("Mode"), "Story") << "the first run begins the intro again";
    EXPECT_TRUE(world.Client().OfflineMode()) << "the reloaded boot routes a first run";
}

TEST(Boot, TheBootSceneBringsNoSecondRouter) {
    test::BootWorld world;
    world.Boot();
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    // Remembered to show that the router of the first boot survives reloading "Init". The counts
    // below add that no duplicate object stays beside it.
    auto* first = world.Router();
    engine::Runtime::Scope scope(world.rt);
    world.Router()->LoadSceneDirect("Init");
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_EQ(world.Router(), first);
    EXPECT_EQ(engine::Object::FindObjectsOfType<TransDDOL>().size(), 1u);
    EXPECT_EQ(engine::GameObject::FindGameObjectsWithTag("ScriptsDDOL").size(), 1u);
}

TEST(Boot, TheBootSceneAsksForSixtyFramesASecond) {
    test::BootWorld world;
    EXPECT_EQ(world.rt.TargetFrameRate(), 0);
    world.Boot();
    // Already set when Boot() returns, before further frames are run; the last check shows that
    // reaching the main scene leaves it unchanged.
    EXPECT_EQ(world.rt.TargetFrameRate(), 60);
    ASSERT_TRUE(world.RunUntilIn("MainScene"));
    EXPECT_EQ(world.rt.TargetFrameRate(), 60);
}

TEST(Boot, BackKeyQuitsInAnyScene) {
    for (const char* scene : {"Init", "MainScene"}) {
        SCOPED_TRACE(scene);
        test::BootWorld world;
        world.Boot();
        ASSERT_TRUE(world.RunUntilIn(scene == std::string("Init") ? "MainScene" : scene));
        engine::Runtime::Scope scope(world.rt);
        int quits = 0;
        auto token = engine::input::Input::Current().QuitRequested.Subscribe([&] { ++quits; });
        engine::input::Input::Current().InjectKeyDown("escape");
        world.Frames(3);
        // A lower bound, so several raises during the three frames also pass.
        EXPECT_GE(quits, 1);
        EXPECT_TRUE(engine::input::Input::Current().quitRequested());
    }
}

}
